#pragma once

#include "formats/ProtoKinds.h"
#include "formats/ProtoLayout.h"

#include <QByteArray>
#include <QString>

#include <optional>

// File > New on the file side: the bytes of a new item prototype, the choice of its number,
// and its line in the prototype list items.lst.

// The Pid holds the item number in 2 bytes: item 65537 would get the Pid of item 1.
inline constexpr int MaxNewItemNumber = 65535;

// "00000543.pro" for 543; numbers of more than 8 digits are not cut.
QString ItemFileName(int number);

// The new prototype numbered `number`: its type's file size, zeros, then the identity fields
// (Pid bytes 2-3 = the number, MessageNumber = 100 x number) and the type's defaults.
// `number` is at most MaxNewItemNumber.
QByteArray NewPrototypeBytes(ItemType type, int number);

// The number in the first 8 characters of the last line of a list file's bytes (a line end at
// the very end adds no line), when they are 8 decimal digits; nothing otherwise.
std::optional<int> LastListedNumber(const QByteArray& listBytes);

struct CreatedItem {
    int number = 0;
    QString fileName; // as listed, "00000543.pro"
    QString path;     // the new native file
    // What was written, for a step that takes it back: the prototype, the list (native path)
    // before (nothing: the folder had no list of its own) and after.
    QByteArray bytes;
    QString listPath;
    std::optional<QByteArray> listBefore;
    QByteArray listAfter;
};

// Creates the next item of `type` in the native folder `protoItemsFolder`: the number after
// the one on the last line of items.lst, or the first number after it that neither names an
// existing file (in any letter case) nor is listed already, so no prototype is ever
// overwritten. The prototype is written first, then items.lst is replaced atomically by its
// old bytes, a line end when its last line had none, and the new file name with CR LF; when
// that fails the new prototype is removed again. A missing list, a last line without a
// number, or a free number above MaxNewItemNumber throws QuillonError and changes nothing;
// write failures throw IoError. `listBelow`: the list the layers below give, which a folder
// without items.lst starts its list from (copy on write).
CreatedItem CreateNewItemFiles(const QString& protoItemsFolder, ItemType type,
                               const std::optional<QByteArray>& listBelow = std::nullopt);

// File > "Duplicate": a new item as CreateNewItemFiles makes one, its bytes those of `source`
// but for its PID (the new number) and its message number (100 x the number).
CreatedItem CreateItemCopyFiles(const QString& protoItemsFolder, const QByteArray& source,
                                const std::optional<QByteArray>& listBelow = std::nullopt);

// A PID keeps the line of its list in 24 bits.
inline constexpr int MaxNewKindLine = 0xFFFFFF;

// The new prototype of `kind` (not items) for line `line` of its list, as the game's own editor
// makes one: the PID (the kind's type and the line), the message number 100 x line, the kind's
// first picture, no script, the kind's usual flags, and a critter with the stats and the AI
// packet of a fresh critter, a generic scenery without material, walls and tiles of metal.
QByteArray NewKindPrototypeBytes(ProtoKind kind, int line);

// Creates the next prototype of `kind` (not items) in its native folder `protoFolder`, whose
// list "<kind>.lst" is there: the PID names the line after the list's last line (the list's
// length: scenery.lst's file names and lines part ways), and the file the first number from
// that line on that is neither listed nor a file. Written as CreateNewItemFiles writes an item
// (`listBelow` as there);
// a missing list or a line above MaxNewKindLine throws QuillonError and changes nothing, write
// failures IoError.
CreatedItem CreateNewKindFiles(const QString& protoFolder, ProtoKind kind,
                               const std::optional<QByteArray>& listBelow = std::nullopt);

// The same of another kind: `source`'s bytes but for the PID (the kind's type and the new line)
// and the message number.
CreatedItem CreateKindCopyFiles(const QString& protoFolder, ProtoKind kind, const QByteArray& source,
                                const std::optional<QByteArray>& listBelow = std::nullopt);

// Takes back what a Create...Files wrote: the list as it was (removed where the folder had none
// of its own) and the prototype. Refuses (QuillonError) and changes nothing when another
// program changed either since; write failures throw IoError.
void RemoveCreatedFiles(const CreatedItem& created);
// Writes them again, refusing when the file's name is taken or the list changed since.
void RecreateFiles(const CreatedItem& created);
