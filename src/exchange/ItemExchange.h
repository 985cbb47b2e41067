#pragma once

#include "game/GameItems.h"
#include "items/ItemFields.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Items as a file to edit elsewhere and read back: CSV (RFC 4180, UTF-8, a header row) or
// JSON (an array of objects), one row per item, named by the fields of ItemFields.h plus
// "file" (the items.lst line), "type", "name" and "description". Import checks every cell of
// the file before anything is written, and changes only what differs.

enum class ExchangeFormat { Csv, Json };

// The rows of `items` (prototypes of kind `kind`) of type code `typeCode`, their subtype within
// the kind (-1: every item, in the list's order; columns a type lacks are empty in CSV and left
// out in JSON). An item that did not load has its file
// alone in an export of every item, and no row in one of a type. A file items.lst names twice
// (whatever the letter case: the game reads one file for both) has one row, its first line's.
// CSV cells are separated by `delimiter` (a comma, or a semicolon for spreadsheets of the
// locales that write one).
QByteArray ExportItems(const QList<GameItem>& items, int typeCode, const ItemLists& lists, ExchangeFormat format,
                       char delimiter = ',', ProtoKind kind = ProtoKind::Items);

// The text copy of one prototype that `dump` writes and `build` reads back (PlanImportObjects):
// a JSON object of one member a line, the columns of its own subtype in export's order, then
// the bytes no field reads (UnreadColumn) where it has any. Equal prototypes and texts give
// equal bytes. The columns of each subtype are worked out once.
class PrototypeSnapshots {
public:
    PrototypeSnapshots(ProtoKind kind, const ItemLists& lists);
    ~PrototypeSnapshots();
    QByteArray Of(const GameItem& item);

private:
    struct Columns {
        QStringList names;
        QList<QList<const ItemField*>> own;
    };
    ProtoKind m_kind;
    const ItemLists& m_lists;
    QHash<int, Columns> m_columns;
};

// A file to import. Reading checks what only the whole file shows (that it is UTF-8 text) and
// keeps its bytes, shared with the caller's and not copied; PlanImport then reads it a row at a
// time and keeps no row it has checked, so a file costs about its largest row on top of its bytes.
struct ImportTable {
    ExchangeFormat format = ExchangeFormat::Csv;
    QByteArray data;
    QStringList problems; // "label: reason" for the whole file; when there is one, no row is read
};
ImportTable ReadImportFile(const QByteArray& data, ExchangeFormat format, const QString& label);

// At most this many problems are listed; the rest are only counted. A cell quoted in a problem is
// cut to ShownCellLength characters, the last of them "…".
inline constexpr int ListedImportProblems = 100;
inline constexpr int ShownCellLength = 60;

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
    // "label:row:column: reason", or "label: reason" for the whole file: the problems of reading
    // first, then unknown columns, then those of the rows, in the order of the file; the first
    // ListedImportProblems of them, and how many more there are (Msg::MoreImportProblems).
    QStringList problems;
    qsizetype moreProblems = 0;

    qsizetype ProblemCount() const { return problems.size() + moreProblems; }
};

// Reads `table` a row at a time, checks each row against the items and plans its changes.
// Problems: a file that is no table, an item that is not in items.lst, one that did not load, a
// row given twice, a type that is not the item's, an unknown column or one the item's type lacks,
// a value a column refuses, a text the game cannot load. A value equal to the item's is no change.
// A file name is an item's whatever its letter case; a file items.lst names twice is its first
// line's item, as it is the first line's row that an export writes.
ImportPlan PlanImport(const QList<GameItem>& items, const ImportTable& table, const ItemLists& lists,
                      const QString& label, ProtoKind kind = ProtoKind::Items);

// Files of one prototype each, as `dump` writes them: a JSON object whose keys are the columns
// of an import (the bytes no field reads under UnreadColumn). They are checked and planned as
// the rows of one import, each problem named by its file's label and the column.
struct ImportObject {
    QString label;
    QByteArray data;
};
ImportPlan PlanImportObjects(const QList<GameItem>& items, const QList<ImportObject>& files, const ItemLists& lists,
                             ProtoKind kind);

// The format named "csv" or "json" (any letter case), or by a file name's suffix.
std::optional<ExchangeFormat> ExchangeFormatNamed(const QString& name);
std::optional<ExchangeFormat> ExchangeFormatOfFile(const QString& fileName);

// The columns every file has before the fields.
inline constexpr const char FileColumn[] = "file";
inline constexpr const char TypeColumn[] = "type";
inline constexpr const char NameColumn[] = "name";
inline constexpr const char DescriptionColumn[] = "description";
// The bytes no field reads (UnreadBytes.h); import takes it, export leaves it out.
inline constexpr const char UnreadColumn[] = "rest";
