#include "platform/FolderListing.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>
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

QList<QByteArray> ReadFileHeads(const QString& folder, const QStringList& names, int count) {
    QList<QByteArray> heads(names.size());
#ifdef Q_OS_UNIX
    const int folderFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return heads;
    QByteArray* const out = heads.data(); // detached once, before the threads share it
    const auto readRange = [&](qsizetype from, qsizetype to) {
        // One buffer for every read; each head keeps only the bytes it got.
        QByteArray buffer(count, '\0');
        for (qsizetype k = from; k < to; ++k) {
            const int fd = ::openat(folderFd, QFile::encodeName(names[k]).constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                continue;
            const ssize_t got = ::pread(fd, buffer.data(), size_t(count), 0);
            if (got > 0)
                out[k] = QByteArray(buffer.constData(), qsizetype(got));
            ::close(fd);
        }
    };
    // Opening a file costs the kernel far more than reading a prototype: thousands of them are
    // opened from a few threads at once, each its own share of the names (more threads than a
    // few only contend in the kernel).
    constexpr qsizetype FilesPerThread = 1024;
    constexpr qsizetype MostThreads = 4;
    const qsizetype threads =
        std::clamp<qsizetype>(names.size() / FilesPerThread, 1,
                              std::min(MostThreads, qsizetype(std::max(1u, std::thread::hardware_concurrency()))));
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
    return it->front();
}

QStringList FilesByName::Others(const QString& name) const {
    const ListedFile* found = Find(name);
    QStringList others;
    if (found)
        for (const ListedFile* file : m_byFolded.value(name.toLower()))
            if (file != found)
                others.append(file->name);
    return others;
}
