#include "platform/NativeFile.h"

#include "platform/Errors.h"
#include "platform/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// errno to the editor's fixed texts. ENOENT names either the file or one of its folders; the
// messages tell them apart as the Windows file functions do.
[[noreturn]] void ThrowFor(int error, const QString& path) {
    switch (error) {
    case ENOENT:
        if (QFileInfo(QFileInfo(path).absolutePath()).isDir())
            throw IoError(Msg::Text(Msg::FileNotFound));
        throw IoError(Msg::Text(Msg::InvalidFilename));
    case ENOTDIR:
        throw IoError(Msg::Text(Msg::InvalidFilename));
    case EISDIR:
    case EACCES:
    case EPERM:
    case EROFS: // a read-only medium refuses the write access the way a protected file does
        throw IoError(Msg::Text(Msg::FileAccessDenied));
    case ENOSPC:
    case EDQUOT: // a full quota is a full disk to this user
        throw IoError(Msg::Text(Msg::DiskFull));
    default:
        throw IoError(Msg::Text(Msg::IoErrorNumber).arg(error));
    }
}

} // namespace

NativeFile::NativeFile(const QString& path, Mode mode) : m_path(path) {
    const QByteArray native = QFile::encodeName(path);
    const int flags = (mode == Mode::ReadWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC;
    do {
        m_fd = ::open(native.constData(), flags);
    } while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0)
        ThrowFor(errno, path);
    // A read-only open of a folder succeeds on POSIX; the editor expects a file there.
    struct stat info {};
    if (::fstat(m_fd, &info) != 0) {
        const int error = errno;
        ::close(m_fd);
        m_fd = -1;
        ThrowFor(error, path);
    }
    if (S_ISDIR(info.st_mode)) {
        ::close(m_fd);
        m_fd = -1;
        ThrowFor(EISDIR, path);
    }
}

NativeFile::~NativeFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

void NativeFile::ThrowLastError() const {
    ThrowFor(errno, m_path);
}

qint64 NativeFile::Size() const {
    struct stat info {};
    if (::fstat(m_fd, &info) != 0)
        ThrowLastError();
    return info.st_size;
}

QByteArray NativeFile::ReadUpTo(qint64 offset, qint64 count) const {
    QByteArray bytes;
    if (offset < 0 || count <= 0)
        return bytes;
    // Never allocate more than the file can give: the count may come from a damaged header.
    const qint64 available = Size() - offset;
    if (available <= 0)
        return bytes;
    bytes.resize(qMin(count, available));
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(m_fd, bytes.data() + done, size_t(bytes.size() - done), off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ThrowLastError();
        if (got == 0)
            break; // the file shrank meanwhile
        done += got;
    }
    bytes.truncate(done);
    return bytes;
}

QByteArray NativeFile::ReadAt(qint64 offset, qint64 count) const {
    QByteArray bytes = ReadUpTo(offset, count);
    if (offset < 0 || bytes.size() != count)
        throw IoError(Msg::Text(Msg::ReadBeyondEndOfFile));
    return bytes;
}

void NativeFile::WriteAt(qint64 offset, const QByteArray& bytes) {
    if (offset < 0)
        ThrowFor(EINVAL, m_path);
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::pwrite(m_fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(offset + done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            ThrowLastError();
        if (put == 0)
            ThrowFor(ENOSPC, m_path);
        done += put;
    }
}

void NativeFile::Close() {
    if (m_fd < 0)
        return;
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR)
        ThrowFor(errno, m_path);
}
