#include "game/ItemOriginals.h"

#include "formats/TextCodec.h"
#include "formats/TextLines.h"
#include "game/GameFolder.h"
#include "game/LayeredFiles.h"
#include "game/MessageCache.h"
#include "game/unpack.h"
#include "items/ItemPrototype.h"
#include "items/KindFields.h"
#include "platform/FolderListing.h"
#include "platform/GamePath.h"
#include "platform/Messages.h"

GameOriginals GameOriginals::Read(const GameFolder& game, ProtoKind kind) {
    GameOriginals originals;
    originals.m_game = game;
    originals.m_layers = game.Layers();
    // A set of its own: an archive that a lookup finds damaged is added here and not to the game's
    // set.
    originals.m_damaged = std::make_shared<QSet<QString>>(*game.damagedArchives);
    originals.m_prototypeFolder = QStringLiteral("proto\\") + QLatin1String(InfoOf(kind).folder) + QLatin1Char('\\');
    const QString messages =
        game.ArchivedTextFolder() + QLatin1String(InfoOf(kind).messageFile) + QStringLiteral(".msg");
    if (const auto bytes = originals.Copy(messages, WholeGameFile))
        originals.m_texts = MessageTexts::OfMessageFile(bytes->bytes);
    return originals;
}

std::optional<LayeredCopy> GameOriginals::Copy(const QString& innerPath, qint64 count) const {
    // The window says a damaged archive once; here it is passed over.
    const auto found = m_layers->FindBelowLoose(innerPath, m_game.codePage, *m_damaged, [](const QString&) {});
    if (!found)
        return std::nullopt;
    // A folder layer's hit has a path, and its file is read whole and then cut to `count`; an
    // archive's hit has an empty path and is read by its record.
    if (!found->path.isEmpty())
        return LayeredCopy{ReadWholeFileOrThrow(found->path).left(count), found->layer};
    // A reference into the hash, so the reader made below stays there for the layer's later
    // records. If making it throws, the slot stays null and the next call tries again.
    std::shared_ptr<DatRecordReader>& reader = (*m_readers)[found->layer];
    if (!reader)
        reader = std::make_shared<DatRecordReader>(m_layers->Order().Layers()[found->layer].path);
    return LayeredCopy{reader->Read(found->record, count), found->layer};
}

std::optional<QByteArray> GameOriginals::Prototype(const QString& fileName) const {
    auto copy = PrototypeWithLayer(fileName);
    return copy ? std::optional(std::move(copy->bytes)) : std::nullopt;
}

std::optional<GameOriginals::NamedCopy> GameOriginals::PrototypeWithLayer(const QString& fileName) const {
    if (!IsPlainFileName(fileName))
        return std::nullopt;
    // One byte past the limit, as WorkOutMarks reads the loose files: both sides are cut at the
    // same length, and a file over the limit still differs from one that ends at it.
    auto copy = Copy(m_prototypeFolder + fileName, PrototypeSizeLimit + 1);
    if (!copy)
        return std::nullopt;
    return NamedCopy{std::move(copy->bytes), m_layers->Order().Layers()[copy->layer].name};
}

ItemMark MarkOf(const std::optional<QByteArray>& original, const QByteArray& bytes, const QByteArray& name,
                const QByteArray& description, const GameOriginals& originals) {
    if (!original)
        return ItemMark::New;
    // The original's number serves both sides, since the bytes must be equal to get past the next
    // test. Without a number there are no texts to compare with, so even equal bytes count as
    // changed.
    const std::optional<qint32> number = MessageNumberIn(*original);
    if (bytes != *original || !number)
        return ItemMark::Changed;
    // The name stands at the prototype's number and the description one above it: number 300 is
    // checked against messages 300 and 301.
    return name == originals.Text(*number) && description == originals.Text(*number + 1) ? ItemMark::Unchanged
                                                                                        : ItemMark::Changed;
}

void WorkOutMarks(const GameFolder& game, const QString& protoItemsFolder, const QString& itemTextCache,
                  const QStringList& fileNames, const std::function<bool(int first, const QList<ItemMark>&)>& report) {
    constexpr int RunLength = 100; // small enough that a run told to stop stops soon
    const GameOriginals originals = GameOriginals::Read(game);
    const MessageTexts texts(itemTextCache);
    const QList<ListedFile> listed = ListFilesEndingIn(protoItemsFolder, QStringLiteral(".pro"));
    const FilesByName loose(listed);
    for (int first = 0; first < fileNames.size(); first += RunLength) {
        const QStringList run = fileNames.mid(first, RunLength);
        QStringList names;
        for (const QString& fileName : run) {
            const ListedFile* file = loose.Find(fileName);
            names.append(file ? file->name : QString());
        }
        QStringList present;
        for (const QString& name : names)
            if (!name.isEmpty())
                present.append(name);
        const QList<QByteArray> heads = ReadFileHeads(protoItemsFolder, present, int(PrototypeSizeLimit + 1));
        QList<ItemMark> marks;
        qsizetype next = 0;
        for (qsizetype i = 0; i < run.size(); ++i) {
            if (!IsPlainFileName(run[i]) || run[i].trimmed().isEmpty()) {
                marks.append(ItemMark::Missing); // a line that leads elsewhere, or nowhere
                continue;
            }
            const std::optional<QByteArray> original = originals.Prototype(run[i]);
            if (!original && names[i].isEmpty()) {
                marks.append(ItemMark::Missing); // no layer holds it
                continue;
            }
            // A prototype that is not loose is the archives' copy itself.
            const QByteArray bytes = !names[i].isEmpty() ? heads[next++] : original.value_or(QByteArray());
            const qint32 number = MessageNumberIn(bytes).value_or(0);
            marks.append(MarkOf(original, bytes, texts.Text(number), texts.Text(number + 1), originals));
        }
        if (!report(first, marks))
            return;
    }
}

QList<ItemMark> KindMarks(const GameFolder& game, ProtoKind kind, const QList<GameItem>& items) {
    const GameOriginals originals = GameOriginals::Read(game, kind);
    QList<ItemMark> marks;
    marks.reserve(items.size());
    for (const GameItem& item : items) {
        if (item.path.isEmpty() || item.nowhere) {
            marks.append(ItemMark::Missing); // a line that leads elsewhere, or no layer holds it
            continue;
        }
        marks.append(MarkOf(originals.Prototype(item.fileName), item.item.bytes, item.name, item.description, originals));
    }
    return marks;
}

QList<FieldChange> ChangedFields(const QByteArray& original, const QByteArray& originalName,
                                 const QByteArray& originalDescription, const QByteArray& now,
                                 const QByteArray& name, const QByteArray& description, const ItemLists& lists,
                                 ProtoKind kind) {
    QList<FieldChange> changes;
    if (originalName != name)
        changes.append({QStringLiteral("name"), Msg::Source(Msg::NameHeader), lists.codePage.Decode(originalName),
                        lists.codePage.Decode(name)});
    if (originalDescription != description)
        changes.append({QStringLiteral("description"), Msg::Source(Msg::DescriptionHeader),
                        lists.codePage.Decode(originalDescription), lists.codePage.Decode(description)});
    if (original.size() < SmallestPrototypeSize(kind) || now.size() < SmallestPrototypeSize(kind))
        return changes;
    for (const ItemField* column : KindFieldsOf(kind, SubtypeOf(kind, now))) {
        if (!column->optionalTail && (column->field.End() > original.size() || column->field.End() > now.size()))
            continue;
        const QString before = ColumnValue(*column, original, lists).text;
        const QString after = ColumnValue(*column, now, lists).text;
        if (before != after)
            changes.append({QLatin1String(column->name), QString::fromUtf8(column->caption), before, after, column});
    }
    return changes;
}

QString ShownChangeLine(const FieldChange& change, const ItemLists& lists) {
    const auto shown = [&](const QString& text) {
        return change.field && change.field->kind == FieldKind::List ? lists.ShownCell(ListName(*change.field), text)
                                                                     : text;
    };
    return Msg::Text(Msg::FieldChangeLine)
        .arg(Msg::Translated(change.caption), shown(change.original), shown(change.now));
}
