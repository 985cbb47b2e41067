#pragma once

#include <QString>

#include <chrono>
#include <memory>

// One writer at a time per game folder, across processes: every path that writes the game's
// prototypes or texts holds this while it reads what it changes and writes it back. The lock is
// the operating system's, on "quillon.lock" in the folder (removed as it is let go), so a
// killed holder releases it. A process that holds it already may take it again (a save
// inside a save).
class FolderLock {
public:
    static constexpr std::chrono::milliseconds DefaultWait{5000};

    // Waits up to `wait` while another process holds the folder, then throws IoError
    // "Another Quillon (process N) is writing to the game folder ...". A lock file that cannot
    // be made throws IoError with the system's reason.
    explicit FolderLock(const QString& folder, std::chrono::milliseconds wait = DefaultWait);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    static QString LockFileName() { return QStringLiteral("quillon.lock"); }

private:
    QString m_key;
};

// The lock for a reader that wants what it reads whole (no writer half way): none for a folder
// this user may not write into (a read-only mount, another user's game), where it could not be
// made and no writer of ours can be at work either.
std::unique_ptr<FolderLock> LockForReading(const QString& folder);
