#include "platform/SingleInstanceGuard.h"

#ifdef _WIN32

#include <windows.h>

SingleInstanceGuard::SingleInstanceGuard(const QString& name) {
    const std::wstring wide = name.toStdWString();
    HANDLE handle = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READONLY, 0, 32, wide.c_str());
    if (handle && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(handle);
        m_passed = false;
        return;
    }
    m_handle = handle;
}

SingleInstanceGuard::~SingleInstanceGuard() {
    if (m_handle)
        CloseHandle(static_cast<HANDLE>(m_handle));
}

#else

#include "platform/Messages.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The user's runtime folder: private to the user and emptied at logout.
QString RuntimeFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(QFile::decodeName(runtime)).exists())
        return QFile::decodeName(runtime);
    return {};
}

// A private folder of the user's own under the temporary folder, made when missing. True when
// it is a real folder (not a link), owned by the user, that nobody else may write in.
bool PrivateFallbackFolder(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    ::mkdir(path.constData(), 0700);
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return false;
    // Ours, but opened up (by hand, or an old umask): closed again.
    if ((info.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0)
        return false;
    return true;
}

} // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString& name) {
    QString folder = RuntimeFolder();
    if (folder.isEmpty()) {
        folder = QDir::tempPath() + QStringLiteral("/quillon-%1").arg(::getuid());
        if (!PrivateFallbackFolder(folder)) {
            m_refusal = Msg::Text(Msg::LockFolderNotPrivate).arg(folder);
            return;
        }
    }
    const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + name + QStringLiteral(".lock"));
    // Never through a link someone put in our place.
    m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0)
        return;
    // The lock goes with the descriptor: the kernel drops it when the process ends in any way.
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(m_fd);
        m_fd = -1;
        m_passed = false;
    }
}

SingleInstanceGuard::~SingleInstanceGuard() {
    if (m_fd >= 0)
        ::close(m_fd);
}

#endif
