#pragma once

#include "items/ItemFields.h"
#include "items/ItemPrototype.h"
#include "items/ValueRules.h"

// The makers of the field tables' entries, shared by the tables of every prototype kind.
namespace FieldMakers {

using RowOf = int (*)(const QByteArray&, const AmmoRows&);
using StoreRowOf = void (*)(QByteArray&, int, const AmmoRows&);

inline ItemField Number(const char* name, const char* caption, const char* control, int type,
                        ProtoLayout::Field field) {
    return {name, caption, control, type, FieldKind::Number, field};
}

inline ItemField List(const char* name, const char* caption, const char* control, int type, ProtoLayout::Field field,
                      RowOf rowOf, StoreRowOf storeRow) {
    return {name, caption, control, type, FieldKind::List, field, rowOf, storeRow};
}

// Lists whose row is the stored code, each with its own rule functions so that a rule of its
// own can replace the identity one day.
template <const ProtoLayout::Field& F, int (*Load)(qint32)>
int CodeRow(const QByteArray& b, const AmmoRows&) {
    return Load(FieldValue(b, F));
}
template <const ProtoLayout::Field& F, qint32 (*Save)(int)>
void StoreCode(QByteArray& b, int row, const AmmoRows&) {
    SetFieldValue(b, F, Save(row));
}
template <const ProtoLayout::Field& F, int (*Load)(qint32), qint32 (*Save)(int)>
ItemField CodeList(const char* name, const char* caption, const char* control, int type) {
    return List(name, caption, control, type, F, &CodeRow<F, Load>, &StoreCode<F, Save>);
}

// A prototype's script by its line of scripts.lst, as the items' script list names it: the
// script number in the field's last two bytes, `ScriptType` the type byte its kind stores
// (critters 4, the others 3, as the game's scripts are numbered).
template <const ProtoLayout::Field& F, int ScriptType>
ItemField ScriptList(const char* name, const char* caption, const char* control, int type) {
    ItemField field = List(
        name, caption, control, type, F,
        [](const QByteArray& b, const AmmoRows&) { return ScriptRowOf(int(FieldValue(b, {"", F.offset + 2, 2}))); },
        [](QByteArray& b, int row, const AmmoRows&) {
            SetFieldValue(b, F, row < 1 ? qint32(-1) : qint32((quint32(ScriptType) << 24) | (quint32(row - 1) & 0xFFFFu)));
        });
    field.list = "ComboBox_Scripts";
    return field;
}

inline ItemField Flag(const char* name, const char* caption, const char* control, int type, ProtoLayout::Field field,
                      quint32 bit) {
    ItemField flag{name, caption, control, type, FieldKind::Flag, field};
    flag.bit = bit;
    return flag;
}

} // namespace FieldMakers
