/*
 * Replaces whole files by writing a temporary in the same folder and, on Unix, renaming it over
 * the final path, so a reader there finds the old content or the new. WriteFileAtomically first
 * settles what a link at the path means, then checks that the old file may be replaced, then
 * writes, syncs and renames. AtomicFileWriter spreads the same work over several calls and holds
 * its temporary open between them. Temporary names carry a tag of the writing process, by which
 * RemoveStaleTemporaries tells leftovers from writes still going on.
 */
#include "platform/AtomicWrite.h"

#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/RunningProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Prefix and suffix both build the names and recognise leftovers: after a change to either,
// RemoveStaleTemporaries no longer finds temporaries made under the old ones.
const QString TemporaryPrefix = QStringLiteral(".quillon-");
const QString TemporarySuffix = QStringLiteral(".tmp");

[[noreturn]] void Fail(const QString& path, const QString& reason) {
    throw IoError(Msg::Text(Msg::UnableToWriteBecause).arg(QDir::toNativeSeparators(path), reason));
}

// The slash is part of the comparison so that a sibling with a longer name does not count: for the
// folder /game/data, /game/data/a.txt is inside and /game/database is not.
bool IsInside(const QString& path, const QString& folder) {
    return path == folder || path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

// Where the bytes go, and whether a link at `path` is replaced rather than followed.
struct Target {
    QString file;
    QString replacedLink;
};

Target TargetOf(const QString& path, const QString& within) {
    const QFileInfo info(path);
    if (!info.isSymbolicLink())
        return {path, {}};
    QString target = info.canonicalFilePath();
    if (target.isEmpty()) // a link to nothing yet: the file it names is created
        target = info.symLinkTarget();
    if (within.isEmpty())
        return {target, {}};
    // Empty for a folder that does not exist; the link is then handled as one that leads outside,
    // and is replaced.
    const QString folder = QFileInfo(within).canonicalFilePath();
    if (!folder.isEmpty() && IsInside(target, folder))
        return {target, {}};
    return {path, target};
}

// The random part keeps apart the writes of one process, which share its tag. A clash is still
// possible, so callers create the file exclusively and try again with a new name.
QString TemporaryName() {
    // The array ends in a zero byte, hence the size less one; bounded() excludes its limit, so the
    // index runs from 0 to 35.
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString random;
    for (int i = 0; i < 6; ++i)
        random += QLatin1Char(Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))]);
    return ProcessTag(TemporaryPrefix) + random + TemporarySuffix;
}

#ifdef Q_OS_UNIX

[[noreturn]] void FailWith(const QString& path, int error) { Fail(path, SystemReason(error)); }

// The file, or a link to be replaced, as it stands: mode and owner for the new file.
struct Existing {
    bool exists = false;
    struct stat info {};
};

// A rename needs write permission on the folder, not on the file, so a read-only file would be
// replaced without a word. This check refuses it, as writing into it directly would.
Existing CheckReplaceable(const QString& file, bool isLink, bool ownerWriteBack) {
    Existing old;
    const QByteArray native = QFile::encodeName(file);
    if (isLink)
        return old; // the link itself goes; what it leads to is not ours
    if (::stat(native.constData(), &old.info) != 0) {
        // No file yet is no error: `exists` stays false, and the new file keeps the mode it is
        // created with.
        if (errno != ENOENT)
            FailWith(file, errno);
        return old;
    }
    old.exists = true;
    if (S_ISDIR(old.info.st_mode))
        FailWith(file, EISDIR);
    if (ownerWriteBack) // the new file is writable by its owner; the caller's policy follows
        old.info.st_mode |= S_IWUSR;
    if (::access(native.constData(), W_OK) == 0)
        return old;
    const int refused = errno;
    // Read-only by our own attribute policy alone: its owner may take write permission back.
    if (ownerWriteBack && refused == EACCES && old.info.st_uid == ::geteuid())
        return old;
    FailWith(file, refused);
}

// Makes the renames in `folder` last; a file system that cannot sync a folder has already made
// them last.
void SyncFolder(const QString& folder) {
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        if (::fsync(dir) != 0) {
        }
        ::close(dir);
    }
}

void Replace(const QString& file, const QByteArray& data, const Existing& old, const QString& shownPath,
             FolderSyncs* folderSyncs) {
    // The temporary has to be beside the file, since a rename cannot cross file systems.
    const QString folder = QFileInfo(file).absolutePath();
    QByteArray temporary;
    int fd = -1;
    // Only a name already taken is worth another try, up to 101 in all; any other error ends the
    // write at once.
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = QFile::encodeName(QDir(folder).filePath(TemporaryName()));
        // O_EXCL makes the call fail rather than open a file another writer made. The mode, less
        // the umask, is final for a new file; over an old one it is replaced below.
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt == 100))
            FailWith(shownPath, errno);
    }
    // The error comes by value, so that the close and the unlink, which may set errno, cannot
    // change the reason shown.
    const auto abandon = [&](int error) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.constData());
        FailWith(shownPath, error);
    };
    if (const int error = WriteWhole(fd, data))
        abandon(error);
    if (old.exists) {
        // Root keeps the file its owner's; for anyone else the file is theirs already.
        if (::geteuid() == 0 && ::fchown(fd, old.info.st_uid, old.info.st_gid) != 0) {
        }
        // Done after the change of owner, which can clear the set-user-ID and set-group-ID bits.
        // The mask drops the file type: 0100644 becomes 0644.
        if (::fchmod(fd, old.info.st_mode & 07777) != 0)
            abandon(errno);
    }
    // The bytes must be on disk before the rename, or a power cut could leave the final name on a
    // file without its content.
    if (::fsync(fd) != 0)
        abandon(errno);
    const int closed = ::close(fd);
    // Cleared before the result is looked at, so that abandon() does not close the same number
    // twice; it may already belong to another file.
    fd = -1;
    if (closed != 0)
        abandon(errno);
    if (::rename(temporary.constData(), QFile::encodeName(file).constData()) != 0)
        abandon(errno);
    // The rename itself lasts once the folder is synced.
    if (folderSyncs)
        folderSyncs->Add(folder);
    else
        SyncFolder(folder);
}

#else

void Replace(const QString& file, const QByteArray& data, const QString& shownPath) {
    QSaveFile out(file);
    // With the fallback, a folder that takes no temporary would have the old file overwritten in
    // place.
    out.setDirectWriteFallback(false);
    // Unbuffered: a buffered write that fails on a full disk can still be committed empty.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || out.write(data) != data.size() || !out.commit())
        Fail(shownPath, out.errorString());
}

#endif

} // namespace

AtomicWriteResult WriteFileAtomically(const QString& path, const QByteArray& data, const AtomicWriteOptions& options) {
    const Target target = TargetOf(path, options.within);
    const QString shown = target.file == path ? path : target.file;
#ifdef Q_OS_UNIX
    Replace(target.file, data, CheckReplaceable(target.file, !target.replacedLink.isEmpty(), options.ownerWriteBack),
            shown, options.folderSyncs);
#else
    // QSaveFile refuses to open over a file that is not writable, so the permission has to come
    // back first.
    if (options.ownerWriteBack && QFileInfo(target.file).isFile())
        QFile::setPermissions(target.file, QFile::permissions(target.file) | QFile::WriteOwner);
    Replace(target.file, data, shown);
#endif
    return {target.file, target.replacedLink};
}

FolderSyncs::~FolderSyncs() { Sync(); }

// A folder is kept once: a thousand files written to one folder cost one sync.
void FolderSyncs::Add(const QString& folder) {
    if (!m_folders.contains(folder))
        m_folders.append(folder);
}

void FolderSyncs::Sync() {
#ifdef Q_OS_UNIX
    for (const QString& folder : m_folders)
        SyncFolder(folder);
#endif
    m_folders.clear();
}

AtomicFileWriter::AtomicFileWriter(const QString& path) : m_path(path), m_file(std::make_unique<QFile>()) {
    const QString folder = QFileInfo(path).absolutePath();
    for (int attempt = 0;; ++attempt) {
        m_file->setFileName(QDir(folder).filePath(TemporaryName()));
        if (m_file->open(QIODevice::NewOnly | QIODevice::Unbuffered))
            break;
        // When nothing has that name, the open failed for another reason, such as a missing
        // folder, and a new name would not help.
        if (!QFileInfo::exists(m_file->fileName()) || attempt == 100) // else a name taken: another
            Fail(path, m_file->errorString());
    }
}

AtomicFileWriter::~AtomicFileWriter() {
    // Still open means not committed: both commits close the file before they rename it.
    if (m_file->isOpen()) {
        m_file->close();
        m_file->remove();
    }
}

void AtomicFileWriter::Write(const QByteArray& data) {
#ifdef Q_OS_UNIX
    // Goes to the descriptor directly, past QFile, and continues at the descriptor's own position.
    if (const int error = WriteWhole(m_file->handle(), data))
        Fail(m_path, SystemReason(error));
#else
    if (m_file->write(data) != data.size())
        Fail(m_path, m_file->errorString());
#endif
    m_size += data.size();
}

void AtomicFileWriter::Truncate(qint64 size) {
    // The next Write must begin at the new end: after 100 bytes, Truncate(60) and a Write of 10,
    // the file and m_size are both at 70.
    if (!m_file->resize(size) || !m_file->seek(size))
        Fail(m_path, m_file->errorString());
    m_size = size;
}

void AtomicFileWriter::Commit() {
    const QString temporary = m_file->fileName();
#ifdef Q_OS_UNIX
    if (::fsync(m_file->handle()) != 0)
        Fail(m_path, SystemReason(errno));
    m_file->close();
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(m_path).constData()) != 0) {
        // Kept before the removal, which may change errno.
        const int error = errno;
        QFile::remove(temporary);
        Fail(m_path, SystemReason(error));
    }
    SyncFolder(QFileInfo(m_path).absolutePath());
#else
    m_file->flush();
    m_file->close();
    // QFile::rename does not overwrite, so an old file has to go first.
    if ((QFileInfo::exists(m_path) && !QFile::remove(m_path)) || !QFile::rename(temporary, m_path)) {
        QFile::remove(temporary);
        Fail(m_path, QFile(m_path).errorString());
    }
#endif
}

void AtomicFileWriter::CommitUnsynced(FolderSyncs& folderSyncs) {
    const QString temporary = m_file->fileName();
    m_file->close();
    try {
        MoveFileOver(temporary, m_path, folderSyncs);
    } catch (...) {
        // The file is closed by now, so the destructor would leave the temporary behind.
        QFile::remove(temporary);
        throw;
    }
}

void SyncFileSystemOf(const QString& folder) {
#ifdef Q_OS_LINUX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::syncfs(fd) != 0) {
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        Fail(folder, SystemReason(error));
    }
    ::close(fd);
#else
    Q_UNUSED(folder);
#endif
}

void MoveFileOver(const QString& from, const QString& to, FolderSyncs& folderSyncs) {
#ifdef Q_OS_UNIX
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        FailWith(to, errno);
#else
    if (QFileInfo::exists(to) && !QFile::remove(to))
        Fail(to, QFile(to).errorString());
    QFile file(from);
    if (!file.rename(to))
        Fail(to, file.errorString());
#endif
    // Reached only after a successful move, so a failed one adds no folder.
    folderSyncs.Add(QFileInfo(to).absolutePath());
}

QString SystemReason(int errorNumber) { return qt_error_string(errorNumber); }

void RemoveStaleTemporaries(const QString& folder) {
    const QDir dir(folder);
    QStringList names;
#ifdef Q_OS_UNIX
    // Names first, from the folder's listing alone: the folder may hold fifty thousand
    // prototypes, and none of them needs a look of its own.
    if (DIR* stream = ::opendir(QFile::encodeName(folder).constData())) {
        const QByteArray prefix = QFile::encodeName(TemporaryPrefix);
        const QByteArray suffix = QFile::encodeName(TemporarySuffix);
        while (const dirent* entry = ::readdir(stream)) {
            const QByteArrayView name(entry->d_name);
            // The name is tested first, so that only a matching entry costs a look at the file
            // itself.
            if (name.startsWith(prefix) && name.endsWith(suffix) &&
                QFileInfo(dir.filePath(QFile::decodeName(entry->d_name))).isFile())
                names.append(QFile::decodeName(entry->d_name));
        }
        ::closedir(stream);
    }
#else
    names = dir.entryList({TemporaryPrefix + QStringLiteral("*") + TemporarySuffix}, QDir::Files | QDir::Hidden | QDir::System);
#endif
    for (const QString& name : names) {
        const qint64 process = ProcessOfTag(name, TemporaryPrefix);
        // A name that yields no positive process number is left alone, and so are the temporaries
        // of this process, which is running.
        if (process > 0 && !ProcessIsRunning(process))
            QFile::remove(dir.filePath(name));
    }
}

// A write may take only part of the data: if 4 of 10 bytes go out, the next call starts at the
// fifth with 6 left. Empty data returns 0 without a call.
int WriteWhole(int fd, const QByteArray& data) {
    const char* next = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // Without this, a write that takes nothing would be repeated for ever.
        if (written == 0)
            return ENOSPC;
        next += written;
        left -= written;
    }
    return 0;
}
