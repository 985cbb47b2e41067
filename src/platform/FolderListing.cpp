/*
 * Lists a folder's files by suffix, reads the first bytes of many files, and finds listed files by
 * name whatever the case. On Unix both the listing and the reading work through a descriptor of
 * the open folder, elsewhere through Qt. FilesByName is built over a finished listing and relies
 * on its name order to choose between names that differ in case alone.
 */
#include "platform/FolderListing.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>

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
    // Owned by the stream: closedir closes it, so it must not be closed separately.
    const int folderFd = ::dirfd(stream);
    while (const dirent* entry = ::readdir(stream)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name.startsWith(QLatin1Char('.')) || !name.endsWith(suffix, Qt::CaseInsensitive))
            continue;
        // Links, and entries whose type the file system reports as DT_UNKNOWN, go on to the look
        // below even for NamesOnly.
        if (detail == ListingDetail::NamesOnly && entry->d_type == DT_REG) {
            files.append({name, dir.filePath(name), -1, -1, false});
            continue;
        }
        // Followed: a link to a file (mod managers deploy that way) is listed as the file it
        // leads to; a link to a folder and a dangling link are not.
        struct stat info {};
        if (::fstatat(folderFd, entry->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode))
            continue;
        files.append({name, dir.filePath(name), qint64(info.st_size), int(info.st_mode & 07777),
                      entry->d_type != DT_REG});
    }
    ::closedir(stream);
    // readdir promises no order, and FilesByName takes the first of several twins. Capitals sort
    // first: "A.PRO" comes before "a.pro".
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
    QList<QByteArray> heads;
    heads.reserve(names.size());
#ifdef Q_OS_UNIX
    const int folderFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // One buffer for every read; each head keeps only the bytes it got.
    QByteArray buffer(count, '\0');
    for (const QString& name : names) {
        QByteArray head;
        const int fd = folderFd < 0 ? -1 : ::openat(folderFd, QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            // Gives 0 for an empty file and -1 on an error; both leave the head empty.
            const ssize_t got = ::pread(fd, buffer.data(), size_t(count), 0);
            if (got > 0)
                head = QByteArray(buffer.constData(), qsizetype(got));
            ::close(fd);
        }
        // Appended even when empty, so that heads[i] belongs to names[i].
        heads.append(head);
    }
    if (folderFd >= 0)
        ::close(folderFd);
#else
    const QDir dir(folder);
    for (const QString& name : names) {
        QFile file(dir.filePath(name));
        heads.append(file.open(QIODevice::ReadOnly) ? file.read(count) : QByteArray());
    }
#endif
    return heads;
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
