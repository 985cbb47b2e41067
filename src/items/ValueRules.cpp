/*
 * Stateless arithmetic between stored values and list rows, with no check of a row against its
 * list's length. Going from value to row and back can change the value: stored values that share a
 * row, such as unknown stat codes, all come back as the one value that row stands for.
 */
#include "items/ValueRules.h"

#include "formats/ProtoLayout.h"

namespace {

// Two 2-byte halves that read FFFF stand for "no reference".
constexpr int AllOnesHalf = 0xFFFF;

// A kind byte followed by a row cut to the remaining bytes, e.g. 07 00 rr rr.
qint32 Reference(quint32 kindBits, int row, quint32 rowMask) {
    // The mask keeps a negative or large row out of the kind byte: with mask FFFF, row -1 becomes
    // FF FF and row 65541 becomes 00 05.
    return qint32(kindBits | (quint32(row) & rowMask));
}

// Row arithmetic in unsigned form: a row cannot overflow a 32-bit field, whatever it is.
qint32 Shifted(int row, int by) {
    return qint32(quint32(row) + quint32(by));
}

} // namespace

int MaterialRowOf(int code) {
    return code;
}

int MaterialCodeOfRow(int row) {
    return row;
}

int ScriptRowOf(int storedLowHalf) {
    return storedLowHalf == AllOnesHalf ? 0 : storedLowHalf + 1;
}

qint32 ScriptIdOfRow(int row) {
    if (row < 1)
        return ProtoLayout::NoReference;
    // Row 1 is script 0 and stores 03 00 00 00.
    return Reference(quint32(ProtoLayout::ScriptKind) << 24, row - 1, 0xFFFFu);
}

int InventoryRowOf(int storedLowHalf) {
    return storedLowHalf == AllOnesHalf ? 0 : storedLowHalf;
}

qint32 InventoryFidOfRow(int row) {
    // No selection (-1) stores 07 00 FF FF, which loads as row 0.
    return Reference(quint32(ProtoLayout::InventoryPictureKind) << 24, row, 0xFFFFu);
}

int GroundRowOf(qint32 groundFid) {
    return groundFid;
}

qint32 GroundFidOfRow(int row) {
    return row;
}

int PerkRowOf(int storedHighHalf, int storedLowHalf) {
    if (storedHighHalf == AllOnesHalf && storedLowHalf == AllOnesHalf)
        return PerkNoneRow;
    // The high half counts only in the test for none. A low half of 119 lands on the None row too,
    // and is then saved as all FF.
    return storedLowHalf;
}

qint32 PerkFieldOfRow(int row) {
    if (row == PerkNoneRow)
        return ProtoLayout::NoReference;
    return Reference(0, row, 0xFFFFu);
}

int WornPictureRowOf(int storedLastByte) {
    return storedLastByte;
}

qint32 WornPictureFidOfRow(int row) {
    return Reference(quint32(ProtoLayout::WornPictureKind) << 24, row, 0xFFFFFFu);
}

int Stat1RowOf(qint32 stat) {
    // The cutoff also keeps the addition from overflowing for huge codes. Codes below -2 give
    // negative rows: -5 gives -3.
    return stat >= 38 ? 0 : stat + 2;
}

qint32 Stat1OfRow(int row) {
    // No selection (-1) stores -3.
    return Shifted(row, -2);
}

int Stat2RowOf(qint32 stat) {
    return stat >= 38 ? 0 : stat + 1;
}

qint32 Stat2OfRow(int row) {
    return Shifted(row, -1);
}

int HoldFrameRowOf(qint32 code) {
    return code;
}

qint32 HoldFrameOfRow(int row) {
    return row;
}

int DamageTypeRowOf(qint32 code) {
    return code;
}

qint32 DamageTypeOfRow(int row) {
    return row;
}

int CaliberRowOf(qint32 code) {
    return code;
}

qint32 CaliberOfRow(int row) {
    return row;
}

int ProjectileRowOf(int storedHighHalf, int storedLowHalf) {
    if (storedHighHalf == AllOnesHalf && storedLowHalf == AllOnesHalf)
        return 0;
    return storedLowHalf;
}

qint32 ProjectileFieldOfRow(int row) {
    if (row == 0)
        return ProtoLayout::NoReference;
    // No selection (-1) is not row 0: it stores 05 00 FF FF, which loads as row 65535.
    return Reference(quint32(ProtoLayout::ProjectileKind) << 24, row, 0xFFFFu);
}

int SoundRowOf(int code) {
    // Codes 1 to 31 give negative rows, which select nothing.
    return code == 0 ? 0 : code - 32;
}

int SoundCodeOfRow(int row) {
    if (row == 0)
        return 0;
    // The mask keeps the result in one byte: row 33 gives 65, row 223 gives 255, and row 224 wraps
    // to 0.
    return (row + 32) & 0xFF;
}
