#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QFile;

// The folders of a run of whole-file writes, whose renames are made to last together, once per
// folder, instead of once per file: for writers of thousands of files (an import). Sync(), or
// the end of the value, makes them last.
class FolderSyncs {
public:
    FolderSyncs() = default;
    ~FolderSyncs();
    FolderSyncs(const FolderSyncs&) = delete;
    FolderSyncs& operator=(const FolderSyncs&) = delete;
    void Add(const QString& folder);
    void Sync();

private:
    QStringList m_folders;
};

// How a whole file is replaced.
struct AtomicWriteOptions {
    // When set, the file must stay inside this folder: a link at the path that leads within it
    // is followed, one that leads outside it is replaced by a regular file (its target is left
    // alone). Without it a link is followed wherever it leads.
    QString within;
    // The file may be one our attribute policy left read-only: its owner gets write permission
    // back first. Any other file we may not write is refused with the system's reason.
    bool ownerWriteBack = false;
    // When given, the rename is made to last by it, with the other writes of the run.
    FolderSyncs* folderSyncs = nullptr;
};

// What the write did.
struct AtomicWriteResult {
    QString written;      // the file that now holds the bytes (a link's target when followed)
    QString replacedLink; // where the link replaced by the file led; empty when none was
};

// Replaces the file with `data` as one step: the bytes go to a temporary file beside it, every
// write, the flush and the sync checked, and it is renamed over the old one. Any failure leaves
// the old file exactly as it was, removes the temporary and throws IoError
// "Unable to write to <path>: <the system's reason>". A new file keeps the old one's mode.
AtomicWriteResult WriteFileAtomically(const QString& path, const QByteArray& data, const AtomicWriteOptions& options = {});

// A whole file written in parts, for files too big to hold in memory (an archive being packed),
// and put in place as WriteFileAtomically puts one: the parts go to a temporary beside the path
// (one RemoveStaleTemporaries knows); Commit syncs it and renames it over the path. A writer
// destroyed without Commit removes the temporary, and the path keeps what it held. Any failure
// throws IoError "Unable to write to <path>: <the system's reason>".
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const QString& path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    void Write(const QByteArray& data);
    qint64 Size() const { return m_size; }
    // Drops what was written after the first `size` bytes.
    void Truncate(qint64 size);
    void Commit();
    // The same without syncing the file: for writers of thousands of files that make them last
    // together with SyncFileSystemOf, then `folderSyncs`. A killed process still leaves no file
    // half written; a power cut before that sync may leave one empty.
    void CommitUnsynced(FolderSyncs& folderSyncs);

private:
    QString m_path;
    std::unique_ptr<QFile> m_file; // the temporary
    qint64 m_size = 0;
};

// Makes every file written to the file system holding `folder` last (syncfs on Linux; elsewhere
// nothing). Throws IoError with the system's reason.
void SyncFileSystemOf(const QString& folder);

// Moves the file `from` over `to` as one step, replacing what `to` held (a link there is replaced,
// not followed): both in one file system. Throws IoError "Unable to write to <to>: <the system's
// reason>"; the files are then as they were. The move lasts once `folderSyncs` syncs.
void MoveFileOver(const QString& from, const QString& to, FolderSyncs& folderSyncs);

// The system's own text for an error number (errno, or GetLastError on Windows).
QString SystemReason(int errorNumber);

// Removes the temporaries that an interrupted write of a process no longer running left in
// `folder`. Those of running processes (another Quillon writing now) are left alone.
void RemoveStaleTemporaries(const QString& folder);

// Writes all of `data` to the open descriptor `fd`, again after an interruption: 0 when it is
// written whole, else the system's error (ENOSPC for a write that takes nothing).
int WriteWhole(int fd, const QByteArray& data);
