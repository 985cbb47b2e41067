/*
 * Fills the rows of the editor's choice lists, first with built-in ones and then with the texts of
 * the game at hand. BuiltInItemLists makes the starting set and stores the code page that the
 * other functions decode with, so it comes first unless the caller sets that page. LoadGameLists
 * and LoadKindLists then overwrite the lists whose source files exist. SetAmmoList also installs
 * the lookups between ammunition rows, ids and name messages. Row positions carry meaning, so a
 * "None" row must stay where its index says.
 */
#include "game/GameLists.h"

#include "formats/ListFile.h"
#include "game/BuiltInLists.h"
#include "game/GameTextLists.h"
#include "game/ObjectArt.h"
#include "items/KindLists.h"
#include "platform/Messages.h"

#include <QHash>

namespace {

constexpr int ScriptNameLength = 64;

QStringList Decoded(const QList<QByteArray>& rows, const GameCodePage& codePage) {
    QStringList texts;
    texts.reserve(rows.size());
    for (const QByteArray& row : rows)
        texts.append(codePage.Decode(row));
    return texts;
}

} // namespace

ItemLists BuiltInItemLists(const GameCodePage& codePage) {
    ItemLists lists;
    lists.codePage = codePage;
    for (const BuiltInLists::BuiltInList& list : BuiltInLists::Lists()) {
        if (list.own)
            lists.SetOwnRows(list.name, list.rows);
        else
            lists.SetRows(list.name, list.rows);
    }
    return lists;
}

QList<QByteArray> LoadGameLists(ItemLists& lists, const GameListSources& sources) {
    QList<QByteArray> set;
    // `ownRows`: the rows of the program's own ("None"), the others are the game's texts.
    const auto setRows = [&](const char* name, const QStringList& rows, const QList<qsizetype>& ownRows = {}) {
        lists.SetRows(name, rows, ownRows);
        set.append(name);
    };
    // Row 0 is the program's own, so the first line of scripts.lst becomes row 1.
    QStringList scripts{Msg::Source(Msg::ScriptNotAssigned)};
    if (const auto list = sources.file(QStringLiteral("scripts\\"), QStringLiteral("scripts.lst")))
        scripts += Decoded(ListLinesOf(*list, ScriptNameLength), lists.codePage);
    // Set even without scripts.lst: the list then holds the "not assigned" row alone.
    setRows("ComboBox_Scripts", scripts, {0});
    if (const auto perk = sources.messages("perk")) {
        const QStringList perks = Decoded(GameTextLists::Perks(*perk), perk->CodePage(lists.codePage));
        // Perks puts "None" last, so its row is size - 1: after 119 perk texts in rows 0 to 118 it
        // is row 119.
        for (const char* list : {"ComboBox_Perk", "ComboBox_Armor_Perk", "ComboBox_WD_effect"})
            setRows(list, perks, {perks.size() - 1});
    }
    // Here "None" comes first, hence own row 0.
    if (const auto misc = sources.messages("pro_misc"))
        setRows("ComboBoxFiringFrame", Decoded(GameTextLists::FiringFrames(*misc), misc->CodePage(lists.codePage)), {0});
    if (const auto proto = sources.messages("proto")) {
        setRows("ComboBoxDmgType", Decoded(GameTextLists::DamageTypes(*proto), proto->CodePage(lists.codePage)));
        setRows("ComboBox_Material_Type", Decoded(GameTextLists::Materials(*proto), proto->CodePage(lists.codePage)));
        // Ammunition and weapons share one set of caliber rows, decoded once for both lists.
        const QStringList calibers = Decoded(GameTextLists::Calibers(*proto), proto->CodePage(lists.codePage));
        setRows("ComboBoxAmmoType", calibers);
        setRows("ComboBoxCaliberType", calibers);
        setRows("ComboBoxCritterBodyType", Decoded(GameTextLists::BodyTypes(*proto), proto->CodePage(lists.codePage)));
        setRows("ComboBoxCritterKillType", Decoded(GameTextLists::KillTypes(*proto), proto->CodePage(lists.codePage)));
    }
    if (const auto ai = sources.file(QStringLiteral("data\\"), QStringLiteral("ai.txt")))
        setRows("ComboBoxCritterAiPacket", Decoded(GameTextLists::AiPackets(*ai), lists.codePage));
    // Picture lists keep every line as it is, empty lines and trailing blanks included.
    if (const auto list = sources.file(QStringLiteral("art\\items\\"), QStringLiteral("items.lst")))
        setRows("ComboBoxGroundFrame", Decoded(ListLinesOf(*list, -1), lists.codePage));
    if (const auto list = sources.file(QStringLiteral("art\\inven\\"), QStringLiteral("inven.lst")))
        setRows("ComboBoxInventoryFrame", Decoded(ListLinesOf(*list, -1), lists.codePage));
    return set;
}

void LoadKindLists(ItemLists& lists, ProtoKind kind, const GameListSources& sources) {
    if (kind == ProtoKind::Items)
        return;
    const ArtList art = CatalogueArtListOf(kind);
    if (const auto list = sources.file(art.folder, art.name))
        lists.SetRows(KindLists::Art, Decoded(ListLinesOf(*list, -1), lists.codePage));
    const QStringList none{Msg::Source(Msg::NoneRow)};
    if (kind == ProtoKind::Critters)
        if (const auto list = sources.file(QStringLiteral("art\\heads\\"), QStringLiteral("heads.lst")))
            lists.SetRows(KindLists::Heads, none + Decoded(ListLinesOf(*list, -1), lists.codePage), {0});
    if (kind == ProtoKind::Scenery)
        if (const auto maps = sources.file(QStringLiteral("data\\"), QStringLiteral("maps.txt")))
            lists.SetRows(KindLists::Maps, none + Decoded(GameTextLists::MapNames(*maps), lists.codePage), {0});
}

void SetAmmoList(ItemLists& lists, const AmmoTable::Rows& rows) {
    // The last row, "None", is the program's own; the others are the ammunition's names.
    lists.SetRows("ComboBoxDefaultAmmo", Decoded(rows.names, lists.codePage), {rows.names.size() - 1});
    QHash<int, int> rowOfId;
    // Walks backwards because insert overwrites: with ids 5, 7, 5 the last row is stored first and
    // row 0 replaces it, so a repeated id leads to its first row.
    for (qsizetype row = rows.ids.size() - 1; row >= 0; --row)
        rowOfId.insert(rows.ids[row], int(row));
    // The lookups capture their tables by value, so they stay usable after `rows` is gone. An
    // unknown id gives nothing rather than row 0.
    lists.ammo.rowOfId = [rowOfId](int id) -> std::optional<int> {
        const auto it = rowOfId.constFind(id);
        return it == rowOfId.constEnd() ? std::nullopt : std::optional<int>(*it);
    };
    QHash<int, int> rowOfNameMessage;
    for (qsizetype row = rows.nameMessages.size() - 1; row >= 0; --row)
        if (rows.nameMessages[row] >= 0)
            rowOfNameMessage.insert(rows.nameMessages[row], int(row));
    lists.ammo.rowOfNameMessage = [rowOfNameMessage](int message) -> std::optional<int> {
        const auto it = rowOfNameMessage.constFind(message);
        return it == rowOfNameMessage.constEnd() ? std::nullopt : std::optional<int>(*it);
    };
    const QList<int> ids = rows.ids;
    // A row outside the ids, such as -1 for no selection, gives SavedWithoutRow instead of reading
    // past the list.
    lists.ammo.idOfRow = [ids](int row) { return row >= 0 && row < ids.size() ? ids[row] : AmmoTable::SavedWithoutRow; };
}
