#include "platform/OutputFile.h"

#include "platform/AtomicWrite.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#endif

namespace {

#ifdef Q_OS_UNIX

[[noreturn]] void Fail(const QString& path, int error) {
    throw IoError(Msg::Text(Msg::UnableToWriteBecause).arg(QDir::toNativeSeparators(path), SystemReason(error)));
}

// The descriptor a path such as /dev/stdout or /proc/self/fd/3 stands for; -1 for any other.
int DescriptorNamed(const QString& path) {
    if (path == QLatin1String("/dev/stdin"))
        return 0;
    if (path == QLatin1String("/dev/stdout"))
        return 1;
    if (path == QLatin1String("/dev/stderr"))
        return 2;
    static const QRegularExpression numbered(QStringLiteral("^/(?:dev|proc/self)/fd/(\\d{1,9})$"));
    const QRegularExpressionMatch match = numbered.match(path);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int ConnectedSocket(const QByteArray& native) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(native.size()) >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// Opens what stands at the path for writing, as it is: nothing is created or truncated.
int OpenAsItIs(const QString& path, const QByteArray& native, const struct stat& info) {
    // A socket given as a descriptor cannot be opened again: its own descriptor is written.
    const int given = DescriptorNamed(path);
    struct stat givenInfo {};
    if (given >= 0 && ::fstat(given, &givenInfo) == 0 && SameFile(givenInfo, info))
        return ::fcntl(given, F_DUPFD_CLOEXEC, 0);
    if (S_ISSOCK(info.st_mode))
        return ConnectedSocket(native);
    return ::open(native.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
}

void WriteThrough(const QString& path, const QByteArray& native, const struct stat& info, const QByteArray& data) {
    const int fd = OpenAsItIs(path, native, info);
    if (fd < 0)
        Fail(path, errno);
    const auto abandon = [&](int error) {
        ::close(fd);
        Fail(path, error);
    };
    if (const int error = WriteWhole(fd, data))
        abandon(error);
    if (::close(fd) != 0 && errno != EINTR)
        Fail(path, errno);
}

#endif

} // namespace

void WriteOutputFile(const QString& path, const QByteArray& data) {
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (!path.isEmpty() && ::stat(native.constData(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
        WriteThrough(path, native, info, data);
        return;
    }
#endif
    WriteFileAtomically(path, data);
}
