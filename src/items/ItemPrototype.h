#pragma once

#include "formats/ProtoKinds.h"
#include "formats/ProtoLayout.h"

#include <QByteArray>
#include <QString>

#include <optional>

class FolderSyncs;
class MessageSink;

// An item prototype as a value: its bytes as read whole from its file. Every view of the item
// reads its fields from these bytes, and a save writes these bytes with the user's changes,
// so a field nobody changed keeps its bytes even where no control can show them.
struct ItemPrototype {
    QByteArray bytes;

    // Byte 35; any value, the seven item types and others.
    int TypeCode() const;
    qint32 MessageNumber() const;
};

// A prototype is about a hundred bytes; a file of megabytes is no prototype, and reading it
// whole would only cost memory. Every read of a prototype, loose or archived, asks for one byte
// more than this and refuses what holds more.
inline constexpr qint64 PrototypeSizeLimit = 1 << 16;

// The MessageNumber of a prototype's bytes; nothing when they are too short to hold it.
std::optional<qint32> MessageNumberIn(const QByteArray& bytes);

// How many bytes a prototype of type code `typeCode` must hold for every field the item view
// shows of it: the common header for every type, and the fields of its page.
int RequiredPrototypeSize(int typeCode);

// The prototype of kind `kind` as a value from its bytes, or IoError "<name> holds N bytes, too
// few ..." when they cannot hold the kind's header or the fields of the subtype they state, or
// "... far too large ..." past PrototypeSizeLimit. `name` names the file in the message.
ItemPrototype ItemPrototypeOf(const QByteArray& bytes, const QString& name, ProtoKind kind = ProtoKind::Items);

// Reads the file whole (one open, read-only: attributes are left alone) into a value.
// Throws IoError: the file's own errors, or a prototype too short for its subtype.
ItemPrototype ReadItemPrototype(const QString& nativePath, ProtoKind kind = ProtoKind::Items);

// Replaces the prototype with `bytes` in one atomic step and applies the attribute policy
// `readOnlyPolicy` to it. A file the policy left read-only gets its owner's write permission back
// first. Nothing outside the game folder `gameFolder` is written: a link there that leads
// out of it is replaced by the file itself, and `messages` says so. Throws IoError
// "Unable to write to <path>: <reason>", the old file as it was. `folderSyncs`: the run of
// writes that makes the rename last (AtomicWrite.h); without it the write does.
void WriteItemPrototype(const QString& gameFolder, const QString& nativePath, const QByteArray& bytes,
                        const QString& readOnlyPolicy, MessageSink& messages, FolderSyncs* folderSyncs = nullptr);

// A big-endian field of `bytes`, as ReadProtoField would read it from the file: widths 1 to 3
// unsigned, width 4 two's complement. The field must lie inside the bytes.
qint32 FieldValue(const QByteArray& bytes, const ProtoLayout::Field& field);

// Stores the field's width of least significant bytes of `value`, as WriteProtoField would.
void SetFieldValue(QByteArray& bytes, const ProtoLayout::Field& field, qint32 value);
