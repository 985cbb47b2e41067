/*
 * Finds an art file through the load order, shrinks it to a box and keeps the result for the next
 * caller. CatalogueThumbnail gets from a prototype to an art file and hands that to
 * ThumbnailCache; ArtLines reads the list lines a caller passes along. Read errors end here as a
 * null image or an empty list. The mutex guards only the kept pictures, so locating, reading and
 * decoding run outside it.
 */
#include "game/CatalogueThumbnails.h"

#include "formats/FrmPicture.h"
#include "formats/ListFile.h"
#include "game/unpack.h"
#include "platform/Errors.h"
#include "platform/GamePath.h"
#include "platform/UiServices.h"

namespace {

// Worker threads say nothing: a damaged archive is said by the readers of the user's thread.
class Silent : public MessageSink {
public:
    void ShowMessage(const QString&) override {}
};

} // namespace

ThumbnailCache::ThumbnailCache(qint64 maxBytes) : m_images(maxBytes) {}

QImage ThumbnailCache::Thumbnail(const GameFolder& game, const ArtFile& art, QSize box) {
    if (!IsPlainFileName(art.name))
        return {};
    Silent silent;
    try {
        const auto origin = LocateGameFile(game, art.folder, art.name, silent);
        if (!origin)
            return {};
        // The box is part of the key, so one file asked for at 64x48 and at 32x32 is kept twice.
        const QString key = origin->Key(art.folder + art.name) + QStringLiteral("|%1x%2").arg(box.width()).arg(box.height());
        {
            const QMutexLocker lock(&m_mutex);
            // The cache owns this picture and a later insert may delete it, so it is copied out
            // while the lock is held.
            if (const QImage* kept = m_images.object(key))
                return *kept;
        }
        QImage picture = FrmThumbnail(ReadGameFileAt(game, *origin, LargestPictureRead), box);
        if (!picture.isNull()) {
            const QMutexLocker lock(&m_mutex);
            // Two threads that both missed may both decode; the second insert replaces the first.
            // QCache deletes at once a picture that costs more than its whole limit, so it gets a
            // copy of its own.
            m_images.insert(key, new QImage(picture), picture.sizeInBytes());
        }
        return picture;
    } catch (const QuillonError&) {
        return {}; // an entry that cannot be read shows as not found
    }
}

qint64 ThumbnailCache::BytesHeld() const {
    const QMutexLocker lock(&m_mutex);
    return m_images.totalCost();
}

QStringList ArtLines(const GameFolder& game, const ArtList& list) {
    Silent silent;
    QStringList lines;
    try {
        for (const QByteArray& line : ListLinesOf(ReadGameFile(game, list.folder, list.name, silent).value_or(QByteArray())))
            lines.append(game.codePage.Decode(line));
    } catch (const QuillonError&) {
    }
    return lines;
}

QImage CatalogueThumbnail(ThumbnailCache& cache, const GameFolder& game, ProtoKind kind, const QString& fileName,
                          QByteArray prototype, const QStringList& artList, QSize box) {
    // A read that fails or finds nothing leaves `prototype` empty, and the picture is still asked
    // for with that.
    if (prototype.isEmpty() && IsPlainFileName(fileName)) {
        Silent silent;
        try {
            const QString folder = QStringLiteral("proto\\") + QLatin1String(InfoOf(kind).folder) + QLatin1Char('\\');
            prototype = ReadGameFile(game, folder, fileName, silent).value_or(QByteArray());
        } catch (const QuillonError&) {
        }
    }
    return cache.Thumbnail(game, CataloguePictureOf(kind, prototype, artList), box);
}
