#pragma once

#include "formats/ProtoLayout.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <span>

// The controls of the item view and the prototype bytes each one shows and changes: the
// number boxes with their fields, the value lists with their load and save rules
// (ValueRules.h, WeaponFlags.h, the ammunition table). The form is one view over an
// ItemPrototype; a control the user changed stores its value into the bytes, and every other
// byte stays as it was read. Controls are named by the objectName of their widget.

// The ammunition table's two mappings (they live in quillon.ini).
struct AmmoRows {
    std::function<std::optional<int>(int ammoId)> rowOfId; // nothing: no row holds that number
    std::function<int(int row)> idOfRow;
};

enum class ControlKind { NumberBox, List };

struct ItemControl {
    const char* name;
    int typeCode; // AnyItemType: shown for every item
    ControlKind kind;
    // The bytes the control stores into.
    ProtoLayout::Field field;
    // Lists: the row that shows the bytes, and the bytes of a chosen row. Null for boxes.
    int (*rowOf)(const QByteArray& bytes, const AmmoRows& ammo) = nullptr;
    void (*storeRow)(QByteArray& bytes, int row, const AmmoRows& ammo) = nullptr;
    // Boxes whose text is not simply the field's number. Null for the others.
    QString (*textOf)(const QByteArray& bytes) = nullptr;
    void (*storeText)(QByteArray& bytes, const QString& text) = nullptr;
};

inline constexpr int AnyItemType = -1;

// Every control, the common ones first, each type's in the order the save stores them (so the
// first box that holds no number is the one named when several do).
std::span<const ItemControl> ItemControls();

// The control named `name`, or null.
const ItemControl* FindItemControl(const QString& name);

// Whether the control shows a field of an item of type code `typeCode` (an unknown type shows
// the common controls alone).
bool ShowsItemType(const ItemControl& control, int typeCode);

// What a box shows: the field's number in decimal.
QString ShownText(const ItemControl& control, const QByteArray& bytes);
// The row a list shows; it may lie outside the list (a stored value no row stands for), and
// the list then shows no selection. An attack-mode digit A-F throws ConversionError.
int ShownRow(const ItemControl& control, const QByteArray& bytes, const AmmoRows& ammo);

// The user's value into the bytes. A box's text that is no number throws ConversionError
// "'<text>' is not a valid integer value" and leaves the bytes alone; a list's row below 0
// (no selection) leaves them alone.
void StoreText(const ItemControl& control, QByteArray& bytes, const QString& text);
void StoreRow(const ItemControl& control, QByteArray& bytes, int row, const AmmoRows& ammo);
