#pragma once

#include "game/GameFolder.h"
#include "game/ObjectArt.h"

#include <QCache>
#include <QImage>
#include <QMutex>
#include <QSize>

// The catalogue's small pictures: an FRM read through the load order and drawn by the one FRM
// reader, kept by where the game finds it (its layer, inner path and stamp), so that a picture
// shared by many prototypes or shown again is decoded once, and one replaced on disk is decoded
// anew. What is kept is bounded in bytes; the least recently used goes first. Safe for several
// threads.
class ThumbnailCache {
public:
    explicit ThumbnailCache(qint64 maxBytes = qint64(32) << 20);

    // The picture `art` names, scaled down to fit `box`; a null image where the game has none or
    // it cannot be read or drawn at all. Reads nothing when a copy with the same origin is kept.
    QImage Thumbnail(const GameFolder& game, const ArtFile& art, QSize box);
    // The bytes the kept pictures hold now.
    qint64 BytesHeld() const;

private:
    mutable QMutex m_mutex;
    QCache<QString, QImage> m_images; // cost: bytes
};

// The lines of an art list as the game loads it, decoded in the game's code page; none when no
// layer holds it or it cannot be read (the readers of the user's thread say why).
QStringList ArtLines(const GameFolder& game, const ArtList& list);
inline QStringList CatalogueArtLines(const GameFolder& game, ProtoKind kind) {
    return ArtLines(game, CatalogueArtListOf(kind));
}

// A prototype's picture for the catalogue, as CataloguePictureOf names it. `prototype` empty:
// read through the load order from the kind's proto folder by `fileName`.
QImage CatalogueThumbnail(ThumbnailCache& cache, const GameFolder& game, ProtoKind kind, const QString& fileName,
                          QByteArray prototype, const QStringList& artList, QSize box);
