#include "platform/FolderListing.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <numeric>
#include <system_error>
#include <thread>
#include <vector>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

QList<ListedFile> ListFilesEndingIn(const QString& folder, const QString& suffix, ListingDetail detail) {
    QList<ListedFile> files;
    const QDir dir(folder);
#ifdef Q_OS_UNIX
    // Each file is looked at relative to the open folder, which spares the kernel walking the
    // whole path again ten thousand times.
    DIR* stream = ::opendir(QFile::encodeName(folder).constData());
    if (!stream)
        return files;
    const int folderFd = ::dirfd(stream);
    while (const dirent* entry = ::readdir(stream)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name.startsWith(QLatin1Char('.')) || !name.endsWith(suffix, Qt::CaseInsensitive))
            continue;
        if (detail == ListingDetail::NamesOnly && entry->d_type == DT_REG) {
            files.append({name, dir.filePath(name), -1, -1, false});
            continue;
        }
        // Followed: a link to a file (mod managers deploy that way) is listed as the file it
        // leads to; a link to a folder and a dangling link are not.
        struct stat info {};
        if (::fstatat(folderFd, entry->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode))
            continue;
        files.append(
            {name, dir.filePath(name), qint64(info.st_size), int(info.st_mode & 07777), entry->d_type != DT_REG});
    }
    ::closedir(stream);
    std::sort(files.begin(), files.end(), [](const ListedFile& a, const ListedFile& b) { return a.name < b.name; });
#else
    Q_UNUSED(detail);
    const QFileInfoList found = dir.entryInfoList({QLatin1Char('*') + suffix}, QDir::Files, QDir::Name);
    for (const QFileInfo& file : found)
        files.append({file.fileName(), file.filePath(), file.size(), -1, false});
#endif
    return files;
}

namespace {

// Opening a file costs the kernel far more than reading a prototype: thousands of them are
// opened from a few threads at once, each its own share of the names (more threads than a few
// only contend in the kernel).
constexpr qsizetype FilesPerThread = 1024;
constexpr qsizetype MostThreads = 4;

// The cores this process may run on (a machine's share, a container's), not the machine's.
qsizetype Cores() { return std::max(1, QThread::idealThreadCount()); }

qsizetype ThreadsFor(qsizetype files) {
    return std::clamp<qsizetype>(files / FilesPerThread, 1, std::min(MostThreads, Cores()));
}

#ifdef Q_OS_UNIX
// The first bytes of the file `name` of the open folder, into `buffer`; empty when unread.
QByteArray ReadHead(int folderFd, const char* name, QByteArray& buffer) {
    const int fd = ::openat(folderFd, name, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    const ssize_t got = ::pread(fd, buffer.data(), size_t(buffer.size()), 0);
    ::close(fd);
    return got > 0 ? QByteArray(buffer.constData(), qsizetype(got)) : QByteArray();
}
#endif

} // namespace

QList<QByteArray> ReadFileHeads(const QString& folder, const QStringList& names, int count) {
    QList<QByteArray> heads(names.size());
#ifdef Q_OS_UNIX
    const int folderFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return heads;
    QByteArray* const out = heads.data(); // detached once, before the threads share it
    const auto readRange = [&](qsizetype from, qsizetype to) {
        QByteArray buffer(count, '\0'); // one buffer for every read; each head keeps only the bytes it got
        for (qsizetype k = from; k < to; ++k)
            out[k] = ReadHead(folderFd, QFile::encodeName(names[k]).constData(), buffer);
    };
    const qsizetype threads = ThreadsFor(names.size());
    std::vector<std::jthread> workers; // joined when they go out of scope
    for (qsizetype t = 1; t < threads; ++t) {
        const qsizetype from = names.size() * t / threads;
        const qsizetype to = names.size() * (t + 1) / threads;
        try {
            workers.emplace_back(readRange, from, to);
        } catch (const std::system_error&) {
            readRange(from, to); // no thread to be had: this one reads that share too
        }
    }
    readRange(0, names.size() / threads);
    workers.clear();
    ::close(folderFd);
#else
    const QDir dir(folder);
    for (qsizetype k = 0; k < names.size(); ++k) {
        QFile file(dir.filePath(names[k]));
        if (file.open(QIODevice::ReadOnly))
            heads[k] = file.read(count);
    }
#endif
    return heads;
}

FilesWithHeads ListAndReadHeads(const QString& folder, const QString& suffix, int count) {
    FilesWithHeads found;
#ifdef Q_OS_UNIX
    DIR* stream = ::opendir(QFile::encodeName(folder).constData());
    if (!stream)
        return found;
    const int folderFd = ::dirfd(stream);
    const QByteArray wanted = QFile::encodeName(suffix).toLower();

    // The names go out in batches as the listing finds them; the readers take a batch at a time.
    constexpr std::size_t BatchSize = 256;
    struct Batch {
        std::vector<QByteArray> names;
        std::vector<QByteArray> heads;
    };
    std::deque<Batch> batches; // grown under the lock; a batch taken stays where it is
    std::size_t next = 0;      // the first batch no reader took
    bool listed = false;
    std::mutex lock;
    std::condition_variable more;
    const auto readBatches = [&] {
        QByteArray buffer(count, '\0');
        for (;;) {
            Batch* batch = nullptr;
            {
                std::unique_lock held(lock);
                more.wait(held, [&] { return next < batches.size() || listed; });
                if (next == batches.size())
                    return;
                batch = &batches[next++];
            }
            batch->heads.reserve(batch->names.size());
            for (const QByteArray& name : batch->names)
                batch->heads.push_back(ReadHead(folderFd, name.constData(), buffer));
        }
    };
    const auto endListing = [&] {
        {
            const std::lock_guard held(lock);
            listed = true;
        }
        more.notify_all();
    };
    // A reader more for every half FilesPerThread names listed, the listing's thread the last.
    const qsizetype mostReaders = std::min(MostThreads, Cores()) - 1;
    std::vector<std::jthread> readers;
    // Said however the listing ends, before the readers are joined, so that none waits for ever.
    const std::unique_ptr<void, std::function<void(void*)>> ending(&found, [&](void*) { endListing(); });
    std::vector<QByteArray> pending;
    std::size_t names = 0;
    const auto hand = [&] {
        {
            const std::lock_guard held(lock);
            batches.push_back({std::move(pending), {}});
        }
        pending = {};
        more.notify_one();
        if (qsizetype(readers.size()) < std::min(mostReaders, qsizetype(names) / (FilesPerThread / 2))) {
            try {
                readers.emplace_back(readBatches);
            } catch (const std::system_error&) {
                // no thread to be had: this one reads them once the listing ends
            }
        }
    };
    while (const dirent* entry = ::readdir(stream)) {
        const QByteArrayView name(entry->d_name);
        if (name.startsWith('.') || name.size() < wanted.size() ||
            qstrnicmp(name.data() + name.size() - wanted.size(), wanted.constData(), size_t(wanted.size())) != 0)
            continue;
        // Followed: a link to a file is listed as the file it leads to; a link to a folder and a
        // dangling link are not.
        struct stat info {};
        if (entry->d_type != DT_REG && (::fstatat(folderFd, entry->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode)))
            continue;
        pending.emplace_back(name.toByteArray());
        if (++names % BatchSize == 0)
            hand();
    }
    if (!pending.empty())
        hand();
    endListing();
    readBatches(); // the listing's thread reads what is left
    readers.clear();
    ::closedir(stream);

    // Name order, as ListFilesEndingIn gives it.
    const QDir dir(folder);
    QList<ListedFile> files;
    QList<QByteArray> heads;
    files.reserve(qsizetype(names));
    heads.reserve(qsizetype(names));
    for (Batch& batch : batches)
        for (std::size_t k = 0; k < batch.names.size(); ++k) {
            const QString decoded = QFile::decodeName(batch.names[k]);
            files.append({decoded, dir.filePath(decoded), -1, -1, false});
            heads.append(std::move(batch.heads[k]));
        }
    std::vector<qsizetype> order(std::size_t(files.size()));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return files[a].name < files[b].name; });
    found.files.reserve(files.size());
    found.heads.reserve(heads.size());
    for (const qsizetype k : order) {
        found.files.append(std::move(files[k]));
        found.heads.append(std::move(heads[k]));
    }
#else
    found.files = ListFilesEndingIn(folder, suffix, ListingDetail::NamesOnly);
    QStringList names;
    for (const ListedFile& file : found.files)
        names.append(file.name);
    found.heads = ReadFileHeads(folder, names, count);
#endif
    return found;
}

// Keeps pointers to the elements of `files`, so that list must outlive this object and stay
// unchanged.
FilesByName::FilesByName(const QList<ListedFile>& files) {
    m_byFolded.reserve(files.size());
    for (const ListedFile& file : files) {
        QList<const ListedFile*>& named = m_byFolded[file.name.toLower()];
        m_twins = m_twins || !named.isEmpty();
        named.append(&file);
    }
}

const ListedFile* FilesByName::Find(const QString& name) const {
    const auto it = m_byFolded.constFind(name.toLower());
    if (it == m_byFolded.constEnd())
        return nullptr;
    for (const ListedFile* file : *it)
        if (file->name == name)
            return file;
    // A group is created only to be appended to, so it has a front.
    return it->front();
}

// With A.PRO and a.pro listed, Others("a.pro") gives A.PRO. Others("A.pro") gives a.pro, as Find
// falls back to A.PRO. An unknown name gives an empty list.
QStringList FilesByName::Others(const QString& name) const {
    const ListedFile* found = Find(name);
    QStringList others;
    if (found)
        for (const ListedFile* file : m_byFolded.value(name.toLower()))
            if (file != found)
                others.append(file->name);
    return others;
}
