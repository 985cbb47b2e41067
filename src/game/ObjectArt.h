#pragma once

#include "formats/ProtoKinds.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class MessageSink;
struct GameFolder;

// Which picture the game draws for a prototype: its FID names an art type and a line of that
// type's art list, and the line names the FRM file in the type's art folder.

// The art folder and FID type of a kind's own pictures: scenery, walls, tiles and misc.
struct ObjectArt {
    const char* folder;
    int type;
};
std::optional<ObjectArt> ObjectArtOf(ProtoKind kind);

// The name an art list's line gives its pictures, as the game reads it: up to the first blank,
// comma or semicolon, at most 12 characters ("hmjmps,11" -> "hmjmps").
QString ArtBaseName(const QString& line);

// The art list a kind's catalogue picture is named in ("art\\inven\\", "inven.lst"): the
// inventory pictures for items, the critters' for critters, the kind's own for the others.
struct ArtList {
    QString folder;
    QString name;
};
ArtList CatalogueArtListOf(ProtoKind kind);

// The picture a prototype is shown by: an item's inventory picture, a critter's standing
// picture (the line's name + "aa.frm"), the object itself for the other kinds. `artList`: the
// lines of CatalogueArtListOf(kind). The name is empty where the game has none: no FID, one of
// another art type, a line the list lacks, or a prototype too short to hold its FID.
struct ArtFile {
    QString folder; // as the archives name it, "art\\scenery\\"
    QString name;
};
ArtFile CataloguePictureOf(ProtoKind kind, const QByteArray& prototype, const QStringList& artList);

// Far more than any real picture: a damaged or hostile file claiming more is read no further
// (a frame cut short is drawn as far as it goes).
inline constexpr qint64 LargestPictureRead = qint64(16) << 20;

// The picture `folder` + `name` ("art\\inven\\", "knife.frm") as the game loads it, read in
// memory through the load order, at most LargestPictureRead bytes; nothing when no layer has it.
// Throws IoError as ReadGameFile does.
std::optional<QByteArray> ReadGamePicture(const GameFolder& game, const QString& folder, const QString& name,
                                          MessageSink& messages);
