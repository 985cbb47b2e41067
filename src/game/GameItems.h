#pragma once

#include "formats/ProtoKinds.h"
#include "items/ItemPrototype.h"
#include "platform/FolderListing.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class MessageSink;
class MessageTexts;
struct GameFolder;

// Every item of the game at once, for the item table, export and import: one per line of the
// prototypes' items.lst, read whole from its loose prototype or, when there is none (a fresh
// installation keeps them all in master.dat), from the load order below it in memory.
struct GameItem {
    ProtoKind kind = ProtoKind::Items;
    QString fileName; // the items.lst line (items keep the list's order)
    // The loose prototype: where it is, or where a save puts it. Empty for a line that is no
    // plain file name: such a line leads elsewhere, and nothing is read or written for it.
    QString path;
    bool loose = false;
    QString layer;        // the load order's layer its copy comes from ("data", "master.dat" ...)
    ItemPrototype item;   // empty when not loaded
    QString problem;      // why it is not loaded; empty when it is
    bool nowhere = false; // no layer holds its prototype
    QByteArray name;      // message MessageNumber, in the game's code page
    QByteArray description; // message MessageNumber + 1

    bool IsLoaded() const { return problem.isEmpty(); }
    // The item type, or the subtype within the kind (KindFields.h); -1 when not loaded.
    int TypeCode() const;
};

// The whole prototype `fileName` as the load order gives it below the loose files (mods, patch
// archives, master.dat) and the name of its layer, or empty bytes when no layer holds it.
struct ArchivedPrototypeCopy {
    QByteArray bytes;
    QString layer;
};
using ArchivedPrototype = std::function<ArchivedPrototypeCopy(const QString& fileName)>;

// The prototypes of kind `kind` of `listLines` (its list as ReadListLines gives it), in its order. `onDisk` is
// the folder's "*.pro" listing, matched whatever the letter case, as the catalogue does; each
// loose one is read with one open. Reads nothing but the prototypes and changes nothing.
QList<GameItem> ReadGameItems(const QString& protoItemsFolder, const QList<QByteArray>& listLines,
                              const FilesByName& onDisk, const MessageTexts& texts, const ArchivedPrototype& archived,
                              ProtoKind kind = ProtoKind::Items);

// A game folder's prototypes of one kind: the lines of its list (items.lst, critters.lst ...;
// loose, else from the archives), the loose prototypes of its folder, and the prototype of each
// line (ReadGameItems, from the archives where no loose one is).
struct ListedItems {
    QList<QByteArray> lines;
    QList<ListedFile> prototypes; // names only: the items' own reads tell the rest
    QList<GameItem> items;
    bool caseTwins = false; // whether two prototypes' names differ in letter case alone
};
// Throws IoError on a list or an archive that cannot be read.
ListedItems ReadListedItems(const GameFolder& game, const MessageTexts& texts, MessageSink& messages,
                            ProtoKind kind = ProtoKind::Items);

// How many characters of an items.lst line name a prototype ("00000001.pro").
inline constexpr int ListedNameLength = 12;
