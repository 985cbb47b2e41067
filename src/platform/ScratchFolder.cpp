/*
 * Sweeps up after dead runs: first scratch folders in the temporary folder, then interrupted
 * writes in the given folders.
 */
#include "platform/ScratchFolder.h"

#include "platform/AtomicWrite.h"
#include "platform/RunningProcess.h"

#include <QDir>

namespace {
const QString ScratchPrefix = QStringLiteral("quillon-");
}

void RemoveLeftovers(const QStringList& folders) {
    QDir temporary(QDir::tempPath());
    for (const QString& name : temporary.entryList({ScratchPrefix + QStringLiteral("*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        const qint64 process = ProcessOfTag(name, ScratchPrefix);
        // A name without a readable process number gives -1, so its folder is kept.
        if (process > 0 && !ProcessIsRunning(process))
            QDir(temporary.filePath(name)).removeRecursively();
    }
    for (const QString& folder : folders)
        RemoveStaleTemporaries(folder);
}
