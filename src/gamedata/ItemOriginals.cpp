/*
 * Looks up the prototypes and item texts kept in the game's archives and works out how current
 * items differ from them. GameOriginals::Read opens the archives in order of precedence, and a
 * lookup takes the first one that holds the file. WorkOutMarks collects current bytes and texts in
 * runs and has MarkOf judge each item, while ChangedFields lists the differences between two
 * versions. Archive directories and texts are kept after Read, but prototype bytes are fetched at
 * each call.
 */
#include "gamedata/ItemOriginals.h"

#include "gamedata/GameLanguage.h"
#include "gamedata/ItemPrototype.h"
#include "gamedata/MessageCache.h"
#include "gamedata/TextCodec.h"
#include "gamedata/TextLines.h"
#include "gamedata/unpack.h"
#include "platform/Errors.h"
#include "platform/FolderListing.h"
#include "platform/GamePath.h"

#include <QFileInfo>

namespace {

constexpr qint64 WholeFile = qint64(1) << 30;
// Used for archived and loose prototypes alike, so MarkOf compares bytes read under the same limit
// of 65536.
constexpr qint64 PrototypeLimit = qint64(1) << 16;

// "{number}{}{text}" lines as the item-text cache reads them: the first line of a number wins.
QHash<qint32, QByteArray> MessagesOf(const QByteArray& file) {
    QHash<qint32, QByteArray> texts;
    for (const TextLine& line : SplitTextLines(file)) {
        // CacheLineOf makes {100}{}{Knife} into 100=Knife, which splits below into key 100 and
        // text Knife.
        const std::optional<QByteArray> cacheLine = CacheLineOf(line.text);
        if (!cacheLine)
            continue;
        const qsizetype equals = cacheLine->indexOf('=');
        if (equals < 0)
            continue;
        bool number = false;
        const qint32 key = cacheLine->left(equals).trimmed().toInt(&number);
        if (number && !texts.contains(key))
            texts.insert(key, cacheLine->mid(equals + 1));
    }
    return texts;
}

} // namespace

GameOriginals GameOriginals::Read(const QString& gameDirectory) {
    GameOriginals originals;
    // The order is the precedence: the patch archive comes first, so its files hide those of the
    // same name in master.dat.
    for (const char* name : {"\\patch000.dat", "\\master.dat"}) {
        const QString path = GamePath(gameDirectory, QLatin1String(name));
        if (!QFileInfo(path).isFile())
            continue;
        try {
            originals.m_archives.append({path, DatDirectory::Read(path)});
        } catch (const IoError&) {
            if (QLatin1String(name) != QLatin1String("\\patch000.dat"))
                throw; // the window says a damaged patch000.dat once; here it is passed over
        }
    }
    const QString messages = ArchivedGameTextFolder() + QStringLiteral("pro_item.msg");
    for (const Archive& archive : originals.m_archives) {
        const auto key = LookupKeyOf(messages);
        if (const DatRecord* record = key ? archive.directory->Find(*key) : nullptr) {
            originals.m_texts = MessagesOf(ReadDatRecordStart(archive.path, *record, WholeFile));
            // The first archive with the message file supplies all the texts; those of a later
            // archive are not merged in.
            break;
        }
    }
    return originals;
}

std::optional<QByteArray> GameOriginals::Prototype(const QString& fileName) const {
    const auto key = LookupKeyOf(QStringLiteral("proto\\items\\") + fileName);
    if (!key)
        return std::nullopt;
    for (const Archive& archive : m_archives)
        if (const DatRecord* record = archive.directory->Find(*key))
            return ReadDatRecordStart(archive.path, *record, PrototypeLimit);
    return std::nullopt;
}

ItemMark MarkOf(const QString& fileName, const QByteArray& bytes, const QByteArray& name,
                const QByteArray& description, const GameOriginals& originals) {
    const std::optional<QByteArray> original = originals.Prototype(fileName);
    if (!original)
        return ItemMark::New;
    // The message number is read next and needs at least 8 bytes, so a shorter original counts as
    // Changed even when the bytes are equal.
    if (bytes != *original || original->size() < 8)
        return ItemMark::Changed;
    // The name is stored under the message number and the description under the next one: 100 and
    // 101, for example.
    const qint32 number = FieldValue(*original, ProtoLayout::Common::MessageNumber);
    return name == originals.Text(number) && description == originals.Text(number + 1) ? ItemMark::Unchanged
                                                                                        : ItemMark::Changed;
}

void WorkOutMarks(const QString& gameDirectory, const QString& protoItemsFolder, const QString& itemTextCache,
                  const QStringList& fileNames, const std::function<bool(int first, const QList<ItemMark>&)>& report) {
    constexpr int RunLength = 100; // small enough that a run told to stop stops soon
    const GameOriginals originals = GameOriginals::Read(gameDirectory);
    const MessageTexts texts(itemTextCache);
    QHash<QString, QString> loose; // lower-case name -> the name on disk
    for (const ListedFile& file : ListFilesEndingIn(protoItemsFolder, QStringLiteral(".pro")))
        if (!loose.contains(file.name.toLower()))
            loose.insert(file.name.toLower(), file.name);
    for (int first = 0; first < fileNames.size(); first += RunLength) {
        const QStringList run = fileNames.mid(first, RunLength);
        QStringList names;
        // A name without a loose file gives an empty string, which keeps `names` in step with
        // `run`.
        for (const QString& fileName : run)
            names.append(loose.value(fileName.toLower()));
        QStringList present;
        for (const QString& name : names)
            if (!name.isEmpty())
                present.append(name);
        const QList<QByteArray> heads = ReadFileHeads(protoItemsFolder, present, int(PrototypeLimit));
        QList<ItemMark> marks;
        qsizetype next = 0;
        // `heads` has entries only for the names in `present`, so `next` moves on only for those.
        // With the second of three items missing on disk, heads[0] goes to the first and heads[1]
        // to the third.
        for (qsizetype i = 0; i < run.size(); ++i) {
            QByteArray bytes;
            if (!names[i].isEmpty())
                bytes = heads[next++];
            else if (const auto original = IsPlainFileName(run[i]) ? originals.Prototype(run[i]) : std::nullopt)
                bytes = *original;
            // The 0 never decides a mark: for fewer than 8 bytes MarkOf answers New or Changed
            // before it compares texts.
            const qint32 number = bytes.size() >= 8 ? FieldValue(bytes, ProtoLayout::Common::MessageNumber) : 0;
            marks.append(IsPlainFileName(run[i]) ? MarkOf(run[i], bytes, texts.Text(number), texts.Text(number + 1), originals)
                                                 : ItemMark::New);
        }
        // 250 names are reported in runs starting at 0, 100 and 200, the last with 50 marks. A
        // false answer ends the work.
        if (!report(first, marks))
            return;
    }
}

QList<FieldChange> ChangedFields(const QByteArray& original, const QByteArray& originalName,
                                 const QByteArray& originalDescription, const QByteArray& now,
                                 const QByteArray& name, const QByteArray& description, const ItemLists& lists) {
    QList<FieldChange> changes;
    // Texts are compared before the size check, so their changes are listed even when a prototype
    // is too short for its fields.
    if (originalName != name)
        changes.append({QStringLiteral("Name"), DecodeGameText(originalName), DecodeGameText(name)});
    if (originalDescription != description)
        changes.append({QStringLiteral("Desc"), DecodeGameText(originalDescription), DecodeGameText(description)});
    if (original.size() < ProtoLayout::TypeBlockOffset || now.size() < ProtoLayout::TypeBlockOffset)
        return changes;
    // The type of the current version picks the columns, and both versions are read through them.
    const int type = ItemPrototype{now}.TypeCode();
    for (const ItemColumn* column : ItemColumnsOf(type)) {
        // A field that reaches past the end of either version cannot be compared and is left out.
        if (column->field.End() > original.size() || column->field.End() > now.size())
            continue;
        const QString before = ColumnValue(*column, original, lists).text;
        const QString after = ColumnValue(*column, now, lists).text;
        // Compares the displayed text, so differing bytes that read the same are not listed.
        if (before != after)
            changes.append({QString::fromUtf8(column->caption), before, after});
    }
    return changes;
}
