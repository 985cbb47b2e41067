#pragma once

#include "game/AmmoTable.h"
#include "formats/ProtoKinds.h"
#include "game/MessageCache.h"
#include "items/ItemLists.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The one loader of the item lists' rows, for the window and the command line alike; only where
// the files come from differs. The window reads the game folder's own files and builds its
// message caches beside the texts; the command line takes each file loose, else from the
// archives and reads the messages in memory.
struct GameListSources {
    // The texts of the game's message file `<baseName>.msg`, or nothing when the game has no
    // such file.
    std::function<std::optional<MessageTexts>(const char* baseName)> messages;
    // A game file's bytes by its folder under data, as the archives name it ("art\\items\\"),
    // and its name; nothing when the game has no such file.
    std::function<std::optional<QByteArray>(const QString& folder, const QString& name)> file;
};

// Every list with its built-in rows (BuiltInLists.h), the game's texts decoded with `codePage`.
ItemLists BuiltInItemLists(const GameCodePage& codePage);

// Sets the rows of the lists the game's files fill: the scripts, the perks, the firing frames,
// the damage types, the materials, the calibers, the AI packets, the body and kill types, the
// two picture lists, each decoded with
// the lists' code page. A list whose file the game lacks keeps its rows. Returns the names of
// the lists it set. Throws IoError on a file that cannot be read.
QList<QByteArray> LoadGameLists(ItemLists& lists, const GameListSources& sources);

// Sets the rows of the lists only the pages of `kind` show (KindLists.h): its art list as the
// game loads it (a critter's from art\critters\critters.lst, a scenery's from
// art\scenery\scenery.lst ...), a critter's heads (art\heads\heads.lst), the scenery's maps
// (data\maps.txt). Lines are kept as they are, as the item pictures' are; a file the game
// lacks leaves that list with its built-in rows. Items have none. Throws IoError as
// LoadGameLists does.
void LoadKindLists(ItemLists& lists, ProtoKind kind, const GameListSources& sources);

// The "Def. ammo" list's rows and the ammunition mapping behind them.
void SetAmmoList(ItemLists& lists, const AmmoTable::Rows& rows);
