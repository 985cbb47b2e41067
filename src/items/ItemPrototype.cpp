/*
 * Turns the raw bytes of a prototype file into a checked value and back, and reads and writes
 * single big-endian fields in them. A load passes through ReadItemPrototype to ItemPrototypeOf,
 * which refuses bytes of the wrong size before anything reads a field of them. FieldValue and
 * SetFieldValue then work on the bytes in place, and WriteItemPrototype puts the whole array back
 * on disk.
 */
#include "items/ItemPrototype.h"

#include "items/ItemFields.h"
#include "items/KindFields.h"
#include "platform/AtomicWrite.h"
#include "platform/Errors.h"
#include "platform/FileAttributes.h"
#include "platform/GamePath.h"
#include "platform/Messages.h"
#include "platform/NativeFile.h"
#include "platform/UiServices.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

// Width stops at 4 because values are gathered in 32 bits; a field of width 0, which
// ItemField::totalWith uses for "none", throws here too.
void CheckInside(const QByteArray& bytes, const ProtoLayout::Field& field) {
    // Callers check the size once, at the load; a field outside is a bug of ours.
    if (field.width < 1 || field.width > 4 || field.offset < 0 || field.End() > bytes.size())
        throw std::out_of_range("prototype field outside the bytes");
}

} // namespace

int ItemPrototype::TypeCode() const { return int(FieldValue(bytes, ProtoLayout::Common::ItemTypeCode)); }

qint32 ItemPrototype::MessageNumber() const { return FieldValue(bytes, ProtoLayout::Common::MessageNumber); }

int RequiredPrototypeSize(int typeCode) {
    // The common header ends with the inventory picture (bytes 52-55) and byte 56; a type's
    // page adds the fields its controls show (a container's last four bytes are shown by none).
    const auto sizeOf = [](int type) {
        int size = ProtoLayout::TypeBlockOffset;
        // The furthest end counts, not the sum of widths, so the order of the fields and gaps
        // between them do not matter.
        for (const ItemField* field : ItemFieldsOf(type))
            size = std::max(size, field->field.End());
        return size;
    };
    // Asked for every item read: worked out once per type.
    static const auto sizes = [&sizeOf] {
        std::array<int, ProtoLayout::ItemTypeCount> made{};
        for (int type = 0; type < ProtoLayout::ItemTypeCount; ++type)
            made[size_t(type)] = sizeOf(type);
        return made;
    }();
    // An unknown type code has no slot in the table and is worked out on each call, from the
    // common fields alone.
    return typeCode >= 0 && typeCode < ProtoLayout::ItemTypeCount ? sizes[size_t(typeCode)] : sizeOf(typeCode);
}

std::optional<qint32> MessageNumberIn(const QByteArray& bytes) {
    if (bytes.size() < ProtoLayout::Common::MessageNumber.End())
        return std::nullopt;
    return FieldValue(bytes, ProtoLayout::Common::MessageNumber);
}

ItemPrototype ItemPrototypeOf(const QByteArray& bytes, const QString& name, ProtoKind kind) {
    // Indexed by the kind's number, so the order must follow ProtoKind; a kind added without a
    // noun would leave a null pointer here.
    static constexpr std::array<const char*, ProtoKinds.size()> nouns = {
        Msg::ItemPrototypeNoun, Msg::CritterPrototypeNoun, Msg::SceneryPrototypeNoun,
        Msg::WallPrototypeNoun, Msg::TilePrototypeNoun,    Msg::MiscPrototypeNoun};
    const auto noun = [kind] { return Msg::Text(nouns[size_t(kind)]); };
    if (bytes.size() > PrototypeSizeLimit)
        throw IoError(Msg::Text(Msg::PrototypeTooLong).arg(name, noun()));
    const auto tooShort = [&](int needed) {
        return IoError(Msg::Text(Msg::PrototypeTooShort).arg(name).arg(bytes.size()).arg(noun()).arg(needed));
    };
    // This check must come before SubtypeOf, which reads the subtype out of these bytes; only then
    // is the size for that subtype known.
    if (bytes.size() < SmallestPrototypeSize(kind))
        throw tooShort(SmallestPrototypeSize(kind));
    ItemPrototype item{bytes};
    const int needed = RequiredSize(kind, SubtypeOf(kind, bytes));
    if (bytes.size() < needed)
        throw tooShort(needed);
    return item;
}

ItemPrototype ReadItemPrototype(const QString& nativePath, ProtoKind kind) {
    NativeFile file(nativePath, NativeFile::Mode::Read);
    // The one byte past the limit lets ItemPrototypeOf tell an oversized file from one exactly at
    // the limit.
    const QByteArray bytes = file.ReadUpTo(0, PrototypeSizeLimit + 1);
    file.Close();
    return ItemPrototypeOf(bytes, QFileInfo(nativePath).fileName(), kind);
}

void WriteItemPrototype(const QString& gameFolder, const QString& nativePath, const QByteArray& bytes,
                        const QString& readOnlyPolicy, MessageSink& messages, FolderSyncs* folderSyncs) {
    const AtomicWriteResult result = WriteFileAtomically(nativePath, bytes, {NativePath(gameFolder), true, folderSyncs});
    if (!result.replacedLink.isEmpty())
        messages.ShowMessage(Msg::Text(Msg::LinkReplacedByFile)
                                 .arg(QDir::toNativeSeparators(nativePath), QDir::toNativeSeparators(result.replacedLink)));
    // Reached only when the write did not throw, and applied to the path the write reports.
    ApplyAttributePolicy(result.written, readOnlyPolicy);
}

qint32 FieldValue(const QByteArray& bytes, const ProtoLayout::Field& field) {
    CheckInside(bytes, field);
    quint32 value = 0;
    // Bytes 01 2C at width 2 give 1 * 256 + 44 = 300; four bytes FF give -1, while one byte FF
    // stays 255.
    for (int i = 0; i < field.width; ++i)
        value = (value << 8) | quint8(bytes[field.offset + i]);
    return qint32(value);
}

void SetFieldValue(QByteArray& bytes, const ProtoLayout::Field& field, qint32 value) {
    CheckInside(bytes, field);
    // Highest byte first: 300 at width 2 shifts by 8, then 0, storing 01 2C. Higher bits are
    // dropped without an error, so 300 at width 1 stores 2C.
    for (int i = 0; i < field.width; ++i)
        bytes[field.offset + i] = char(quint8(quint32(value) >> (8 * (field.width - 1 - i))));
}
