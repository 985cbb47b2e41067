#pragma once

// The items and lists the import fuzz targets read their input against.
#include "exchange/ItemExchange.h"
#include "formats/ProtoLayout.h"
#include "game/BuiltInLists.h"

inline GameItem FuzzItem(int number, ItemType type, const QByteArray& name) {
    GameItem item;
    item.fileName = QStringLiteral("%1.pro").arg(number, 8, 10, QLatin1Char('0'));
    item.loose = true;
    item.item.bytes = QByteArray(ProtoLayout::FileSize(type), '\0');
    item.item.bytes[ProtoLayout::Common::ItemTypeCode.offset] = char(type);
    item.item.bytes[ProtoLayout::Common::MessageNumber.offset + 3] = char(number);
    item.name = name;
    return item;
}

inline ItemLists FuzzLists() {
    ItemLists lists;
    for (const BuiltInLists::BuiltInList& list : BuiltInLists::Lists())
        lists.SetRows(list.name, list.rows);
    lists.ammo.rowOfId = [](int id) { return id == 14 ? std::optional<int>(0) : std::nullopt; };
    lists.ammo.idOfRow = [](int) { return 14; };
    return lists;
}

// One item of each type, numbered 1 to 7.
inline QList<GameItem> FuzzItemsOfEveryType() {
    QList<GameItem> all;
    for (int type = 0; type < ProtoLayout::ItemTypeCount; ++type)
        all.append(FuzzItem(type + 1, ItemType(type), "Item"));
    return all;
}
