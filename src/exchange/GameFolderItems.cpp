#include "exchange/GameFolderItems.h"

#include "exchange/ItemSheet.h"
#include "game/AmmoTable.h"
#include "game/Catalogue.h"
#include "game/GameLists.h"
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
#include <QSet>

namespace {

// A message file converted into a cache in the scratch folder; nothing when the game lacks it.
std::optional<QString> ScratchCache(const GameFolder& game, const QTemporaryDir& scratch, const char* baseName,
                                    MessageSink& messages) {
    const QString name = QLatin1String(baseName);
    const auto bytes = ReadGameFile(game, game.ArchivedTextFolder(), name + QStringLiteral(".msg"), messages);
    if (!bytes)
        return std::nullopt;
    const QString cache = scratch.filePath(name + QStringLiteral(".ini"));
    WriteFileAtomically(cache, MessageCacheOf(*bytes));
    return cache;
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

    game.lists = BuiltInItemLists(folder.codePage);
    LoadGameLists(game.lists,
                  {[&](const char* baseName) { return ScratchCache(folder, scratch, baseName, messages); },
                   [&](const QString& archiveFolder, const QString& name) {
                       return ReadGameFile(folder, archiveFolder, name, messages);
                   }});

    // The item texts: a window's cache holds the newest.
    QString textCache = folder.ItemTextCache();
    if (!QFileInfo::exists(textCache))
        textCache = ScratchCache(folder, scratch, "pro_item", messages).value_or(scratch.filePath(QStringLiteral("none.ini")));
    const MessageTexts texts(textCache);

    ListedItems listed = ReadListedItems(folder, texts, messages);
    ReportCaseTwins(listed.prototypes, listed.lines, messages);
    game.items = std::move(listed.items);
    QList<AmmoTable::AmmoPrototype> ammo;
    for (const GameItem& item : game.items)
        if (item.IsLoaded() && item.item.bytes.size() == AmmoTable::AmmoPrototypeSize)
            ammo.append({item.fileName, item.item.MessageNumber()});
    SetAmmoList(game.lists, AmmoTable::RowsOf([&texts](int message) { return texts.Text(message); }, ammo));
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
