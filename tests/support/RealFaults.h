#pragma once

#include <QString>

#include <memory>

// Real faults for tests, rather than mocks: a small file system that is full, a limit on the
// size of a file, an ordinary user.

// A tmpfs of `bytes` mounted on `folder` for the test's life (root alone may mount; nothing
// when the machine refuses).
class SmallDisk {
public:
    static std::unique_ptr<SmallDisk> Mount(const QString& folder, qint64 bytes);
    ~SmallDisk();
    // Fills what is left with one file, so the next write finds no space.
    void Fill() const;

private:
    explicit SmallDisk(QString folder) : m_folder(std::move(folder)) {}
    QString m_folder;
};

// `folder` bound read-only onto itself for the test's life, as a read-only mount or a game on
// a disc shows it (root alone may mount; nothing when the machine refuses).
class ReadOnlyMount {
public:
    static std::unique_ptr<ReadOnlyMount> Bind(const QString& folder);
    ~ReadOnlyMount();

private:
    explicit ReadOnlyMount(QString folder) : m_folder(std::move(folder)) {}
    QString m_folder;
};

// Files this process writes may grow to `bytes` while it lives (RLIMIT_FSIZE); a larger write
// fails with "File too large" rather than ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();

private:
    qint64 m_before = 0;
};

// A device that behaves as /dev/<name> ("null", "full"): the system's own for an ordinary user,
// who cannot replace it; for root a node of the same device made in `folder`, so that a writer
// that wrongly replaces what it is given harms the copy and not the system's. Empty when the
// node cannot be made.
QString OwnDevice(const QString& folder, const QString& name);

// Whether this process runs as root (whose writes no permission bit stops).
bool RunningAsRoot();

// Another process that holds the game folder's lock (FolderLock) until it is killed; its
// process number, or -1 when it could not take the lock.
qint64 HoldFolderInAnotherProcess(const QString& folder);

// The number of a process that has ended (a leftover of a killed run carries such a number).
qint64 EndedProcessId();
