#pragma once

#include "items/ItemControls.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The fields of an item as columns: the item table shows them, export writes them and import
// reads them. A column is named by the prototype format's field name (Weight, MinDamage,
// DefaultAmmoPid ...) and captioned as its page captions it. Number columns hold the field's
// number; list columns the text of the row the item view would show, or the field's number
// where no row stands for it (and import takes either); flag columns 0 or 1.

enum class ColumnKind { Number, List, Flag };

struct ItemColumn {
    const char* name;
    const char* caption;
    int typeCode; // AnyItemType: a column of every item
    ColumnKind kind;
    // Numbers and flags: the field (flags: one bit of it). Lists: the control whose rows show the
    // value; the number form is that control's field, or the attack mode's digit.
    ProtoLayout::Field field;
    const ItemControl* control = nullptr;
    quint32 bit = 0;     // flags: the bit of the field
    int digitShift = -1; // attack modes: where the digit lies in the field
    QByteArray listName; // lists: the control's name, as ItemLists knows the list
};

// The columns of an item of type code `typeCode`: the common ones, then its page's. An unknown
// type has the common ones alone.
QList<const ItemColumn*> ItemColumnsOf(int typeCode);
// Every column once, in the order of the types; a name two types share (Perk, Caliber) once.
QList<const ItemColumn*> AllItemColumns();
// The column of every item type named `name` (exact letter case), or null.
const ItemColumn* FindItemColumn(const QString& name);
// The column named `name` of items of type code `typeCode` (Perk and Caliber are two fields of
// one name), or null when that type has none.
const ItemColumn* ColumnOfType(const QString& name, int typeCode);

// The rows of every list, by the objectName of the item view's list, and the ammunition table
// behind "Def. ammo". The window takes them from its lists; the command line from the game files.
class ItemLists {
public:
    // Replaces the rows of the list named `listName`.
    void SetRows(const QByteArray& listName, const QStringList& rows);
    QStringList Rows(const QByteArray& listName) const;
    // The row's text without blanks around it when it names that row alone (not empty, no
    // earlier row with the same text whatever the letter case and blanks), else an empty text.
    QString TextNamingRow(const QByteArray& listName, int row) const;
    // The first row whose text is `text` whatever the letter case and blanks around, or -1.
    int RowNamed(const QByteArray& listName, const QString& text) const;

    AmmoRows ammo;

private:
    struct List {
        QStringList rows;
        QHash<QString, int> firstRow; // by trimmed, case-folded text
    };
    QHash<QByteArray, List> m_lists;
};

// A cell as export writes it: its text, and whether it is a number (JSON writes it as one).
struct CellValue {
    QString text;
    bool isNumber = false;
};

// What the column shows of `bytes`. A list's row text only where that text names its row
// alone (not empty, no earlier row with the same text whatever the letter case); else the
// number, so import finds the same value again.
CellValue ColumnValue(const ItemColumn& column, const QByteArray& bytes, const ItemLists& lists);

// `bytes` with the column set to `text`. Text equal to what the column shows leaves every byte
// as it is. Otherwise a number column takes a whole number in the field's range (decimal, or
// hexadecimal with "$" or "0x"); a list the text of one of its rows (any letter case, the first
// match) or a number in its field's range; a flag 0 or 1. Anything else throws ConversionError
// with the reason. An empty text is refused too.
QByteArray WithColumnValue(const ItemColumn& column, QByteArray bytes, const QString& text, const ItemLists& lists);

// The item types by their names on the command line and in the files ("armor", "container",
// "drug", "weapon", "ammo", "misc", "key").
QString ItemTypeName(int typeCode); // empty for an unknown type
int ItemTypeCodeOfName(const QString& name); // -1 for an unknown name
QStringList ItemTypeNames();
