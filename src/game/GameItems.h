#pragma once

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
// installation keeps them all in master.dat), from the archives in memory.
struct GameItem {
    QString fileName; // the items.lst line (items keep the list's order)
    // The loose prototype: where it is, or where a save puts it. Empty for a line that is no
    // plain file name: such a line leads elsewhere, and nothing is read or written for it.
    QString path;
    bool loose = false;
    ItemPrototype item;   // empty when not loaded
    QString problem;      // why it is not loaded; empty when it is
    QByteArray name;      // message MessageNumber, in the game's code page
    QByteArray description; // message MessageNumber + 1

    bool IsLoaded() const { return problem.isEmpty(); }
    int TypeCode() const { return IsLoaded() ? item.TypeCode() : -1; }
};

// The whole prototype `fileName` as the archives hold it (patch000.dat, then master.dat), or
// empty when neither does.
using ArchivedPrototype = std::function<QByteArray(const QString& fileName)>;

// The items of `listLines` (items.lst as ReadListLines gives it), in its order. `onDisk` is
// the folder's "*.pro" listing, matched whatever the letter case, as the catalogue does; each
// loose one is read with one open. Reads nothing but the prototypes and changes nothing.
QList<GameItem> ReadGameItems(const QString& protoItemsFolder, const QList<QByteArray>& listLines,
                              const FilesByName& onDisk, const MessageTexts& texts, const ArchivedPrototype& archived);

// A game folder's items: the lines of its items.lst (loose, else from the archives), the loose
// prototypes of its items folder, and the item of each line (ReadGameItems, from the archives
// where no loose one is).
struct ListedItems {
    QList<QByteArray> lines;
    QList<ListedFile> prototypes; // names only: the items' own reads tell the rest
    QList<GameItem> items;
    bool caseTwins = false; // whether two prototypes' names differ in letter case alone
};
// Throws IoError on a list or an archive that cannot be read.
ListedItems ReadListedItems(const GameFolder& game, const MessageTexts& texts, MessageSink& messages);

// How many characters of an items.lst line name a prototype ("00000001.pro").
inline constexpr int ListedNameLength = 12;
