/*
 * Reads a game folder's prototypes of one kind with their value lists and texts, and carries an
 * import plan into that folder or rehearses it. ReadGameFolderItems builds the GameFolderItems the
 * import functions work on; a change refers to its item by position in `items`, so a plan belongs
 * with the very object it was made from. WriteImport and PreviewImport differ in how a change
 * passes or is refused, and both leave the final accounting to Completed, which counts a change
 * once its prototype and its texts have gone through.
 */
#include "exchange/GameFolderItems.h"

#include "exchange/ItemSheet.h"
#include "game/AmmoTable.h"
#include "game/Catalogue.h"
#include "game/GameLists.h"
#include "game/LayerWrite.h"
#include "game/MessageCache.h"
#include "game/unpack.h"
#include "platform/Errors.h"
#include "platform/GamePath.h"
#include "platform/FolderListing.h"
#include "platform/Messages.h"
#include "platform/ScratchFolder.h"
#include "platform/UiServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

std::optional<MessageTexts> GameMessages(const GameFolder& game, const char* baseName, MessageSink& messages) {
    const auto bytes =
        ReadGameFile(game, game.ArchivedTextFolder(), QLatin1String(baseName) + QStringLiteral(".msg"), messages);
    // Nothing at all, not empty texts: the caller can tell a missing file from an empty one and
    // choose its own fallback.
    if (!bytes)
        return std::nullopt;
    return MessageTexts::OfMessageFile(*bytes);
}

void ReportCaseTwins(const QList<ListedFile>& prototypes, const QList<QByteArray>& listLines, MessageSink& messages,
                     QSet<QString>* reported) {
    const FilesByName byName(prototypes);
    QSet<QString> once;
    // Without a set from the caller, the local one still keeps two list lines that lead to the
    // same file from being reported twice.
    if (!reported)
        reported = &once;
    for (const QByteArray& line : listLines) {
        const QString name = QString::fromLatin1(line);
        const QStringList others = byName.Others(name);
        const ListedFile* chosen = byName.Find(name);
        // The order of the tests matters: `chosen` is dereferenced only after `others` has proved
        // non-empty, which is relied on to mean that Find gave a file. Keys are lower-cased, so
        // the spelling in the list makes no difference.
        if (others.isEmpty() || reported->contains(chosen->name.toLower()))
            continue;
        reported->insert(chosen->name.toLower());
        messages.ShowMessage(Msg::Text(Msg::CaseTwins).arg(chosen->name, others.join(QStringLiteral(", "))));
    }
}

QStringList KilledRunFolders(const GameFolder& game) {
    QStringList folders{game.Path(game.TextPath(QString()))};
    for (const ProtoKindInfo& kind : ProtoKinds)
        folders.append(LooseKindFolder(game, kind.kind));
    if (game.HasGame())
        folders.append(GamePath(game.directory, QStringLiteral("\\mods"))); // where packs are written
    return folders;
}

void RemoveLeftoversOfKilledRuns(const GameFolder& game) { RemoveLeftovers(KilledRunFolders(game)); }

bool ItemTextsInUse(const GameFolder& game) {
    return QFileInfo::exists(game.ItemTextCache()) || QFileInfo::exists(game.OldItemTextCache());
}

// Order is kept, but without the game the skipped lines shift the positions, so an index into this
// result must not be used where a change's index into `items` is expected.
QList<GameItem> GameFolderItems::OwnItems() const {
    if (folder.HasGame())
        return items;
    QList<GameItem> own;
    for (const GameItem& item : items)
        if (!item.nowhere)
            own.append(item);
    return own;
}

namespace {

// The lists' files as the game loads them, through the load order.
GameListSources SourcesOf(const GameFolder& folder, MessageSink& messages) {
    // Both readers capture `folder` and `messages` by reference, so the returned sources must not
    // outlive either of them.
    return {[&folder, &messages](const char* baseName) { return GameMessages(folder, baseName, messages); },
            [&folder, &messages](const QString& archiveFolder, const QString& name) {
                return ReadGameFile(folder, archiveFolder, name, messages);
            }};
}

} // namespace

GameFolderItems ReadGameFolderItems(const GameFolder& folder, MessageSink& messages, ProtoKind kind) {
    GameFolderItems game;
    game.kind = kind;
    game.folder = folder;
    // Has to exist before the first read and stay alive until ReadListedItems, which takes a
    // pointer to it.
    LooseFolderAhead loose(folder, kind); // while the lists and texts are read

    // This assigns the whole ItemLists, so it comes first: run after the loaders, it would discard
    // the rows they read.
    game.lists = BuiltInItemLists(folder.codePage);
    const GameListSources sources = SourcesOf(folder, messages);
    LoadGameLists(game.lists, sources);
    LoadKindLists(game.lists, kind, sources);

    // The item texts: a window's cache holds the newest.
    const QString textCache = folder.ItemTextCache();
    // Only items consult the cache. Otherwise the message file is read, and where the game has
    // none, texts made from no bytes stand in, so that the reading goes on.
    const MessageTexts texts = kind == ProtoKind::Items && QFileInfo::exists(textCache)
                                   ? MessageTexts(textCache)
                                   : GameMessages(folder, InfoOf(kind).messageFile, messages)
                                         .value_or(MessageTexts::OfMessageFile({}));

    // Names and descriptions are read and written in their message file's code page.
    game.lists.codePage = texts.CodePage(folder.codePage);
    ListedItems listed = ReadListedItems(folder, texts, messages, kind, &loose);
    if (listed.caseTwins)
        ReportCaseTwins(listed.prototypes, listed.lines, messages);
    game.items = std::move(listed.items);
    if (kind != ProtoKind::Items)
        return game;
    QList<AmmoTable::AmmoPrototype> ammo;
    // Ammunition is recognised by the byte size of its prototype, so the item has to be loaded
    // before its bytes are measured.
    for (const GameItem& item : game.items)
        if (item.IsLoaded() && item.item.bytes.size() == AmmoTable::AmmoPrototypeSize)
            ammo.append({item.fileName, item.item.MessageNumber()});
    // The row names are looked up in the same `texts` as the items, so a running window's newest
    // names show up in the ammunition list too.
    SetAmmoList(game.lists, AmmoTable::RowsOf([&texts](int message) { return texts.Text(message); }, ammo));
    return game;
}

ItemLists ReadGameListsOf(const GameFolder& folder, MessageSink& messages, ProtoKind kind) {
    // The ammunition list is made from loaded prototypes, so items take the full read and
    // everything but the lists is dropped.
    if (kind == ProtoKind::Items)
        return ReadGameFolderItems(folder, messages, kind).lists;
    ItemLists lists = BuiltInItemLists(folder.codePage);
    const GameListSources sources = SourcesOf(folder, messages);
    LoadGameLists(lists, sources);
    LoadKindLists(lists, kind, sources);
    // The message file is read here for its code page alone, with the folder's own code page
    // passed along as in the full read.
    lists.codePage = GameMessages(folder, InfoOf(kind).messageFile, messages)
                         .value_or(MessageTexts::OfMessageFile({}))
                         .CodePage(folder.codePage);
    return lists;
}

namespace {

// The plan's changes, by index, whose items were written whole.
QList<qsizetype> ChangesOfItems(const ImportPlan& plan, const QSet<qsizetype>& items) {
    QList<qsizetype> changes;
    // Turns item positions back into plan positions, in plan order: with changes for items 4, 7
    // and 9 and a set of 4 and 9, the result is 0 and 2.
    for (qsizetype change = 0; change < plan.changes.size(); ++change)
        if (items.contains(plan.changes[change].item))
            changes.append(change);
    return changes;
}

QString Refused(const GameFolderItems& game, const ItemChange& change, const QString& reason) {
    return QStringLiteral("%1: %2").arg(game.items[change.item].fileName, reason);
}

} // namespace

namespace {

// What an import reports once the prototypes of `passed` went through (the others are named in
// `failures`): their texts go through `texts` in one step, and a change counts once both did.
ImportWritten Completed(const GameFolderItems& game, const ImportPlan& plan, const QList<ItemChange>& passed,
                        QStringList failures, const std::function<void(const QList<const ItemChange*>&)>& texts) {
    // `withTexts` holds pointers into `passed`, which stays untouched until the end. `failures`
    // arrives with the prototype refusals, and text refusals are appended after them.
    ImportWritten result;
    result.failures = std::move(failures);
    QList<const ItemChange*> withTexts;
    QSet<qsizetype> complete;
    for (const ItemChange& change : passed) {
        // A change with neither name nor description has nothing left to do once its prototype has
        // passed, so a failure of the texts cannot take it back.
        if (change.name || change.description)
            withTexts.append(&change);
        else
            complete.insert(change.item);
    }
    if (!withTexts.isEmpty()) {
        // The texts succeed or fail as one: a QuillonError reports each change that has texts and
        // leaves it out of the result, even though its prototype has already passed. Other
        // exceptions go on to the caller.
        try {
            texts(withTexts);
            for (const ItemChange* change : withTexts)
                complete.insert(change->item);
        } catch (const QuillonError& error) {
            for (const ItemChange* change : withTexts)
                result.failures.append(Refused(game, *change, error.Text()));
        }
    }
    result.changes = ChangesOfItems(plan, complete);
    return result;
}

} // namespace

ImportWritten WriteImport(const GameFolderItems& game, const ImportPlan& plan, MessageSink& messages) {
    QList<ItemChange> written;
    // `written` receives the changes that got through, and only their texts are written
    // afterwards; an item whose prototype was refused keeps its old texts.
    QStringList failures = WriteChangedPrototypes(game.folder, game.items, plan.changes, messages, &written);
    return Completed(game, plan, written, std::move(failures), [&](const QList<const ItemChange*>& texts) {
        WriteKindMessageTexts(game.folder, game.kind, game.items, texts, messages);
    });
}

ImportWritten PreviewImport(const GameFolderItems& game, const ImportPlan& plan, MessageSink& messages) {
    // The real run's refusals, nothing written.
    const QString prototypes = QStringLiteral("proto\\") + QLatin1String(InfoOf(game.kind).folder) + QLatin1Char('\\');
    QList<ItemChange> passed;
    QStringList failures;
    for (const ItemChange& change : plan.changes) {
        try {
            // A change of texts alone touches no prototype, so it passes here and is tested with
            // the message file below.
            if (change.prototypeChanged)
                RefuseHiddenWrite(game.folder, prototypes, game.items[change.item].fileName, messages);
            passed.append(change);
        } catch (const QuillonError& error) {
            failures.append(Refused(game, change, error.Text()));
        }
    }
    // The list of changes is ignored because all their texts go into one message file: a single
    // check answers for them all. Completed calls this only when some change has texts.
    return Completed(game, plan, passed, std::move(failures), [&](const QList<const ItemChange*>&) {
        RefuseHiddenWrite(game.folder, game.folder.ArchivedTextFolder(),
                          QLatin1String(InfoOf(game.kind).messageFile) + QStringLiteral(".msg"), messages);
    });
}
