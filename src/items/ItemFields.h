#pragma once

#include "formats/ProtoLayout.h"
#include "items/ItemLists.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <span>

// Every value an item prototype shows, once: the item view's box or list, the item table's
// column, export's and import's column, and what `changes` names. Each field knows its bytes,
// how its value reads and writes, and its name and caption, so every view shows and takes the
// same values. A field is named by the prototype format's name (Weight, MinDamage,
// DefaultAmmoPid ...), captioned as its page captions it, and shown in the item view by the
// widget with its `control` objectName.
//
// Number fields hold the field's number; list fields the row their list shows (in a cell: the
// row's text, or the number where no row stands for it); flag fields one bit (0 or 1).

enum class FieldKind { Number, List, Flag };

struct ItemField {
    const char* name;
    const char* caption;
    // The objectName of the item view's box (numbers) or list (lists), and the name under which
    // ItemLists knows a list's rows. Null where the view shows the value otherwise (the
    // handedness boxes write at once).
    const char* control;
    int typeCode; // AnyItemType: a field of every item
    FieldKind kind;
    ProtoLayout::Field field;
    // Lists: the row that shows the bytes, and the bytes of a chosen row.
    int (*rowOf)(const QByteArray& bytes, const AmmoRows& ammo) = nullptr;
    void (*storeRow)(QByteArray& bytes, int row, const AmmoRows& ammo) = nullptr;
    // The view's box where it shows other than the field's number (the addiction rate's last byte).
    QString (*boxTextOf)(const QByteArray& bytes) = nullptr;
    void (*storeBoxText)(QByteArray& bytes, const QString& text) = nullptr;
    quint32 bit = 0;     // flags: the bit of the field
    // Part of a word (a choice among bits, the bits no name covers): the bits of the word it
    // holds. Its number is those bits as they lie in the word; another bit is refused.
    quint32 mask = 0;
    // A part of a word that counts from its lowest bit (a rotation 0-7, not 0x1C000000).
    bool countsFromLowestBit = false;
    // The fields of a flag word are shown together on the pages, under this caption ("Object
    // flags" ...); null for a field of its own.
    const char* group = nullptr;
    int digitShift = -1; // attack modes: where the mode's digit lies in ItemFlags
    // Lists whose rows are items by their names (the default ammunition): an import may name
    // the row by the new name its own file gives that item.
    bool namesItem = false;
    // The name under which ItemLists knows a list's rows where it is not `control` (a list the
    // pages of several kinds show).
    const char* list = nullptr;
    // A field the older, shorter layout of its kind ends before (a 412-byte critter's damage
    // type): it reads as 0 there, and only another value grows the bytes to hold it.
    bool optionalTail = false;
    // A value that counts with another toward one total (a critter's base and bonus stat): the
    // other field (width 0: none) and the range the engine keeps that total in. An edit that
    // takes the total outside is refused; a total already outside stays until one of the two
    // is edited.
    ProtoLayout::Field totalWith{nullptr, 0, 0};
    qint32 totalLow = 0;
    qint32 totalHigh = 0;
};

// The name of the list whose rows a list field shows.
inline const char* ListName(const ItemField& field) { return field.list ? field.list : field.control; }

inline constexpr int AnyItemType = -1;

// Every field, the common ones first, then each type's in its page's column order.
std::span<const ItemField> ItemFields();
// The fields of an item of type code `typeCode`: the common ones, then its page's. An unknown
// type has the common ones alone.
QList<const ItemField*> ItemFieldsOf(int typeCode);
// Every field once, in the order of the types; a name two types share (Perk, Caliber) once.
QList<const ItemField*> AllItemFields();
// The field of every item type named `name` (exact letter case), or null.
const ItemField* FindItemField(const QString& name);
// The field named `name` of items of type code `typeCode` (Perk and Caliber are two fields of
// one name), or null when that type has none.
const ItemField* FieldOfType(const QString& name, int typeCode);
// The field the item view's widget named `objectName` shows, or null.
const ItemField* FieldOfControl(const QString& objectName);
bool IsFieldOfType(const ItemField& field, int typeCode);

// The fields the item view shows in a box or a list, in the order its save stores them (the
// first box that holds no number is the one named when several do).
const QList<const ItemField*>& ItemViewFields();

// What the item view's box shows: the field's number in decimal.
QString BoxText(const ItemField& field, const QByteArray& bytes);
// The row a list shows; it may lie outside the list (a stored value no row stands for), and
// the list then shows no selection. An attack-mode digit A-F throws ConversionError.
int ListRow(const ItemField& field, const QByteArray& bytes, const AmmoRows& ammo);
// The box's text into the bytes, cut to the field's width. A text that is no number throws
// ConversionError "'<text>' is not a valid integer value" and leaves the bytes alone.
void StoreBoxText(const ItemField& field, QByteArray& bytes, const QString& text);
// A list's chosen row into the bytes; a row below 0 (no selection) leaves them alone.
void StoreListRow(const ItemField& field, QByteArray& bytes, int row, const AmmoRows& ammo);

// A cell as the table shows it and export writes it: its text, and whether it is a number
// (JSON writes it as one).
struct CellValue {
    QString text;
    bool isNumber = false;
};

// What the field's cell shows of `bytes`. A list's row text only where that text names its row
// alone (not empty, no earlier row with the same text whatever the letter case); else the
// number, so import finds the same value again.
CellValue ColumnValue(const ItemField& field, const QByteArray& bytes, const ItemLists& lists);
// The same cell without a text made for it, for writers of thousands of cells: the list's row
// text (held by `lists`), or null and the number.
struct ColumnCell {
    const QString* text = nullptr;
    qint64 number = 0;
};
ColumnCell ColumnCellOf(const ItemField& field, const QByteArray& bytes, const ItemLists& lists);
// The cell's text as a widget shows it: ColumnValue's, with a row of the program's own in the
// user's language (files name it by its source text).
QString ShownColumnText(const ItemField& field, const QByteArray& bytes, const ItemLists& lists);

// `bytes` with the field's cell set to `text`. Text equal to what the cell shows leaves every
// byte as it is. Otherwise a number field takes a whole number in the field's range (the
// number rule of ParseProtoNumber, or a decimal whose fraction is zeros, "23.0"); a list the
// text of one of its rows (any letter case, the first match; an own row's text in the user's
// language too) or a number in its field's range; a flag 0 or 1. Anything else throws
// ConversionError with the reason. An empty text is refused too, and so is a value that takes
// the field's total (totalWith) out of its range.
QByteArray WithColumnValue(const ItemField& field, QByteArray bytes, const QString& text, const ItemLists& lists);

// The item types by their names on the command line and in the files ("armor", "container",
// "drug", "weapon", "ammo", "misc", "key").
QString ItemTypeName(int typeCode); // empty for an unknown type
int ItemTypeCodeOfName(const QString& name); // -1 for an unknown name
QStringList ItemTypeNames();
