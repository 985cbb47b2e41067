#pragma once

#include "exchange/ItemExchange.h"
#include "game/GameFolder.h"
#include "game/GameItems.h"
#include "game/MessageCache.h"
#include "items/ItemFields.h"
#include "platform/FolderListing.h"

#include <QString>
#include <QSet>
#include <QStringList>

class MessageSink;

// A game folder's prototypes of one kind and the lists as the command line reads them, without
// a window and without writing into the folder: each game file loose, else from the archives in
// memory. The item texts come from the item-text cache of a running window when there is one
// (its texts are the newest), else from pro_item.msg; the other kinds' from their message file.
struct GameFolderItems {
    ProtoKind kind = ProtoKind::Items;
    GameFolder folder;
    QList<GameItem> items;
    ItemLists lists;

    // The prototypes a mod worked on without the game holds: the lines of its lists whose
    // prototype is the game's are none of its business. With the game, every line.
    QList<GameItem> OwnItems() const;
};

// The texts of the game's message file `<baseName>.msg` (loose, else from the archives in
// memory), or nothing when the game has none. Throws IoError as ReadGameFile does.
std::optional<MessageTexts> GameMessages(const GameFolder& game, const char* baseName, MessageSink& messages);

// Throws IoError on a file that cannot be read, or a damaged archive.
GameFolderItems ReadGameFolderItems(const GameFolder& folder, MessageSink& messages,
                                    ProtoKind kind = ProtoKind::Items);

// The lists of `kind` as ReadGameFolderItems gives them, without reading the kind's prototypes
// where its lists need none: every kind but items, whose ammunition list names the ammunition
// prototypes. For readers of a few files of a big game (conflicts).
ItemLists ReadGameListsOf(const GameFolder& folder, MessageSink& messages, ProtoKind kind);

// Says, for each items.lst line whose prototype has names beside it that differ in letter case
// alone, which one every view takes: once per chosen file, and once per `reported` set across
// calls when one is given.
void ReportCaseTwins(const QList<ListedFile>& prototypes, const QList<QByteArray>& listLines, MessageSink& messages,
                     QSet<QString>* reported = nullptr);

// Removes what killed runs of ours left behind: scratch folders, and the temporaries of
// interrupted writes beside the prototypes and the texts of the game.
void RemoveLeftoversOfKilledRuns(const GameFolder& game);
// The game's folders such temporaries are left in.
QStringList KilledRunFolders(const GameFolder& game);

// Whether a window holds the item texts of the game (its cache is there; it
// is also there after a window that did not close, until the next start writes it back).
bool ItemTextsInUse(const GameFolder& game);

// What an import wrote: the changes (indexes into the plan's) whose prototype and texts were
// all written, and a report "<file>: <reason>" for each item that was not.
struct ImportWritten {
    QList<qsizetype> changes;
    QStringList failures;
};

// Writes an import's changes: each changed prototype atomically as a loose prototype (given
// the attribute the game folder's policy asks for), then the changed texts into pro_item.msg by number
// (taken out of the archives first when it is not loose). An item that cannot be written is
// reported and the others are still written. The caller holds the game folder's FolderLock.
ImportWritten WriteImport(const GameFolderItems& game, const ImportPlan& plan, MessageSink& messages);

// What WriteImport would write, found without writing anything (--dry-run): a change a layer above
// the loose files would hide from the game is refused as WriteImport refuses it, with the same
// report in the same order, and left out of `changes`.
ImportWritten PreviewImport(const GameFolderItems& game, const ImportPlan& plan, MessageSink& messages);
