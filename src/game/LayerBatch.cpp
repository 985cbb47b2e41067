#include "game/LayerBatch.h"

#include "game/GameFolder.h"
#include "game/LayerWrite.h"
#include "platform/AtomicWrite.h"
#include "platform/Errors.h"
#include "platform/FileAttributes.h"
#include "platform/FolderLock.h"
#include "platform/GamePath.h"
#include "platform/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr char MovesFile[] = "moves";

QString StagingFolder(const GameFolder& game) { return LayerPathOf(game, QString()) + LayerBatchFolderName(); }

// A move's target inside the layer, refused when it would lead anywhere else: the list is a file
// in a folder a mod ships, so a crafted one must not move anything out of it.
QString TargetOf(const GameFolder& game, const QString& relative) {
    const QString layer = QDir::cleanPath(QFileInfo(LayerPathOf(game, QString())).absoluteFilePath());
    const QString target = QDir::cleanPath(layer + QLatin1Char('/') + relative);
    if (relative.isEmpty() || QDir::isAbsolutePath(relative) || relative.contains(QLatin1String("..")) ||
        !target.startsWith(layer + QLatin1Char('/')))
        throw IoError(Msg::Text(Msg::BatchOutsideLayer).arg(relative));
    return target;
}

// That the folder the target lies in is within the folder written into, links followed: as far
// as it exists, or made when `make` says so.
void CheckFolderOf(const GameFolder& game, const QString& target, bool make) {
    QString folder = QFileInfo(target).absolutePath();
    if (make && !QDir().mkpath(folder))
        throw IoError(Msg::Text(Msg::UnableToWrite).arg(target));
    while (!QFileInfo::exists(folder) && folder != QFileInfo(folder).path())
        folder = QFileInfo(folder).path();
    const QString within = QFileInfo(NativePath(game.WriteWithin())).canonicalFilePath();
    const QString real = QFileInfo(folder).canonicalFilePath();
    if (real.isEmpty() || (real != within && !real.startsWith(within + QLatin1Char('/'))))
        throw IoError(Msg::Text(Msg::BatchOutsideLayer).arg(target));
}

// The moves the list names, made, then the staging folder removed.
void Move(const GameFolder& game, const QString& staging) {
    const QByteArray list = [&] {
        QFile file(staging + QLatin1Char('/') + QLatin1String(MovesFile));
        if (!file.open(QIODevice::ReadOnly))
            throw IoError(Msg::Text(Msg::UnableToRead).arg(file.fileName()));
        return file.readAll();
    }();
    FolderSyncs syncs;
    for (const QByteArray& line : list.split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab < 0)
            continue;
        const QString staged = QString::fromUtf8(line.first(tab));
        bool number = false;
        staged.toInt(&number);
        if (!number)
            throw IoError(Msg::Text(Msg::BatchOutsideLayer).arg(staged));
        const QString from = staging + QLatin1Char('/') + staged;
        if (!QFileInfo::exists(from))
            continue; // moved before the run stopped
        const QString target = TargetOf(game, QString::fromUtf8(line.sliced(tab + 1)));
        CheckFolderOf(game, target, true);
        MoveFileOver(from, target, syncs);
    }
    syncs.Sync();
    QDir(staging).removeRecursively();
}

} // namespace

QString LayerBatchFolderName() { return QStringLiteral(".quillon-batch"); }

QStringList WriteLayerBatch(const GameFolder& game, const QList<BatchFile>& files, MessageSink& messages) {
    CompleteLayerBatch(game);
    struct Planned {
        QString inner;
        QString relative; // to the layer, '/' separated
        QString target;
        bool inLayer;
    };
    QList<Planned> planned;
    QList<QByteArray> bytes;
    for (const BatchFile& file : files) {
        RefuseHiddenWrite(game, file.archiveFolder, file.name, messages);
        const LayerFile before = LayerFileOf(game, file.archiveFolder, file.name, messages);
        if (before.bytes == file.bytes)
            continue;
        // Where the layer has it already, whatever the letter case of its folders and name.
        // Both absolute: a game folder given relative ("--game .") must not be taken twice.
        const QString relative = QDir(QFileInfo(LayerPathOf(game, QString())).absoluteFilePath())
                                     .relativeFilePath(QFileInfo(before.path).absoluteFilePath());
        planned.append({file.archiveFolder + file.name, relative, TargetOf(game, relative), before.inLayer});
        bytes.append(file.bytes);
    }
    if (planned.isEmpty())
        return {};
    const QString staging = StagingFolder(game);
    QDir(staging).removeRecursively();
    try {
        if (!QDir().mkpath(staging))
            throw IoError(Msg::Text(Msg::UnableToWrite).arg(staging));
        QByteArray list;
        FolderSyncs syncs;
        for (qsizetype i = 0; i < planned.size(); ++i) {
            CheckFolderOf(game, planned[i].target, false);
            const QString staged = staging + QLatin1Char('/') + QString::number(i + 1);
            WriteFileAtomically(staged, bytes[i], {NativePath(game.WriteWithin()), false, &syncs});
            if (planned[i].inLayer)
                QFile::setPermissions(staged, QFile::permissions(planned[i].target) | QFile::WriteOwner);
            if (planned[i].inner.endsWith(QLatin1String(".pro"), Qt::CaseInsensitive))
                ApplyAttributePolicy(staged, game.attributePolicy);
            list += QByteArray::number(i + 1) + '\t' + planned[i].relative.toUtf8() + '\n';
        }
        syncs.Sync();
        // From here the batch is made: a stop is completed at the next start.
        WriteFileAtomically(staging + QLatin1Char('/') + QLatin1String(MovesFile), list);
    } catch (const QuillonError&) {
        QDir(staging).removeRecursively();
        throw;
    }
    Move(game, staging);
    QStringList written;
    for (const Planned& file : planned)
        written.append(file.inner);
    return written;
}

void CompleteLayerBatch(const GameFolder& game) {
    const QString staging = StagingFolder(game);
    if (!QFileInfo(staging).isDir())
        return;
    const FolderLock lock(game.LockFolder());
    if (QFileInfo::exists(staging + QLatin1Char('/') + QLatin1String(MovesFile)))
        Move(game, staging);
    else
        QDir(staging).removeRecursively(); // stopped before it was made: the layer is as it was
}
