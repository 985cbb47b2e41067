#pragma once

#include "game/CatalogueThumbnails.h"

#include <QCache>
#include <QFuture>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QSet>

#include <optional>

// The pictures of one catalogue's rows, drawn in a worker thread: a row's picture is asked for
// when it is first painted, the last asked drawn first (the rows on screen), and each is handed
// back to the window's thread as it comes. The window never waits for one. What the rows show
// is kept, bounded in bytes; the decoded pictures are shared in a ThumbnailCache.
class ThumbnailQueue : public QObject {
    Q_OBJECT
public:
    // What a listing's rows are drawn from.
    struct Listing {
        GameFolder game;
        ProtoKind kind = ProtoKind::Items;
        QStringList artList; // CatalogueArtListOf(kind)'s lines
    };

    // `box`: the space each picture is fitted in.
    ThumbnailQueue(ThumbnailCache& cache, QSize box, QObject* parent);
    ~ThumbnailQueue() override;

    // A new listing: what was asked or kept for the rows before is dropped.
    void Begin(Listing listing);
    // The row's picture when it has come (a null image where the game has none); else nothing,
    // and it is asked for: the prototype `fileName` whose bytes are `prototype` (empty: read
    // through the load order).
    std::optional<QImage> Picture(int row, const QString& fileName, const QByteArray& prototype);
    // The row's picture is asked for anew the next time (its prototype changed).
    void Forget(int row);
    // Waits until every picture asked for so far has come and been handed back (tests).
    void WaitForAll();

signals:
    void Arrived(int row);

private:
    struct Request {
        int generation;
        int row;
        QString fileName;
        QByteArray prototype;
    };
    void Work();

    ThumbnailCache& m_cache;
    const QSize m_box;
    QCache<int, QImage> m_shown; // by row, cost in bytes
    QSet<int> m_asked;
    int m_generation = 0;

    QMutex m_mutex; // guards what the worker shares
    QList<Request> m_pending;
    Listing m_listing;
    int m_listingGeneration = 0;
    bool m_working = false; // a worker is running, or about to
    bool m_stop = false;
    QFuture<void> m_worker;
};
