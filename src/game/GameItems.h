#pragma once

#include "formats/ProtoKinds.h"
#include "items/ItemPrototype.h"
#include "platform/FolderListing.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <future>
#include <memory>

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

// The loose prototypes of one kind's folder: listed (names only), matched by name whatever the
// letter case, as the catalogue does, and the head of each read with one open.
struct LooseFolder {
    explicit LooseFolder(QList<ListedFile> listed) : prototypes(std::move(listed)), byName(prototypes) {}
    LooseFolder(const LooseFolder&) = delete; // byName points into prototypes
    LooseFolder& operator=(const LooseFolder&) = delete;

    QList<ListedFile> prototypes;
    FilesByName byName;
    QList<QByteArray> heads; // the first bytes of each prototype, in their order; empty where unread

    // The head of `file`, one of prototypes.
    const QByteArray& HeadOf(const ListedFile* file) const { return heads[file - prototypes.constData()]; }
};

// The folder of kind `kind`'s loose prototypes ("<game>/data/proto/items/", a mod's own).
QString LooseKindFolder(const GameFolder& game, ProtoKind kind);

// Lists and reads the loose folder of a kind on a thread of its own (on this one when none is to
// be had), while the lists and texts are read: the folder's thousands of opens wait on the kernel.
class LooseFolderAhead {
public:
    LooseFolderAhead(const GameFolder& game, ProtoKind kind);
    ~LooseFolderAhead(); // waits for the read
    std::unique_ptr<LooseFolder> Take();

private:
    std::future<std::unique_ptr<LooseFolder>> m_read;
};

// The prototypes of kind `kind` of `listLines` (its list as ReadListLines gives it), in its order:
// a line's loose prototype from `loose`, read from the archives when the folder holds none. Reads
// nothing but the prototypes and changes nothing.
QList<GameItem> ReadGameItems(const QString& protoItemsFolder, const QList<QByteArray>& listLines,
                              const LooseFolder& loose, const MessageTexts& texts, const ArchivedPrototype& archived,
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
// `ahead`, when given, is that kind's folder read already.
ListedItems ReadListedItems(const GameFolder& game, const MessageTexts& texts, MessageSink& messages,
                            ProtoKind kind = ProtoKind::Items, LooseFolderAhead* ahead = nullptr);

// How many characters of an items.lst line name a prototype ("00000001.pro").
inline constexpr int ListedNameLength = 12;
