#pragma once

#include "items/ItemFields.h"
#include "items/ItemPrototype.h"
#include "items/ValueRules.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

#include <climits>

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

// A value by its row of a list whose row 0 is "None" (-1) and row r the value r - 1 (a map, an
// elevator); a value below -1 is no row and shows as its number.
inline int RowAfterNone(qint32 code) { return code == -1 ? 0 : code >= 0 && code < INT_MAX ? code + 1 : -1; }
inline qint32 CodeAfterNone(int row) { return row - 1; }
template <const ProtoLayout::Field& F>
ItemField ListAfterNone(const char* name, const char* caption, const char* control, int type, const char* list) {
    ItemField field = CodeList<F, &RowAfterNone, &CodeAfterNone>(name, caption, control, type);
    field.list = list;
    return field;
}

// A FID by its line of the art list `list`: art type `ArtType` in the high byte, the line in the
// low 12 bits. `NoneFirst`: row 0 is "None" (-1) and row r line r - 1 (a critter's head). A FID
// with other bits (another type, an animation, a head's reaction) is no row and shows as its
// number; a line beyond the 4,096 a FID can name is refused.
template <const ProtoLayout::Field& F, int ArtType, bool NoneFirst>
ItemField ArtLineList(const char* name, const char* caption, const char* control, int type, const char* list) {
    constexpr int First = NoneFirst ? 1 : 0;
    ItemField field = List(
        name, caption, control, type, F,
        [](const QByteArray& b, const AmmoRows&) {
            const quint32 fid = quint32(FieldValue(b, F));
            if (NoneFirst && fid == 0xFFFFFFFFu)
                return 0;
            return (fid & ~0xFFFu) == quint32(ArtType) << 24 ? int(fid & 0xFFFu) + First : -1;
        },
        [](QByteArray& b, int row, const AmmoRows&) {
            if (row < First) {
                SetFieldValue(b, F, -1);
                return;
            }
            if (row - First > 0xFFF)
                throw ConversionError(Msg::Text(Msg::ArtLineBeyondFid).arg(row - First + 1));
            SetFieldValue(b, F, qint32((quint32(ArtType) << 24) | quint32(row - First)));
        });
    field.list = list;
    return field;
}

// A sound ID: one byte the engine takes as a character of its sound files' names ('0', 'A' ...).
// Its box shows that character; two digits or more stand for the byte by its number, as a byte
// no printable character is shows ("07").
QString SoundCharacterText(qint32 code);
qint32 SoundCharacterOfText(const QString& text); // ConversionError for text that names no byte
template <const ProtoLayout::Field& F>
ItemField SoundCharacter(const char* name, const char* caption, const char* control, int type) {
    ItemField field = Number(name, caption, control, type, F);
    field.boxTextOf = [](const QByteArray& b) { return SoundCharacterText(FieldValue(b, F)); };
    field.storeBoxText = [](QByteArray& b, const QString& text) { SetFieldValue(b, F, SoundCharacterOfText(text)); };
    return field;
}

inline ItemField Flag(const char* name, const char* caption, const char* control, int type, ProtoLayout::Field field,
                      quint32 bit) {
    ItemField flag{name, caption, control, type, FieldKind::Flag, field};
    flag.bit = bit;
    return flag;
}

} // namespace FieldMakers
