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

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The user's runtime folder: private to the user and emptied at logout; else a private
// folder of the user's own under the temporary folder.
QString LockFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(QFile::decodeName(runtime)).exists())
        return QFile::decodeName(runtime);
    const QString folder = QDir::tempPath() + QStringLiteral("/quillon-%1").arg(::getuid());
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    return folder;
}

} // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString& name) {
    const QByteArray path = QFile::encodeName(LockFolder() + QLatin1Char('/') + name + QStringLiteral(".lock"));
    m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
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
