#pragma once

#include <QByteArray>
#include <QtEndian>

// What a save of an unchanged item makes of its prototype: the same bytes, except where a
// stored value has no row of its own and the row that shows it stands for another value.
// A value that no row shows at all is kept. The list sizes are those of the game on view.
struct ListSizes {
    int scripts = 0;   // rows of the script list, "Script not assigned" included
    int inventory = 0; // rows of inven.lst
};

inline QByteArray ExpectedAfterUnchangedSave(QByteArray b, const ListSizes& lists) {
    auto u32 = [&](int at) { return qFromBigEndian<quint32>(b.constData() + at); };
    auto u16 = [&](int at) { return qFromBigEndian<quint16>(b.constData() + at); };
    auto put32 = [&](int at, quint32 v) { qToBigEndian(v, b.data() + at); };
    // Perk rule: only all-FF is none; low half 119 shows "None"; a low half with a row
    // comes back with an upper half of 0.
    auto perk = [&](int at) {
        if (u32(at) == 0xFFFFFFFFu)
            return;
        const quint16 low = u16(at + 2);
        if (low == 119)
            put32(at, 0xFFFFFFFFu);
        else if (low < 119)
            put32(at, low);
    };

    const quint16 inventoryRow = u16(54) == 0xFFFF ? 0 : u16(54);
    if (inventoryRow < lists.inventory)
        qToBigEndian(inventoryRow, b.data() + 54);
    b[52] = 7;
    b[53] = 0;
    const quint16 script = u16(30);
    if (script == 0xFFFF)
        put32(28, 0xFFFFFFFFu);
    else if (script + 1 < lists.scripts)
        put32(28, 0x03000000u | script);

    switch (b[35]) {
    case 0: // armor
        perk(117);
        for (int at : {121, 125})
            if (quint8(b[at + 3]) < 103)
                put32(at, 0x01000000u | quint8(b[at + 3]));
        break;
    case 2: // drug
        perk(117);
        if (qint32(u32(57)) >= 38)
            put32(57, quint32(-2));
        for (int at : {61, 65})
            if (qint32(u32(at)) >= 38)
                put32(at, quint32(-1));
        break;
    case 3: { // weapon
        const quint32 projectile = u32(81);
        if (projectile != 0xFFFFFFFFu && u16(83) < 51)
            put32(81, u16(83) == 0 ? 0xFFFFFFFFu : 0x05000000u | u16(83));
        perk(101);
        if (b[121] == 32)
            b[121] = 0;
        break;
    }
    default:
        break;
    }
    return b;
}
