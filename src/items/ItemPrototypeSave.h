#pragma once

#include "formats/ProtoKinds.h"

#include <QByteArray>
#include <QString>

class FolderSyncs;
class MessageSink;

// The one way the item view, the item table, import and the handedness boxes write a prototype.
// Only what the user changed is stored, onto the prototype as it is on disk now, so that what
// another program wrote there since `loaded` was read stays: a field (ItemFields.h) whose value
// differs between `loaded` and `edited` takes the edited value whole; of every other byte (the
// flag words, the bytes no field interprets) the bits that differ take the edited bits. When the
// file is gone, damaged, or no longer that item (another type or size), `edited` is written
// whole, as a new loose prototype where there was none. A result equal to what the disk holds is
// not written; the attribute policy is applied either way. Returns the bytes the file holds.
// `kind`: the prototype's kind, whose fields (KindFields.h) the merge goes by.
// Throws IoError as WriteItemPrototype does; the file is then as it was. `folderSyncs` as there.
QByteArray SaveItemPrototype(const QString& gameFolder, const QString& nativePath, const QByteArray& loaded,
                             const QByteArray& edited, const QString& readOnlyPolicy, MessageSink& messages,
                             FolderSyncs* folderSyncs = nullptr, ProtoKind kind = ProtoKind::Items);

// `disk` with the changes from `loaded` to `edited` applied as SaveItemPrototype applies them.
// All three hold one item of one size.
QByteArray MergedItemChanges(const QByteArray& disk, const QByteArray& loaded, const QByteArray& edited,
                             ProtoKind kind = ProtoKind::Items);
