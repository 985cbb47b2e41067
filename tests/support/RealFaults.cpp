/*
 * Gets its faults from the Linux kernel: tmpfs and bind mounts, a resource limit, a forked lock
 * holder and copied device nodes. The mount factories return null unless the process is root and
 * the kernel agrees. Each object undoes its change in its destructor, so a test must keep it alive
 * while it needs the fault.
 */
#include "support/RealFaults.h"

#include "platform/FolderLock.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

std::unique_ptr<SmallDisk> SmallDisk::Mount(const QString& folder, qint64 bytes) {
    if (!RunningAsRoot())
        return nullptr;
    QDir().mkpath(folder);
    const QByteArray options = "size=" + QByteArray::number(bytes);
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) != 0)
        return nullptr;
    return std::unique_ptr<SmallDisk>(new SmallDisk(folder));
}

SmallDisk::~SmallDisk() { ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH); }

void SmallDisk::Fill() const {
    // Unbuffered, so each write reaches the file system at once and its result shows when space is
    // gone. Whole blocks come first, then single bytes take up what a last partial block leaves.
    QFile filler(QDir(m_folder).filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    const QByteArray byte(1, 'x');
    while (filler.write(byte) == 1) {
    }
}

std::unique_ptr<ReadOnlyMount> ReadOnlyMount::Bind(const QString& folder) {
    if (!RunningAsRoot())
        return nullptr;
    const QByteArray path = QFile::encodeName(folder);
    if (::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0)
        return nullptr;
    auto bound = std::unique_ptr<ReadOnlyMount>(new ReadOnlyMount(folder));
    // Linux ignores MS_RDONLY in the call that creates a bind mount, so read-only needs this
    // second, remounting call.
    if (::mount(path.constData(), path.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        return nullptr; // the bind alone goes again with `bound`
    return bound;
}

ReadOnlyMount::~ReadOnlyMount() { ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH); }

FileSizeLimit::FileSizeLimit(qint64 bytes) {
    // Must come before the limit is lowered, since the default action of SIGXFSZ ends the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is saved and changed. The hard limit stays, so the destructor can raise
    // the soft one again without root.
    m_before = qint64(limit.rlim_cur);
    limit.rlim_cur = rlim_t(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_before);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_DFL);
}

bool RunningAsRoot() { return ::geteuid() == 0; }

qint64 HoldFolderInAnotherProcess(const QString& folder) {
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            // An exception here ends the child through _exit, so exit handlers and static
            // destructors copied from the parent don't run in it.
            const FolderLock lock(folder);
            if (::write(ready[1], "1", 1) == 1)
                for (;;)
                    ::pause();
        } catch (...) {
        }
        ::_exit(1);
    }
    ::close(ready[1]);
    char byte = 0;
    // Waits for the child's byte, sent once it has the lock. The parent's write end is closed
    // first; otherwise a child that ended without writing would leave this read blocked.
    const bool held = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    return held ? child : -1;
}

qint64 EndedProcessId() {
    QProcess process;
    process.start(QStringLiteral("true"), {});
    process.waitForStarted();
    // Read before waitForFinished(), after which QProcess reports 0.
    const qint64 id = process.processId();
    process.waitForFinished();
    return id;
}

QString OwnDevice(const QString& folder, const QString& name) {
    const QString system = QStringLiteral("/dev/") + name;
    if (!RunningAsRoot())
        return system;
    struct stat info {};
    if (::stat(QFile::encodeName(system).constData(), &info) != 0 || !S_ISCHR(info.st_mode))
        return {};
    QDir().mkpath(folder);
    const QString own = QDir(folder).filePath(name);
    // Passing st_rdev on gives the node the same driver. An existing file of that name makes mknod
    // fail, which returns an empty string.
    if (::mknod(QFile::encodeName(own).constData(), S_IFCHR | 0666, info.st_rdev) != 0)
        return {};
    return own;
}
