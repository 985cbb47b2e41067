/*
 * Draws row pictures on one worker at a time and hands them back through the event loop of the
 * thread that owns the queue. The shown and asked rows belong to that thread and need no lock; the
 * pending requests and the listing are shared under the mutex. A generation number ties each
 * request to its listing.
 */
#include "editor/ThumbnailQueue.h"

#include <QCoreApplication>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

ThumbnailQueue::ThumbnailQueue(ThumbnailCache& cache, QSize box, QObject* parent)
    : QObject(parent), m_cache(cache), m_box(box), m_shown(16 << 20) {}

ThumbnailQueue::~ThumbnailQueue() {
    {
        const QMutexLocker lock(&m_mutex);
        m_stop = true;
        m_pending.clear();
    }
    // Waits outside the lock, which the worker needs to see the stop; a drawing under way is
    // finished first.
    m_worker.waitForFinished();
}

void ThumbnailQueue::Begin(Listing listing) {
    ++m_generation;
    m_shown.clear();
    m_asked.clear();
    const QMutexLocker lock(&m_mutex);
    m_pending.clear();
    m_listing = std::move(listing);
    m_listingGeneration = m_generation;
}

std::optional<QImage> ThumbnailQueue::Picture(int row, const QString& fileName, const QByteArray& prototype) {
    if (const QImage* shown = m_shown.object(row))
        return *shown;
    if (m_asked.contains(row))
        return std::nullopt;
    m_asked.insert(row);
    const QMutexLocker lock(&m_mutex);
    m_pending.append({m_generation, row, fileName, prototype});
    // The worker clears this flag under the same lock that finds the list empty, so a request
    // added here is never left without a worker.
    if (!m_working) {
        m_working = true;
        m_worker = QtConcurrent::run([this] { Work(); });
    }
    return std::nullopt;
}

void ThumbnailQueue::Forget(int row) {
    m_shown.remove(row);
    m_asked.remove(row);
}

void ThumbnailQueue::Work() {
    for (;;) {
        Request request;
        Listing listing;
        {
            const QMutexLocker lock(&m_mutex);
            if (m_stop || m_pending.isEmpty()) {
                m_working = false;
                return;
            }
            request = m_pending.takeLast(); // the last asked: the rows on screen now
            if (request.generation != m_listingGeneration)
                continue;
            listing = m_listing;
        }
        const QImage picture = CatalogueThumbnail(m_cache, listing.game, listing.kind, request.fileName,
                                                  request.prototype, listing.artList, m_box);
        QMetaObject::invokeMethod(
            this,
            [this, request, picture] {
                // Runs in the owner's thread: a picture for an earlier listing, or for a row no
                // longer asked for, is dropped.
                if (request.generation != m_generation || !m_asked.contains(request.row))
                    return;
                // The bound is 16 << 20 = 16,777,216 bytes: pictures of 40,000 bytes fit 419
                // times. A null image costs 1 and is kept too, so its row isn't asked for at every
                // paint.
                m_shown.insert(request.row, new QImage(picture), qMax<qsizetype>(1, picture.sizeInBytes()));
                m_asked.remove(request.row);
                emit Arrived(request.row);
            },
            Qt::QueuedConnection);
    }
}

void ThumbnailQueue::WaitForAll() {
    m_worker.waitForFinished();
    QCoreApplication::sendPostedEvents(this);
}
