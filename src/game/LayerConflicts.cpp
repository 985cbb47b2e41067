#include "game/LayerConflicts.h"

#include "game/LayeredFiles.h"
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

namespace {

struct Copy {
    int layer;
    QByteArray bytes;
};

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
    const auto onDamaged = [&messages](const QString& text) { messages.ShowMessage(text); };
    for (auto it = holders.cbegin(); it != holders.cend(); ++it) {
        if (it->size() < 2)
            continue;
        QList<Copy> copies; // the lowest first
        for (auto held = it->crbegin(); held != it->crend(); ++held) {
            try {
                const auto entry = layers->FindIn(held->first, held->first + 1, folder + held->second, game.codePage,
                                                  damaged, onDamaged);
                // No more than a prototype can hold: a hostile file of gigabytes is read no further.
                if (entry) {
                    copies.append({held->first, ReadGameFileAt(game, {*entry, {}}, PrototypeSizeLimit + 1)});
                } else if (order[held->first].type == GameLayer::Type::Folder) { // the loose files, as they are
                    const QString path =
                        NativePath(order[held->first].path + QLatin1Char('/') +
                                   QString(folder).replace(QLatin1Char('\\'), QLatin1Char('/')) + held->second);
                    QFile file(path);
                    if (!file.open(QIODevice::ReadOnly))
                        throw IoError(Msg::Text(Msg::UnableToRead).arg(path));
                    copies.append({held->first, file.read(PrototypeSizeLimit + 1)});
                }
            } catch (const QuillonError& error) {
                messages.ShowMessage(error.Text());
            }
        }
        if (copies.size() < 2)
            continue;
        FileConflict conflict;
        conflict.file = folder + it->constFirst().second;
        conflict.kind = kind;
        for (const Copy& copy : copies)
            conflict.layers.append(order[copy.layer].name);
        conflict.winner = conflict.layers.last();
        const QByteArray& base = copies.first().bytes;
        const QByteArray& winner = copies.last().bytes;
        if (std::any_of(copies.cbegin(), copies.cend(), [kind](const Copy& copy) {
                return copy.bytes.size() < SmallestPrototypeSize(kind) || copy.bytes.size() > PrototypeSizeLimit;
            }))
            continue; // a damaged copy: check's business
        QSet<int> origins; // the layers a change the winner keeps comes from
        for (const ItemField* field : KindFieldsOf(kind, SubtypeOf(kind, winner))) {
            const auto valueOf = [&](const QByteArray& bytes) {
                return field->field.End() > bytes.size() ? QString() : ColumnValue(*field, bytes, lists).text;
            };
            const QString baseValue = valueOf(base);
            FieldConflict change{QLatin1String(field->name), baseValue, {}, ConflictVerdict::Override};
            QSet<QString> changed; // the values other than the base's
            int origin = -1;
            for (qsizetype c = 1; c < copies.size(); ++c) {
                const QString value = valueOf(copies[c].bytes);
                change.values.append({order[copies[c].layer].name, value});
                if (value != baseValue) {
                    if (!changed.contains(value) && value == valueOf(winner))
                        origin = origin < 0 ? int(c) : origin;
                    changed.insert(value);
                }
            }
            if (changed.isEmpty())
                continue;
            const QString winning = valueOf(winner);
            if (winning == baseValue)
                change.verdict = ConflictVerdict::Lost;
            else if (changed.size() > 1)
                change.verdict = ConflictVerdict::Contested;
            else
                origins.insert(origin);
            conflict.verdict = std::max(conflict.verdict, change.verdict);
            conflict.changes.append(change);
        }
        if (conflict.verdict == ConflictVerdict::Override && origins.size() > 1)
            conflict.verdict = ConflictVerdict::Merged;
        conflicts.append(conflict);
    }
    return conflicts;
}
