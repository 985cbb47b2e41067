#pragma once

#include "platform/FolderListing.h"

#include <QString>

// The two file attributes the editor sets, on permission bits: "read-only alone" takes every
// write permission away, "archive alone" gives the owner write permission back. (The hidden
// and system attributes have no counterpart here.) A missing file, and anything that is not a
// plain file (a link too), is passed over silently.
namespace FileAttributes {

void SetReadOnlyAlone(const QString& path);
void SetArchiveAlone(const QString& path);
bool IsReadOnly(const QString& path);

} // namespace FileAttributes

// The attribute policy of prototype files: "1" sets read-only alone; anything else archive alone.
void ApplyAttributePolicy(const QString& path, const QString& readOnlyPolicy);
// The same for a file of a listing: a plain file the listing saw read-only is not looked at
// again when the policy wants it read-only.
void ApplyAttributePolicy(const ListedFile& file, const QString& readOnlyPolicy);
