#pragma once

#include "platform/FolderListing.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// The rows of the item catalogue: a prototype file name and the item's name (bytes in the
// game's code page). Both listings apply the attribute policy to the prototypes they touch.
struct CatalogueRow {
    QString fileName;
    QByteArray itemName;
};

// Called once per step of a listing (a line of items.lst, or a prototype examined).
using ListingProgress = std::function<void()>;

// The first bytes (at least the first 8 to be of use) of the prototype `fileName` as the game's
// archives hold it, or nothing.
using ArchivedStart = std::function<QByteArray(const QString& fileName)>;

// Every line of items.lst in file order, named from the item-text cache by the MessageNumber of
// the prototype it lists, as the item view names it: the loose prototype among `prototypes`
// (the folder's "*.pro" files, one scan shared with the ammunition table) whatever its letter
// case, else the one `archived` finds; a line whose prototype is nowhere, or too short to hold
// the number, is named by its line number x 100. Each listed loose prototype is set read-only
// ("1") or archive (otherwise). A line that is no plain file name leads nowhere. No items.lst:
// no rows.
QList<CatalogueRow> ListAllItems(const QString& protoItemsFolder, const QList<ListedFile>& prototypes,
                                 const QString& itemTextCache, const QString& readOnlyPolicy,
                                 const ArchivedStart& archived, const ListingProgress& step);

struct FilteredRows {
    QList<CatalogueRow> rows;
    int matchingFiles = 0; // prototypes of the size found, listed in items.lst or not
};

// The prototypes of one file size among `prototypes` (the folder's "*.pro" files in ascending
// name order), one row per line of the folder's items.lst that lists them (by the first 8
// characters of the name), named from the cache by their MessageNumber. Each listed one is
// read and given the attribute policy; an unlisted one is not touched. `currentItemPath`,
// when not empty, is given the attribute policy too.
FilteredRows ListItemsOfSize(const QString& protoItemsFolder, const QList<ListedFile>& prototypes,
                             const QString& itemTextCache, qint64 size, const QString& currentItemPath,
                             const QString& readOnlyPolicy, const ListingProgress& step);
