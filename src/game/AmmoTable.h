#pragma once

#include "platform/FolderListing.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <functional>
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

inline constexpr int SavedWithoutRow = 14; // what a weapon stores for a row the table lacks

// The table's rows: the item number and the name (in the game's code page) of each, the closing
// "None" row (-1) last.
struct Rows {
    QList<int> ids;
    QList<QByteArray> names;
    QList<int> nameMessages; // the message number each name is read from; -1 for "None"
};

// An ammo prototype that may add a row: its file name and its message number.
struct AmmoPrototype {
    QString fileName;
    qint32 messageNumber;
};

// The rows: the standard ones named from the item texts (`texts`: message number to text), then
// the row of each prototype numbered above the last standard one in ascending file-name order,
// then "None".
Rows RowsOf(const std::function<QByteArray(int message)>& texts, QList<AmmoPrototype> prototypes);

// Rebuilds the table from the ammo prototypes (81-byte files) of a listing of the prototypes
// folder: works out the rows (RowsOf), writes them into quillon.ini and returns them. Reading a
// prototype sets it read-only afterwards. Throws on a file that cannot be read or a table that
// cannot be written.
Rows Rebuild(const QString& config, const QString& itemTextCache, const QList<ListedFile>& prototypes);

// Makes the ammo prototypes (81-byte files) of a listing read-only, as a rebuild leaves them.
void ProtectAmmoPrototypes(const QList<ListedFile>& prototypes);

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

} // namespace AmmoTable
