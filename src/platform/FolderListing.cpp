#include "platform/FolderListing.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#endif

QList<ListedFile> ListFilesEndingIn(const QString& folder, const QString& suffix) {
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
        struct stat info {};
        if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
            continue;
        files.append({name, dir.filePath(name), qint64(info.st_size)});
    }
    ::closedir(stream);
    std::sort(files.begin(), files.end(), [](const ListedFile& a, const ListedFile& b) { return a.name < b.name; });
#else
    const QFileInfoList found = dir.entryInfoList({QLatin1Char('*') + suffix}, QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& file : found)
        files.append({file.fileName(), file.filePath(), file.size()});
#endif
    return files;
}
