#include "game/LayerConflicts.h"

#include "formats/ListFile.h"
#include "formats/MessageFileCheck.h"
#include "game/LayeredFiles.h"
#include "game/MessageCache.h"
#include "game/unpack.h"
#include "items/ItemFields.h"
#include "items/ItemPrototype.h"
#include "items/KindFields.h"
#include "platform/Errors.h"
#include "platform/GamePath.h"
#include "platform/Messages.h"
#include "platform/UiServices.h"

#include <QFile>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <functional>

namespace {

struct Copy {
    int layer;
    QByteArray bytes;
};

// The most of a message file or a list a copy is read to: far beyond any the game ships.
constexpr qint64 TextFileLimit = qint64(64) << 20;

// Layer `layer`'s copy of `innerPath`, at most `limit` bytes; nothing when it holds none. Throws
// IoError.
std::optional<QByteArray> CopyIn(const GameFolder& game, LayeredFiles& layers, int layer, const QString& innerPath,
                                 qint64 limit, QSet<QString>& damaged, MessageSink& messages) {
    const auto onDamaged = [&messages](const QString& text) { messages.ShowMessage(text); };
    if (const auto entry = layers.FindIn(layer, layer + 1, innerPath, game.codePage, damaged, onDamaged))
        return ReadGameFileAt(game, {*entry, {}}, limit);
    const GameLayer& folder = layers.Order().Layers()[layer];
    if (folder.type != GameLayer::Type::Folder || layer != layers.Order().LooseLayer())
        return std::nullopt;
    // The loose files' layer is looked at on the disk, as it is now.
    const QString path = NativePath(folder.path + QLatin1Char('/') + QString(innerPath).replace(QLatin1Char('\\'), QLatin1Char('/')));
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw IoError(Msg::Text(Msg::UnableToRead).arg(path));
    return file.read(limit);
}

// What one file's copies give for each unit (a field, a message, a line): its value in each
// copy, the lowest first; a null text where a copy has none.
struct Unit {
    QString name;
    QStringList values;
};

// The verdicts of a file's units and of the file, as PrototypeConflicts says them; two changed
// values of a list's line are a clash, not a contest.
FileConflict Judge(const GameFolder& game, const QString& file, ProtoKind kind, ConflictUnit what,
                   const QList<Copy>& copies, const QList<Unit>& units) {
    const QList<GameLayer>& order = game.Layers()->Order().Layers();
    FileConflict conflict;
    conflict.file = file;
    conflict.kind = kind;
    conflict.unit = what;
    for (const Copy& copy : copies) {
        conflict.layers.append(order[copy.layer].name);
        conflict.layerIndexes.append(copy.layer);
        conflict.copies.append(copy.bytes);
    }
    conflict.winner = conflict.layers.last();
    QSet<int> origins; // the layers a change the winner keeps comes from
    for (const Unit& unit : units) {
        const QString& base = unit.values.first();
        const QString& winning = unit.values.last();
        FieldConflict change{unit.name, base, {}, ConflictVerdict::Override, int(copies.size()) - 2};
        QStringList changed; // the values other than the base's, each once
        int origin = -1;     // the lowest layer whose value the winner holds
        int lowerChange = -1; // the highest layer below the winner that changed it
        for (qsizetype c = 1; c < copies.size(); ++c) {
            const QString& value = unit.values[c];
            change.values.append({conflict.layers[c], value});
            if (value == base || (value.isNull() && base.isNull()))
                continue;
            if (!changed.contains(value))
                changed.append(value);
            if (origin < 0 && value == winning)
                origin = int(c);
            if (c < copies.size() - 1)
                lowerChange = int(c) - 1;
        }
        if (changed.isEmpty())
            continue;
        const bool winnerKeepsBase = winning == base && winning.isNull() == base.isNull();
        if (what == ConflictUnit::Line && changed.size() > 1)
            change.verdict = ConflictVerdict::Clash;
        else if (winnerKeepsBase)
            change.verdict = ConflictVerdict::Lost;
        else if (changed.size() > 1)
            change.verdict = ConflictVerdict::Contested;
        else
            origins.insert(origin);
        if (winnerKeepsBase && lowerChange >= 0)
            change.chosen = lowerChange;
        conflict.verdict = std::max(conflict.verdict, change.verdict);
        conflict.changes.append(change);
    }
    if (conflict.verdict == ConflictVerdict::Override && origins.size() > 1)
        conflict.verdict = ConflictVerdict::Merged;
    return conflict;
}

// Every layer's copy of the one file `innerPath`, the lowest first; a copy that cannot be read
// is said and passed over.
QList<Copy> CopiesOf(const GameFolder& game, const QString& innerPath, qint64 limit, QSet<QString>& damaged,
                     MessageSink& messages) {
    const std::shared_ptr<LayeredFiles> layers = game.Layers();
    QList<Copy> copies;
    for (int layer = int(layers->Order().Layers().size()) - 1; layer >= 0; --layer) {
        try {
            if (auto bytes = CopyIn(game, *layers, layer, innerPath, limit, damaged, messages))
                copies.append({layer, std::move(*bytes)});
        } catch (const QuillonError& error) {
            messages.ShowMessage(error.Text());
        }
    }
    return copies;
}

} // namespace

QString VerdictName(ConflictVerdict verdict) {
    switch (verdict) {
    case ConflictVerdict::Identical:
        return QStringLiteral("identical");
    case ConflictVerdict::Override:
        return QStringLiteral("override");
    case ConflictVerdict::Merged:
        return QStringLiteral("merged");
    case ConflictVerdict::Contested:
        return QStringLiteral("contested");
    case ConflictVerdict::Lost:
        return QStringLiteral("lost");
    case ConflictVerdict::Clash:
        return QStringLiteral("clash");
    }
    return {};
}

QList<FileConflict> PrototypeConflicts(const GameFolder& game, ProtoKind kind, const ItemLists& lists,
                                       MessageSink& messages) {
    const std::shared_ptr<LayeredFiles> layers = game.Layers();
    const QList<GameLayer>& order = layers->Order().Layers();
    const QString folder = QStringLiteral("proto\\") + QLatin1String(InfoOf(kind).folder) + QLatin1Char('\\');
    // Each file name, folded, with the layers that hold it, highest first.
    QMap<QString, QList<std::pair<int, QString>>> holders;
    for (int layer = 0; layer < order.size(); ++layer)
        if (const auto names = layers->PrototypeFileNames(layer, kind))
            for (const QString& name : *names)
                holders[name.toLower()].append({layer, name});
    QList<FileConflict> conflicts;
    QSet<QString> damaged;
    for (auto it = holders.cbegin(); it != holders.cend(); ++it) {
        if (it->size() < 2)
            continue;
        QList<Copy> copies; // the lowest first
        for (auto held = it->crbegin(); held != it->crend(); ++held) {
            try {
                // No more than a prototype can hold: a hostile file of gigabytes is read no further.
                if (auto bytes = CopyIn(game, *layers, held->first, folder + held->second, PrototypeSizeLimit + 1,
                                        damaged, messages))
                    copies.append({held->first, std::move(*bytes)});
            } catch (const QuillonError& error) {
                messages.ShowMessage(error.Text());
            }
        }
        if (copies.size() < 2)
            continue;
        // A copy no prototype can be: the file is said and left out (check names what is wrong).
        const auto damagedCopy = std::find_if(copies.cbegin(), copies.cend(), [kind](const Copy& copy) {
            return copy.bytes.size() < SmallestPrototypeSize(kind) || copy.bytes.size() > PrototypeSizeLimit;
        });
        if (damagedCopy != copies.cend()) {
            messages.ShowMessage(Msg::Text(Msg::ConflictWrongSize)
                                     .arg(order[damagedCopy->layer].name, folder + it->constFirst().second)
                                     .arg(damagedCopy->bytes.size() > PrototypeSizeLimit
                                              ? Msg::Text(Msg::ConflictTooLarge)
                                              : QString::number(damagedCopy->bytes.size())));
            continue;
        }
        const QByteArray& winner = copies.last().bytes;
        QList<Unit> units;
        for (const ItemField* field : KindFieldsOf(kind, SubtypeOf(kind, winner))) {
            Unit unit{QLatin1String(field->name), {}};
            for (const Copy& copy : copies)
                unit.values.append(field->field.End() > copy.bytes.size() ? QString()
                                                                          : ColumnValue(*field, copy.bytes, lists).text);
            units.append(unit);
        }
        conflicts.append(Judge(game, folder + it->constFirst().second, kind, ConflictUnit::Field, copies, units));
    }
    return conflicts;
}

QList<FileConflict> MessageConflicts(const GameFolder& game, ProtoKind kind, MessageSink& messages) {
    const QString file = game.ArchivedTextFolder() + QLatin1String(InfoOf(kind).messageFile) + QStringLiteral(".msg");
    QSet<QString> damaged;
    QList<Copy> copies = CopiesOf(game, file, TextFileLimit, damaged, messages);
    const QList<GameLayer>& order = game.Layers()->Order().Layers();
    // A copy the game refuses to load takes no part: said, and left out of any merge.
    for (qsizetype c = copies.size() - 1; c >= 0; --c) {
        const QList<MessageLineProblem> problems = UnloadableMessageLines(copies[c].bytes, game.codePage);
        if (problems.isEmpty())
            continue;
        messages.ShowMessage(Msg::Text(Msg::ConflictUnreadableCopy)
                                 .arg(order[copies[c].layer].name, file)
                                 .arg(problems.first().line)
                                 .arg(problems.first().reason));
        copies.removeAt(c);
    }
    if (copies.size() < 2)
        return {};
    QList<MessageTexts> texts;
    QList<QList<int>> held; // each copy's numbers, in order
    QList<int> numbers;
    for (const Copy& copy : copies) {
        texts.append(MessageTexts::OfMessageFile(copy.bytes));
        held.append(texts.last().Numbers());
        numbers += held.last();
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    QList<Unit> units;
    for (const int number : numbers) {
        Unit unit{QString::number(number), {}};
        for (qsizetype c = 0; c < texts.size(); ++c)
            unit.values.append(std::binary_search(held[c].cbegin(), held[c].cend(), number)
                                   ? texts[c].CodePage(game.codePage).Decode(texts[c].Text(number))
                                   : QString());
        units.append(unit);
    }
    return {Judge(game, file, kind, ConflictUnit::Message, copies, units)};
}

QList<FileConflict> ListConflicts(const GameFolder& game, ProtoKind kind, MessageSink& messages) {
    const QString folder = QLatin1String(InfoOf(kind).folder);
    const QString file = QStringLiteral("proto\\") + folder + QLatin1Char('\\') + folder + QStringLiteral(".lst");
    QSet<QString> damaged;
    const QList<Copy> copies = CopiesOf(game, file, TextFileLimit, damaged, messages);
    if (copies.size() < 2)
        return {};
    QList<QList<QByteArray>> lines;
    qsizetype longest = 0;
    for (const Copy& copy : copies) {
        lines.append(ListLinesOf(copy.bytes));
        longest = std::max(longest, lines.last().size());
    }
    QList<Unit> units;
    for (qsizetype line = 0; line < longest; ++line) {
        Unit unit{QString::number(line + 1), {}};
        for (const QList<QByteArray>& copy : lines)
            unit.values.append(line < copy.size() ? QString::fromLatin1(copy[line].trimmed().toLower()) : QString());
        units.append(unit);
    }
    return {Judge(game, file, kind, ConflictUnit::Line, copies, units)};
}

QList<FileConflict> GameConflicts(const GameFolder& game, const QList<ProtoKind>& kinds,
                                  const std::function<const ItemLists&(ProtoKind)>& listsOf, MessageSink& messages) {
    QList<FileConflict> conflicts;
    for (const ProtoKind kind : kinds) {
        conflicts += ListConflicts(game, kind, messages);
        conflicts += MessageConflicts(game, kind, messages);
        conflicts += PrototypeConflicts(game, kind, listsOf(kind), messages);
    }
    std::stable_sort(conflicts.begin(), conflicts.end(),
                     [](const FileConflict& a, const FileConflict& b) { return a.verdict > b.verdict; });
    return conflicts;
}

QString ConflictRowName(const FileConflict& conflict, const FieldConflict& change, bool caption) {
    switch (conflict.unit) {
    case ConflictUnit::Field:
        if (caption)
            for (const ItemField* field : KindFieldsOf(conflict.kind, SubtypeOf(conflict.kind, conflict.copies.last())))
                if (QLatin1String(field->name) == change.field)
                    return QString::fromUtf8(field->caption);
        return change.field;
    case ConflictUnit::Message:
        return Msg::Text(Msg::ConflictMessage).arg(change.field);
    case ConflictUnit::Line:
        return Msg::Text(Msg::ConflictLine).arg(change.field);
    }
    return change.field;
}
