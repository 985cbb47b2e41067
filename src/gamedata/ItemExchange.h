#pragma once

#include "gamedata/GameItems.h"
#include "gamedata/ItemColumns.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// Items as a file to edit elsewhere and read back: CSV (RFC 4180, UTF-8, a header row) or
// JSON (an array of objects), one row per item, named by the columns of ItemColumns.h plus
// "file" (the items.lst line), "type", "name" and "description". Import reads the whole file
// and checks every cell before anything is written, and changes only what differs.

enum class ExchangeFormat { Csv, Json };

// The rows of `items` of type code `typeCode` (-1: every item, in items.lst order; columns a
// type lacks are empty in CSV and left out in JSON). An item that did not load has its file
// alone in an export of every item, and no row in one of a type.
QByteArray ExportItems(const QList<GameItem>& items, int typeCode, const ItemLists& lists, ExchangeFormat format);

// A file read into rows of named cells. `number` is the row as the reports name it: the
// record's number in CSV, the header being 1; the object's in JSON, the first being 1.
struct ImportRow {
    int number = 0;
    QList<QPair<QString, QString>> cells; // column, text; a JSON null is left out
};
struct ImportTable {
    QList<ImportRow> rows;
    QList<QPair<QString, int>> columns; // every column named, with the row that first names it
    QStringList problems; // "label:row:column: reason", or "label: reason" for the whole file
};
ImportTable ReadImportFile(const QByteArray& data, ExchangeFormat format, const QString& label);

// What an import changes in one item.
struct ItemChange {
    qsizetype item = 0;                    // index into the items
    QByteArray bytes;                      // the prototype with the new values
    bool prototypeChanged = false;
    std::optional<QByteArray> name;        // a new name, in the game's code page
    std::optional<QByteArray> description; // a new description
    QStringList fields;                    // "MinDamage: 10 -> 20", for --dry-run and reports
};
struct ImportPlan {
    QList<ItemChange> changes;
    QStringList problems;
};

// Checks every row of `table` against the items and plans the changes. Problems: an item
// that is not in items.lst, one that did not load, a row given twice, a type that is not the
// item's, an unknown column or one the item's type lacks, a value a column refuses, a text the
// game cannot load. A value equal to the item's is no change.
ImportPlan PlanImport(const QList<GameItem>& items, const ImportTable& table, const ItemLists& lists,
                      const QString& label);

// The format named "csv" or "json" (any letter case), or by a file name's suffix.
std::optional<ExchangeFormat> ExchangeFormatNamed(const QString& name);
std::optional<ExchangeFormat> ExchangeFormatOfFile(const QString& fileName);

// The columns every file has before the fields.
inline constexpr const char FileColumn[] = "file";
inline constexpr const char TypeColumn[] = "type";
inline constexpr const char NameColumn[] = "name";
inline constexpr const char DescriptionColumn[] = "description";
