#pragma once

// The items and lists the import fuzz targets read their input against.
#include "exchange/ItemExchange.h"
#include "exchange/ItemSheet.h"
#include "formats/ProtoLayout.h"
#include "game/BuiltInLists.h"

#include <cstdlib>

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

// The items with a plan the checks let through: each change must be of an item there is, and
// keep its size.
inline QList<GameItem> FuzzApplied(const QList<GameItem>& items, const ItemLists& lists, const ImportPlan& plan) {
    for (const ItemChange& change : plan.changes)
        if (change.item < 0 || change.item >= items.size() || change.bytes.size() != items[change.item].item.bytes.size())
            std::abort();
    ItemSheet sheet(items, lists);
    sheet.Take(plan);
    return sheet.Current();
}
