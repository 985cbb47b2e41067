#pragma once

#include "platform/FolderListing.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// The table of known ammunition behind the weapon page's "Def. ammo" list, kept in quillon.ini:
// [Main] ile_ammo = the number of rows, and one section AmmoN per row with ammo_id (the item
// number) and nazwa (its name), then a closing row "None" with ammo_id -1. Rows 0-24 are the
// game's standard ammunition; every ammo prototype numbered above 382 adds a row while the
// program runs.
namespace AmmoTable {

inline constexpr int DefaultRowCount = 25;
inline constexpr std::array<int, DefaultRowCount> DefaultAmmoIds = {
    14, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 95, 111, 121, 163, 274, 357, 358, 359, 360, 361, 362, 363, 382};
// Ammo prototypes numbered above the last standard one are additional rows.
inline constexpr int LastDefaultId = 382;
inline constexpr int AmmoPrototypeSize = 81;

// Start-up: ile_ammo = 25 and the standard rows, named from the item-text cache.
void WriteDefaultRows(const QString& config, const QString& itemTextCache);

// Rebuilds the table from the standard rows and the ammo prototypes (81-byte files) of
// `protoItemsFolder`, in ascending file-name order; returns the names of every row, "None"
// last, for the list. Reading a prototype sets it read-only afterwards. Throws on a file
// that cannot be read or a table that cannot be written.
QList<QByteArray> Rebuild(const QString& config, const QString& itemTextCache, const QString& protoItemsFolder);
// The same from a listing of the folder's prototypes already made (a type filter scans the
// folder once for both).
QList<QByteArray> Rebuild(const QString& config, const QString& itemTextCache, const QList<ListedFile>& prototypes);

// The row an ammo prototype adds after the standard ones: the item number its message number
// stands for (the nearest whole hundred), and the message number of its name (by the number in
// its file name; a name that is no number falls back on the item number). Nothing for a
// prototype numbered as a standard one.
struct AdditionalRow {
    int id;
    int nameMessage;
};
std::optional<AdditionalRow> AdditionalRowOf(const QString& fileName, qint32 messageNumber);

// Close: back to the standard rows and "None" at row 25.
void Trim(const QString& config);

// The row a weapon's stored ammunition number stands in (the first match), or nothing.
std::optional<int> RowOfAmmoId(const QString& config, int ammoId);

// The ammunition number a weapon stores for a row of the list (14 when the row has none).
int AmmoIdOfRow(const QString& config, int row);

} // namespace AmmoTable
