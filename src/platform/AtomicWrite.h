#pragma once

#include <QByteArray>
#include <QString>

// How a whole file is replaced.
struct AtomicWriteOptions {
    // When set, the file must stay inside this folder: a link at the path that leads within it
    // is followed, one that leads outside it is replaced by a regular file (its target is left
    // alone). Without it a link is followed wherever it leads.
    QString within;
    // The file may be one our attribute policy left read-only: its owner gets write permission
    // back first. Any other file we may not write is refused with the system's reason.
    bool ownerWriteBack = false;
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

// The system's own text for an error number (errno, or GetLastError on Windows).
QString SystemReason(int errorNumber);

// Removes the temporaries that an interrupted write of a process no longer running left in
// `folder`. Those of running processes (another Quillon writing now) are left alone.
void RemoveStaleTemporaries(const QString& folder);
