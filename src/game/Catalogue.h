#pragma once

#include "platform/FolderListing.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The rows of the item catalogue: a prototype file name, the item's name (bytes in the game's
// code page), and the size of the copy the row was named from (-1 when there is none). Both
// listings apply the attribute policy to the loose prototypes they touch.
struct CatalogueRow {
    QString fileName;
    QByteArray itemName;
    qint64 size = -1;
};

// Called once per step of a listing (a line of items.lst).
using ListingProgress = std::function<void()>;

// The start (at least the first 8 bytes to be of use) of the prototype `fileName` as the layers
// below the loose files give it, and its whole size; empty and -1 when none does.
struct ArchivedHead {
    QByteArray start;
    qint64 size = -1;
};
using ArchivedStart = std::function<ArchivedHead(const QString& fileName)>;

// Every line of `listLines` (items.lst as the game loads it; nothing: no rows) in file order,
// named from the item-text cache by the MessageNumber of the prototype it lists, as the item
// view names it: the loose prototype among `prototypes` (the folder's "*.pro" files, one scan
// shared with the ammunition table) whatever its letter case, else the one `archived` finds; a
// line whose prototype is nowhere, or too short to hold the number, is named by its line number
// x 100. Each listed loose prototype is set read-only ("1") or archive (otherwise). A line that
// is no plain file name leads nowhere. `onlySize`: a type filter, which goes by the file size:
// only the rows whose copy holds that many bytes, the other loose prototypes left alone.
// `above`: the copy a layer above the loose files gives (size -1 for none), which the game loads
// instead of the loose one; none when the loose files are the top layer.
QList<CatalogueRow> ListAllItems(const QString& protoItemsFolder, const std::optional<QList<QByteArray>>& listLines,
                                 const QList<ListedFile>& prototypes, const QString& itemTextCache,
                                 const QString& readOnlyPolicy, const ArchivedStart& archived,
                                 const ListingProgress& step, std::optional<qint64> onlySize = std::nullopt,
                                 const ArchivedStart& above = {});
