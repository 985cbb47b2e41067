#include "platform/ScratchFolder.h"

#include "platform/AtomicWrite.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/RunningProcess.h"

#include <QDir>

namespace {
const QString ScratchPrefix = QStringLiteral("quillon-");
}

std::unique_ptr<QTemporaryDir> MakeScratchFolder() {
    auto scratch = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(ProcessTag(ScratchPrefix) + QStringLiteral("XXXXXX")));
    if (!scratch->isValid())
        throw IoError(Msg::Text(Msg::UnableToWriteBecause).arg(QDir::toNativeSeparators(QDir::tempPath()), scratch->errorString()));
    return scratch;
}

void RemoveLeftovers(const QStringList& folders) {
    QDir temporary(QDir::tempPath());
    for (const QString& name : temporary.entryList({ScratchPrefix + QStringLiteral("*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        const qint64 process = ProcessOfTag(name, ScratchPrefix);
        if (process > 0 && !ProcessIsRunning(process))
            QDir(temporary.filePath(name)).removeRecursively();
    }
    for (const QString& folder : folders)
        RemoveStaleTemporaries(folder);
}
