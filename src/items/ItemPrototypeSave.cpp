/*
 * Saves an edited prototype as a three-way merge of the bytes first loaded, the bytes as edited
 * and the bytes on disk now. SaveItemPrototype gets the disk's bytes from SameItemOnDisk, lets
 * MergedItemChanges lay the edits over them, and writes the outcome if it differs. Without a
 * matching disk copy there is nothing to merge with, and the edited bytes go out as they are.
 */
#include "items/ItemPrototypeSave.h"

#include "formats/ProtoField.h"
#include "items/ItemFields.h"
#include "items/ItemPrototype.h"
#include "items/KindFields.h"
#include "platform/Errors.h"
#include "platform/FileAttributes.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

// The prototype on disk when it is still the item that was loaded (its type and size).
std::optional<QByteArray> SameItemOnDisk(const QString& path, const QByteArray& loaded, ProtoKind kind) {
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    try {
        const ItemPrototype onDisk = ReadItemPrototype(path, kind);
        // Equal sizes matter because the merge uses the same offsets in all three arrays.
        if (onDisk.bytes.size() == loaded.size() && SubtypeOf(kind, onDisk.bytes) == SubtypeOf(kind, loaded))
            return onDisk.bytes;
    } catch (const QuillonError&) {
    }
    return std::nullopt;
}

// Flags, masked parts and fields with a digitShift are left to the bit-by-bit merge, since several
// of them can share the same bytes.
bool IsWholeValue(const ItemField& field) {
    return field.kind != FieldKind::Flag && field.digitShift < 0 && field.mask == 0;
}

} // namespace

QByteArray MergedItemChanges(const QByteArray& disk, const QByteArray& loaded, const QByteArray& edited,
                             ProtoKind kind) {
    QByteArray merged = disk;
    QByteArray byValue(disk.size(), '\0'); // bytes that belong to a whole value
    for (const ItemField* field : KindFieldsOf(kind, SubtypeOf(kind, loaded))) {
        if (!IsWholeValue(*field) || field->field.End() > disk.size())
            continue;
        const qsizetype at = field->field.offset;
        const qsizetype width = field->field.width;
        // Marked even when unchanged, so that the bit loop below leaves these bytes alone.
        byValue.replace(at, width, QByteArray(width, '\1'));
        // Mixing bits would invent numbers: loaded 1, edited 2 and disk 4 would give 6, while the
        // whole value gives 2.
        if (loaded.mid(at, width) != edited.mid(at, width))
            merged.replace(at, width, edited.mid(at, width));
    }
    for (qsizetype i = 0; i < disk.size(); ++i) {
        if (byValue[i])
            continue;
        // Loaded 0x01, edited 0x03 and disk 0x11 give changed 0x02 and the result 0x13: the edit's
        // bit is added and the disk's 0x10 stays.
        const quint8 changed = quint8(loaded[i]) ^ quint8(edited[i]);
        merged[i] = char((quint8(disk[i]) & ~changed) | (quint8(edited[i]) & changed));
    }
    return merged;
}

QByteArray SaveItemPrototype(const QString& gameFolder, const QString& nativePath, const QByteArray& loaded,
                             const QByteArray& edited, const QString& readOnlyPolicy, MessageSink& messages,
                             FolderSyncs* folderSyncs, ProtoKind kind) {
    const std::optional<QByteArray> onDisk =
        loaded.size() == edited.size() ? SameItemOnDisk(nativePath, loaded, kind) : std::nullopt;
    const QByteArray bytes = onDisk ? MergedItemChanges(*onDisk, loaded, edited, kind) : edited;
    // An empty optional equals no byte array, so without a disk copy this goes on to the write.
    if (bytes == onDisk) {
        ApplyAttributePolicy(nativePath, readOnlyPolicy);
        return bytes;
    }
    if (!onDisk) // a new loose prototype: its folder may not exist yet
        QDir().mkpath(QFileInfo(nativePath).path());
    WriteItemPrototype(gameFolder, nativePath, bytes, readOnlyPolicy, messages, folderSyncs);
    return bytes;
}
