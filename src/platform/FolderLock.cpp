#include "platform/FolderLock.h"

#include "platform/AtomicWrite.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QThread>

#include <chrono>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QLockFile>
#include <memory>
#endif

namespace {

// The locks this process holds, by lock file, each with how often it is taken.
struct Held {
#ifdef Q_OS_UNIX
    int fd = -1;
#else
    std::shared_ptr<QLockFile> file;
#endif
    int count = 0;
};
QMutex HeldMutex;
QHash<QString, Held>& HeldLocks() {
    static QHash<QString, Held> locks;
    return locks;
}

[[noreturn]] void InUse(const QString& folder, const QString& lockPath) {
    QFile file(lockPath);
    QString holder = QStringLiteral("?");
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray text = file.read(64).split('\n').front().trimmed(); // the holder's number first
        if (!text.isEmpty())
            holder = QString::fromLatin1(text);
    }
    throw IoError(Msg::Text(Msg::FolderInUse).arg(QDir::toNativeSeparators(folder), holder));
}

[[noreturn]] void CannotLock(const QString& lockPath, const QString& reason) {
    throw IoError(Msg::Text(Msg::UnableToWriteBecause).arg(QDir::toNativeSeparators(lockPath), reason));
}

#ifdef Q_OS_UNIX

// Whether `fd` is still the file at `native`: a holder removes the file as it lets go, so a
// waiter may have locked a file nobody will look at again.
bool StillThere(int fd, const QByteArray& native) {
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::stat(native.constData(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

Held Take(const QString& folder, const QString& lockPath, std::chrono::milliseconds wait) {
    const QByteArray native = QFile::encodeName(lockPath);
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        const bool writable = fd >= 0;
        if (fd < 0 && errno == EACCES) { // another user's lock file: it can still be locked
            fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0 && errno == ENOENT)
                errno = EACCES; // no lock file, and none may be made: the folder refused it
        }
        if (fd < 0)
            CannotLock(lockPath, SystemReason(errno));
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            if (error == EINTR)
                continue;
            if (error != EWOULDBLOCK) {
                ::close(fd);
                CannotLock(lockPath, SystemReason(error));
            }
            if (std::chrono::steady_clock::now() >= until) {
                ::close(fd);
                InUse(folder, lockPath);
            }
            QThread::msleep(50);
        }
        if (!StillThere(fd, native)) {
            ::close(fd);
            continue;
        }
        if (writable) { // who holds it, for the message another process gives
            const QByteArray holder = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
            if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, holder.constData(), size_t(holder.size()), 0) < 0) {
            }
        }
        return {fd, 0};
    }
}

// The file goes while it is still locked, so the game folder keeps nothing of ours.
void Release(const QString& lockPath, Held& held) {
    ::unlink(QFile::encodeName(lockPath).constData());
    ::close(held.fd);
}

#else

Held Take(const QString& folder, const QString& lockPath, std::chrono::milliseconds wait) {
    auto file = std::make_shared<QLockFile>(lockPath);
    file->setStaleLockTime(0); // only a holder that is gone is stale, however long it writes
    if (file->tryLock(int(wait.count())))
        return {file, 0};
    if (file->error() == QLockFile::LockFailedError)
        InUse(folder, lockPath);
    CannotLock(lockPath, Msg::Text(Msg::LockFileNotMade));
}

void Release(const QString&, Held& held) { held.file->unlock(); }

#endif

} // namespace

FolderLock::FolderLock(const QString& folder, std::chrono::milliseconds wait) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QString base = canonical.isEmpty() ? QFileInfo(folder).absoluteFilePath() : canonical;
    m_key = QDir(base).filePath(LockFileName());
    QMutexLocker guard(&HeldMutex);
    auto it = HeldLocks().find(m_key);
    if (it == HeldLocks().end()) {
        Held held = Take(folder, m_key, wait);
        it = HeldLocks().insert(m_key, held);
    }
    ++it->count;
}

FolderLock::~FolderLock() {
    QMutexLocker guard(&HeldMutex);
    auto it = HeldLocks().find(m_key);
    if (it == HeldLocks().end())
        return;
    if (--it->count == 0) {
        Release(m_key, *it);
        HeldLocks().erase(it);
    }
}

std::unique_ptr<FolderLock> LockForReading(const QString& folder) {
    if (!QFileInfo(folder).isWritable())
        return nullptr;
    return std::make_unique<FolderLock>(folder);
}
