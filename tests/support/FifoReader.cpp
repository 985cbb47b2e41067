#include "support/FifoReader.h"

#include "support/TempFolder.h"

#include <QFile>

#include <chrono>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class FifoReader::SecondName {
public:
    TempFolder folder;
    QByteArray path = QFile::encodeName(folder.File(QStringLiteral("pipe")));
};

FifoReader::FifoReader(const QString& path) : m_path(path), m_second(std::make_unique<SecondName>()) {
    const QByteArray native = QFile::encodeName(path);
    m_made = ::mkfifo(native.constData(), 0600) == 0 && ::link(native.constData(), m_second->path.constData()) == 0;
    if (!m_made)
        return;
    m_read = std::async(std::launch::async, [second = m_second->path] {
        return ReadToEnd(::open(second.constData(), O_RDONLY | O_CLOEXEC));
    });
}

FifoReader::~FifoReader() {
    if (m_made && !m_finished)
        Finish();
}

bool FifoReader::StillThePipe() const {
    struct stat info {};
    struct stat kept {};
    return ::stat(QFile::encodeName(m_path).constData(), &info) == 0 &&
           ::stat(m_second->path.constData(), &kept) == 0 && S_ISFIFO(info.st_mode) && info.st_ino == kept.st_ino;
}

QByteArray FifoReader::Finish() {
    if (!m_made || m_finished)
        return {};
    m_finished = true;
    // A writer that came has gone and the reader is at its end. One that never came is stood
    // in for by an empty write, made whenever the reader is there to take it as the end.
    while (m_read.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        const int fd = ::open(m_second->path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
    }
    return m_read.get();
}

QByteArray ReadToEnd(int fd) {
    QByteArray read;
    if (fd < 0)
        return read;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        read.append(buffer, n);
    }
    ::close(fd);
    return read;
}
