#include "items/NewItemFile.h"

#include "formats/ObjectHeader.h"

#include "items/KindFieldTables.h"
#include "items/KindFields.h"
#include "platform/AtomicWrite.h"
#include "platform/Errors.h"
#include "platform/FileContent.h"
#include "platform/FileAttributes.h"
#include "platform/GamePath.h"
#include "platform/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

using namespace ProtoLayout;

constexpr int NumberDigits = 8;

// Stores the value highest byte first and drops what doesn't fit: 543 in two bytes gives 0x02
// 0x1F, and -1 fills the field with 0xFF. The field must lie within bytes.
void Put(QByteArray& bytes, const Field& field, qint64 value) {
    for (int i = 0; i < field.width; ++i)
        bytes[field.offset + i] = char((value >> (8 * (field.width - 1 - i))) & 0xFF);
}

// The lines of a list file, a line end at the very end adding no line, CR of CR LF dropped.
QList<QByteArray> Lines(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    // A final line end leaves an empty piece behind it, and empty input gives one empty piece;
    // both are dropped, as the number of lines decides the next PID in CreateNewKindFiles.
    if (bytes.endsWith('\n') || bytes.isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

std::optional<int> NumberOfLine(const QByteArray& line) {
    if (line.size() < NumberDigits)
        return std::nullopt;
    // toInt alone would also accept signs and spaces. Eight digits make at most 99999999, which
    // fits an int, and what follows them is ignored, so 00000543.pro gives 543.
    for (int i = 0; i < NumberDigits; ++i)
        if (line[i] < '0' || line[i] > '9')
            return std::nullopt;
    return line.left(NumberDigits).toInt();
}

// Writes the new prototype, then the list with its line added; a list that cannot be written
// takes the prototype away again. `item` learns what was written, for a step that takes it back.
void WriteNewPrototypeAndListIt(CreatedItem& item, const QByteArray& bytes, const QString& protoFolder,
                                const QString& listPath, const QByteArray& listBytes) {
    item.bytes = bytes;
    item.listPath = listPath;
    item.listBefore = QFileInfo(listPath).isFile() ? std::optional<QByteArray>(listBytes) : std::nullopt;
    item.listAfter = listBytes;
    if (!item.listAfter.isEmpty() && !item.listAfter.endsWith('\n'))
        item.listAfter += "\r\n";
    item.listAfter += item.fileName.toLatin1() + "\r\n";
    // A fresh layer has no folder yet. A link standing at the new name leads nowhere yet: it is
    // replaced, never followed out.
    QDir().mkpath(NativePath(protoFolder));
    WriteFileAtomically(item.path, bytes, {NativePath(protoFolder)});
    try {
        WriteFileAtomically(listPath, item.listAfter);
    } catch (...) {
        QFile::remove(item.path); // a prototype the list does not name would only confuse
        throw;
    }
}

// The list's bytes, made writable first; without a list in the folder, `below` (the copy the
// layers below give, which the new list starts from). Throws when there is neither or the list
// cannot be read.
QByteArray ReadListForNew(const QString& listPath, const std::optional<QByteArray>& below, const char* missing) {
    if (!QFileInfo(listPath).isFile()) {
        if (below)
            return *below;
        throw QuillonError(Msg::Text(missing).arg(listPath));
    }
    FileAttributes::SetArchiveAlone(listPath);
    QFile list(listPath);
    if (!list.open(QIODevice::ReadOnly))
        throw IoError(Msg::Text(Msg::UnableToRead).arg(listPath));
    return list.readAll();
}

} // namespace

QString ItemFileName(int number) {
    return QStringLiteral("%1.pro").arg(number, NumberDigits, 10, QLatin1Char('0'));
}

QByteArray NewPrototypeBytes(ItemType type, int number) {
    // The buffer has the type's full size from the start, as Put counts on it, and fields not
    // written below stay zero.
    QByteArray bytes(FileSize(type), '\0');
    Put(bytes, Common::PidNumber, number);
    Put(bytes, Common::MessageNumber, qint64(NewItem::MessageNumberOf(number)));
    Put(bytes, Common::ObjectFlagsHigh, NewItem::ObjectFlagsHigh);
    Put(bytes, Common::ObjectFlagsLow, NewItem::ObjectFlagsLow);
    Put(bytes, Common::ItemFlagsByte26, NewItem::ItemFlagsByte26[size_t(type)]);
    Put(bytes, Common::ScriptId, NoReference);
    Put(bytes, Common::ItemTypeCode, int(type));
    Put(bytes, Common::MaterialCode, NewItem::Material);
    Put(bytes, Common::Unused40Low, NewItem::Unused40Low);
    Put(bytes, Common::Weight, NewItem::Weight);
    // Ammo, misc and key items start on inventory picture 0; the others on none.
    if (type == ItemType::Ammo || type == ItemType::Misc || type == ItemType::Key)
        Put(bytes, Common::InventoryKind, InventoryPictureKind);
    else
        Put(bytes, Common::InventoryFid, NoReference);
    Put(bytes, Common::Unused56, NewItem::Unused56);
    switch (type) {
    case ItemType::Armor:
        Put(bytes, Armor::Perk, NoReference);
        Put(bytes, Armor::MaleFid, NoReference);
        Put(bytes, Armor::FemaleFid, NoReference);
        break;
    case ItemType::Container:
        Put(bytes, Container::MaxSize, 250);
        break;
    case ItemType::Drug:
        Put(bytes, Drug::Stat2, DrugStatNone);
        Put(bytes, Drug::Stat3, DrugStatNone);
        break;
    case ItemType::Weapon:
        Put(bytes, Weapon::ProjectilePid, NoReference);
        Put(bytes, Weapon::Perk, NoReference);
        Put(bytes, Weapon::DefaultAmmoPid, NoReference);
        // This is the number 0; a new scenery gets the character '0', which is 48.
        Put(bytes, Weapon::SoundChar, 0);
        break;
    case ItemType::Ammo:
        Put(bytes, Ammo::AmmoInMagazine, 20);
        Put(bytes, Ammo::DamageModA, 1);
        Put(bytes, Ammo::DamageModB, 1);
        break;
    case ItemType::Misc:
        Put(bytes, Misc::Unused57, NoReference);
        break;
    case ItemType::Key:
        Put(bytes, Key::Unused57, NoReference);
        break;
    }
    return bytes;
}

std::optional<int> LastListedNumber(const QByteArray& listBytes) {
    const QList<QByteArray> lines = Lines(listBytes);
    if (lines.isEmpty())
        return std::nullopt;
    // The last line alone counts: a blank or otherwise unnumbered one gives nothing, even when
    // lines above it have numbers.
    return NumberOfLine(lines.last());
}

namespace {

// The next item's number and file, and the list it goes into, as CreateNewItemFiles chooses them.
struct NewItemPlace {
    CreatedItem item;
    QString listPath;
    QByteArray listBytes;
};
NewItemPlace NextItemPlace(const QString& protoItemsFolder, const std::optional<QByteArray>& listBelow) {
    const QString listPath = NativePath(protoItemsFolder + QStringLiteral("/items.lst"));
    const QByteArray listBytes = ReadListForNew(listPath, listBelow, Msg::NewItemNoList);

    const QList<QByteArray> lines = Lines(listBytes);
    const std::optional<int> last = LastListedNumber(listBytes);
    if (!last)
        throw QuillonError(
            Msg::Text(Msg::NewItemBadLastLine).arg(listPath, QString::fromLatin1(lines.isEmpty() ? QByteArray() : lines.last())));

    QSet<int> listed;
    for (const QByteArray& line : lines)
        if (const auto number = NumberOfLine(line))
            listed.insert(*number);
    // An item on disk that the list does not name last must not be overwritten: take the
    // next number that is neither listed nor a file (there are only so many of those).
    for (int n = *last + 1;; ++n) {
        const QString fileName = ItemFileName(n);
        const QString path = NativePath(protoItemsFolder + QLatin1Char('/') + fileName);
        if (listed.contains(n) || QFileInfo::exists(path))
            continue;
        if (n > MaxNewItemNumber)
            throw QuillonError(Msg::Text(Msg::NewItemNumberTooHigh).arg(n));
        CreatedItem item;
        item.number = n;
        item.fileName = fileName;
        item.path = path;
        return {item, listPath, listBytes};
    }
}

} // namespace

CreatedItem CreateNewItemFiles(const QString& protoItemsFolder, ItemType type, const std::optional<QByteArray>& listBelow) {
    NewItemPlace place = NextItemPlace(protoItemsFolder, listBelow);
    WriteNewPrototypeAndListIt(place.item, NewPrototypeBytes(type, place.item.number), protoItemsFolder,
                               place.listPath, place.listBytes);
    return place.item;
}

CreatedItem CreateItemCopyFiles(const QString& protoItemsFolder, const QByteArray& source,
                                const std::optional<QByteArray>& listBelow) {
    NewItemPlace place = NextItemPlace(protoItemsFolder, listBelow);
    QByteArray bytes = source;
    Put(bytes, Common::Pid, place.item.number);
    Put(bytes, Common::MessageNumber, qint64(NewItem::MessageNumberOf(place.item.number)));
    WriteNewPrototypeAndListIt(place.item, bytes, protoItemsFolder, place.listPath, place.listBytes);
    return place.item;
}

QByteArray NewKindPrototypeBytes(ProtoKind kind, int line) {
    const int subtype = kind == ProtoKind::Scenery ? int(ScenerySubtype::Generic) : 0;
    // The kind's full size (a critter of the newer layout, with its damage type); a generic scenery's.
    QByteArray bytes(kind == ProtoKind::Scenery ? RequiredSize(kind, subtype) : InfoOf(kind).sizes[0], '\0');
    const auto put = [&](const char* name, qint64 value) {
        const ItemField* field = KindFieldOfType(kind, QLatin1String(name), subtype);
        Q_ASSERT_X(field, "NewKindPrototypeBytes", name);
        if (field)
            Put(bytes, field->field, value);
    };
    const qint64 type = qint64(InfoOf(kind).pidType) << 24;
    Put(bytes, Common::Pid, type | line);
    Put(bytes, Common::MessageNumber, qint64(NewItem::MessageNumberOf(line)));
    put("Fid", type); // the kind's first picture, which every game has
    switch (kind) {
    case ProtoKind::Critters: {
        Put(bytes, ObjectHeader::Flags, 0x20000000);
        Put(bytes, ObjectHeader::FlagsExt, 0x6000);
        put("ScriptId", NoReference);
        put("HeadFid", NoReference);
        put("AiPacket", 1);
        put("Experience", 60);
        // A fresh critter: every SPECIAL stat 5 and what follows from it.
        const std::pair<const char*, int> stats[] = {
            {"Strength", 5},      {"Perception", 5},    {"Endurance", 5},      {"Charisma", 5},
            {"Intelligence", 5},  {"Agility", 5},       {"Luck", 5},           {"MaxHitPoints", 30},
            {"ActionPoints", 7},  {"ArmorClass", 5},    {"MeleeDamage", 1},    {"CarryWeight", 150},
            {"Sequence", 10},     {"HealingRate", 1},   {"CriticalChance", 5}, {"RadiationResistance", 10},
            {"PoisonResistance", 25}, {"Age", 25}};
        for (const auto& [name, value] : stats)
            put(name, value);
        break;
    }
    case ProtoKind::Scenery:
        Put(bytes, ObjectHeader::FlagsExt, 0x2000);
        put("ScriptId", NoReference);
        Put(bytes, ScenerySubtypeField, subtype);
        put("Material", NoReference);
        put("SoundId", '0');
        break;
    case ProtoKind::Walls:
    case ProtoKind::Tiles:
        Put(bytes, kind == ProtoKind::Tiles ? ObjectHeader::TileFlagsExt : ObjectHeader::FlagsExt, 0x2000);
        put("ScriptId", NoReference);
        put("Material", 1);
        break;
    case ProtoKind::Misc:
    case ProtoKind::Items:
        break;
    }
    return bytes;
}

namespace {

NewItemPlace NextKindPlace(const QString& protoFolder, ProtoKind kind, const std::optional<QByteArray>& listBelow) {
    Q_ASSERT(kind != ProtoKind::Items);
    const QString listPath =
        NativePath(protoFolder + QLatin1Char('/') + QLatin1String(InfoOf(kind).folder) + QStringLiteral(".lst"));
    const QByteArray listBytes = ReadListForNew(listPath, listBelow, Msg::NewKindNoList);
    const QList<QByteArray> lines = Lines(listBytes);
    const int line = int(lines.size()) + 1;
    if (line > MaxNewKindLine)
        throw QuillonError(Msg::Text(Msg::NewKindLineTooHigh).arg(line));
    QSet<int> listed;
    for (const QByteArray& listedLine : lines)
        if (const auto number = NumberOfLine(listedLine))
            listed.insert(*number);
    for (int n = line;; ++n) {
        const QString fileName = ItemFileName(n);
        const QString path = NativePath(protoFolder + QLatin1Char('/') + fileName);
        if (listed.contains(n) || QFileInfo::exists(path))
            continue;
        CreatedItem item;
        item.number = line;
        item.fileName = fileName;
        item.path = path;
        return {item, listPath, listBytes};
    }
}

} // namespace

CreatedItem CreateNewKindFiles(const QString& protoFolder, ProtoKind kind, const std::optional<QByteArray>& listBelow) {
    NewItemPlace place = NextKindPlace(protoFolder, kind, listBelow);
    WriteNewPrototypeAndListIt(place.item, NewKindPrototypeBytes(kind, place.item.number), protoFolder,
                               place.listPath, place.listBytes);
    return place.item;
}

CreatedItem CreateKindCopyFiles(const QString& protoFolder, ProtoKind kind, const QByteArray& source,
                                const std::optional<QByteArray>& listBelow) {
    NewItemPlace place = NextKindPlace(protoFolder, kind, listBelow);
    QByteArray bytes = source;
    Put(bytes, Common::Pid, (qint64(InfoOf(kind).pidType) << 24) | place.item.number);
    Put(bytes, Common::MessageNumber, qint64(NewItem::MessageNumberOf(place.item.number)));
    WriteNewPrototypeAndListIt(place.item, bytes, protoFolder, place.listPath, place.listBytes);
    return place.item;
}

void RemoveCreatedFiles(const CreatedItem& created) {
    // Only what this program wrote, as it wrote it: a change another program made since stays.
    if (!SameContent(created.path, created.bytes))
        throw QuillonError(Msg::Text(Msg::CreatedFileChanged).arg(created.path));
    if (!SameContent(created.listPath, created.listAfter))
        throw QuillonError(Msg::Text(Msg::CreatedFileChanged).arg(created.listPath));
    const auto remove = [](const QString& path) {
        QFile file(path);
        if (!file.remove())
            throw IoError(Msg::Text(Msg::UnableToRemove).arg(path, file.errorString()));
    };
    // The list first: a list that names no file is worse than a file no list names.
    if (created.listBefore)
        WriteFileAtomically(created.listPath, *created.listBefore);
    else
        remove(created.listPath); // the layer had no list of its own: none again
    remove(created.path);
}

void RecreateFiles(const CreatedItem& created) {
    const bool listAsBefore = created.listBefore ? SameContent(created.listPath, *created.listBefore)
                                                 : !QFileInfo::exists(created.listPath);
    if (QFileInfo::exists(created.path) || !listAsBefore)
        throw QuillonError(Msg::Text(Msg::CreatedFileChanged).arg(listAsBefore ? created.path : created.listPath));
    CreatedItem again = created;
    WriteNewPrototypeAndListIt(again, created.bytes, QFileInfo(created.path).path(), created.listPath,
                               created.listBefore.value_or(QByteArray()));
}
