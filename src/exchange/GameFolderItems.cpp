#include "exchange/GameFolderItems.h"

#include "exchange/ItemSheet.h"
#include "formats/ListFile.h"
#include "formats/TextCodec.h"
#include "formats/TextLines.h"
#include "game/AmmoTable.h"
#include "game/BuiltInLists.h"
#include "game/Catalogue.h"
#include "game/GameTextLists.h"
#include "game/MessageCache.h"
#include "game/unpack.h"
#include "platform/AtomicWrite.h"
#include "platform/Errors.h"
#include "platform/FolderListing.h"
#include "platform/Messages.h"
#include "platform/ScratchFolder.h"
#include "platform/UiServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

constexpr qint64 WholeFile = qint64(1) << 30;
constexpr int ScriptNameLength = 64;
constexpr int NoAmmo = -1;

// A game file's bytes: loose, else from the archives; nothing when neither has it.
std::optional<QByteArray> GameFile(const GameFolder& game, const QString& archiveFolder, const QString& name,
                                   MessageSink& messages) {
    const QString loose = game.Path(QStringLiteral("\\data\\") + archiveFolder + name);
    if (QFileInfo(loose).isFile())
        return ReadWholeFileOrThrow(loose);
    const QByteArray archived = ReadFromGameArchives(game, archiveFolder, name, WholeFile, messages);
    if (archived.isEmpty())
        return std::nullopt;
    return archived;
}

// A message file converted into a cache in the scratch folder; nothing when the game lacks it.
std::optional<QString> ScratchCache(const GameFolder& game, const QTemporaryDir& scratch, const char* baseName,
                                    MessageSink& messages) {
    const QString name = QLatin1String(baseName);
    const auto bytes = GameFile(game, game.ArchivedTextFolder(), name + QStringLiteral(".msg"), messages);
    if (!bytes)
        return std::nullopt;
    const QString cache = scratch.filePath(name + QStringLiteral(".ini"));
    WriteFileAtomically(cache, MessageCacheOf(*bytes));
    return cache;
}

QStringList Decoded(const QList<QByteArray>& rows) {
    QStringList texts;
    texts.reserve(rows.size());
    for (const QByteArray& row : rows)
        texts.append(DecodeGameText(row));
    return texts;
}

// The ammunition table as the window builds it: the standard rows, then every ammo prototype
// numbered above the last standard one in file-name order, then "None".
void SetAmmoRows(ItemLists& lists, const QList<GameItem>& items, const MessageTexts& texts) {
    QList<int> ids(AmmoTable::DefaultAmmoIds.begin(), AmmoTable::DefaultAmmoIds.end());
    QStringList names;
    for (const int id : ids)
        names.append(DecodeGameText(texts.Text(id * 100)));
    QList<const GameItem*> ammo;
    for (const GameItem& item : items)
        if (item.IsLoaded() && item.item.bytes.size() == AmmoTable::AmmoPrototypeSize)
            ammo.append(&item);
    std::sort(ammo.begin(), ammo.end(), [](const GameItem* a, const GameItem* b) { return a->fileName < b->fileName; });
    for (const GameItem* item : ammo) {
        if (const auto row = AmmoTable::AdditionalRowOf(item->fileName, item->item.MessageNumber())) {
            ids.append(row->id);
            names.append(DecodeGameText(texts.Text(row->nameMessage)));
        }
    }
    ids.append(NoAmmo);
    names.append(Msg::Text(Msg::NoneRow));
    lists.SetRows("ComboBoxDefaultAmmo", names);
    QHash<int, int> rowOfId;
    for (qsizetype row = ids.size() - 1; row >= 0; --row)
        rowOfId.insert(ids[row], int(row));
    lists.ammo.rowOfId = [rowOfId](int id) -> std::optional<int> {
        const auto it = rowOfId.constFind(id);
        return it == rowOfId.constEnd() ? std::nullopt : std::optional<int>(*it);
    };
    lists.ammo.idOfRow = [ids](int row) { return row >= 0 && row < ids.size() ? ids[row] : AmmoTable::DefaultAmmoIds[0]; };
}

} // namespace

void ReportCaseTwins(const QList<ListedFile>& prototypes, const QList<QByteArray>& listLines, MessageSink& messages,
                     QSet<QString>* reported) {
    const FilesByName byName(prototypes);
    QSet<QString> once;
    if (!reported)
        reported = &once;
    for (const QByteArray& line : listLines) {
        const QString name = QString::fromLatin1(line);
        const QStringList others = byName.Others(name);
        const ListedFile* chosen = byName.Find(name);
        if (others.isEmpty() || reported->contains(chosen->name.toLower()))
            continue;
        reported->insert(chosen->name.toLower());
        messages.ShowMessage(Msg::Text(Msg::CaseTwins).arg(chosen->name, others.join(QStringLiteral(", "))));
    }
}

void RemoveLeftoversOfKilledRuns(const GameFolder& game) {
    RemoveLeftovers({game.Path(QStringLiteral("\\data\\proto\\items\\")), game.Path(game.TextPath(QString()))});
}

bool ItemTextsInUse(const GameFolder& game) { return QFileInfo::exists(game.ItemTextCache()); }

GameFolderItems ReadGameFolderItems(const GameFolder& folder, MessageSink& messages) {
    GameFolderItems game;
    game.folder = folder;
    game.scratch = MakeScratchFolder();
    const QTemporaryDir& scratch = *game.scratch;

    for (const BuiltInLists::BuiltInList& list : BuiltInLists::Lists())
        game.lists.SetRows(list.name, list.rows);
    if (const auto perk = ScratchCache(folder, scratch, "perk", messages)) {
        const QStringList perks = Decoded(GameTextLists::Perks(*perk));
        for (const char* list : {"ComboBox_Perk", "ComboBox_Armor_Perk", "ComboBox_WD_effect"})
            game.lists.SetRows(list, perks);
    }
    if (const auto misc = ScratchCache(folder, scratch, "pro_misc", messages))
        game.lists.SetRows("ComboBoxFiringFrame", Decoded(GameTextLists::FiringFrames(*misc)));
    if (const auto proto = ScratchCache(folder, scratch, "proto", messages)) {
        game.lists.SetRows("ComboBoxDmgType", Decoded(GameTextLists::DamageTypes(*proto)));
        game.lists.SetRows("ComboBox_Material_Type", Decoded(GameTextLists::Materials(*proto)));
        const QStringList calibers = Decoded(GameTextLists::Calibers(*proto));
        game.lists.SetRows("ComboBoxAmmoType", calibers);
        game.lists.SetRows("ComboBoxCaliberType", calibers);
    }
    QStringList scripts{Msg::Text(Msg::ScriptNotAssigned)};
    if (const auto list = GameFile(folder, QStringLiteral("scripts\\"), QStringLiteral("scripts.lst"), messages))
        scripts += Decoded(ListLinesOf(*list, ScriptNameLength));
    game.lists.SetRows("ComboBox_Scripts", scripts);
    if (const auto list = GameFile(folder, QStringLiteral("art\\items\\"), QStringLiteral("items.lst"), messages))
        game.lists.SetRows("ComboBoxGroundFrame", Decoded(ListLinesOf(*list, -1)));
    else
        game.lists.SetRows("ComboBoxGroundFrame", {});
    if (const auto list = GameFile(folder, QStringLiteral("art\\inven\\"), QStringLiteral("inven.lst"), messages))
        game.lists.SetRows("ComboBoxInventoryFrame", Decoded(ListLinesOf(*list, -1)));
    else
        game.lists.SetRows("ComboBoxInventoryFrame", {});

    // The item texts: a window's cache holds the newest.
    QString textCache = folder.ItemTextCache();
    if (!QFileInfo::exists(textCache))
        textCache = ScratchCache(folder, scratch, "pro_item", messages).value_or(scratch.filePath(QStringLiteral("none.ini")));
    const MessageTexts texts(textCache);

    const QString items = folder.Path(QStringLiteral("\\data\\proto\\items\\"));
    const auto list = GameFile(folder, QStringLiteral("proto\\items\\"), QStringLiteral("items.lst"), messages);
    const QList<QByteArray> lines = list ? ListLinesOf(*list, ListedNameLength) : QList<QByteArray>();
    const auto archived = [&folder, &messages](const QString& fileName) {
        return ReadFromGameArchives(folder, QStringLiteral("proto\\items\\"), fileName, PrototypeSizeLimit + 1, messages);
    };
    const QList<ListedFile> prototypes = ListFilesEndingIn(items, QStringLiteral(".pro"));
    ReportCaseTwins(prototypes, lines, messages);
    game.items = ReadGameItems(items, lines, prototypes, texts, archived);
    SetAmmoRows(game.lists, game.items, texts);
    return game;
}

ImportWritten WriteImport(const GameFolderItems& game, const ImportPlan& plan, MessageSink& messages) {
    QList<ItemChange> written;
    ImportWritten result;
    result.failures = WriteChangedPrototypes(game.folder.directory, game.items, plan.changes,
                                             game.folder.attributePolicy, messages, &written);
    QList<const ItemChange*> texts;
    QSet<qsizetype> complete;
    for (const ItemChange& change : written) {
        if (change.name || change.description)
            texts.append(&change);
        else
            complete.insert(change.item);
    }
    const auto done = [&](const QSet<qsizetype>& items) {
        for (qsizetype change = 0; change < plan.changes.size(); ++change)
            if (items.contains(plan.changes[change].item))
                result.changes.append(change);
    };
    if (texts.isEmpty()) {
        done(complete);
        return result;
    }
    try {
        const QString message = game.folder.ItemTextMessage();
        if (!QFileInfo::exists(message)) {
            QDir().mkpath(QFileInfo(message).path());
            ExtractFromGameArchives(game.folder, game.folder.directory + QStringLiteral("\\data\\"),
                                    game.folder.ArchivedTextFolder(), QStringLiteral("pro_item.msg"), messages);
        }
        const QString cache = game.scratch->filePath(QStringLiteral("import.ini"));
        BuildMessageCache(message, cache);
        for (const ItemChange* change : texts)
            SaveItemTexts(cache, game.items[change->item].item.MessageNumber(), change->name, change->description);
        FlushMessageCache(cache, message);
        for (const ItemChange* change : texts)
            complete.insert(change->item);
    } catch (const QuillonError& error) {
        for (const ItemChange* change : texts)
            result.failures.append(QStringLiteral("%1: %2").arg(game.items[change->item].fileName, error.Text()));
    }
    done(complete);
    return result;
}
