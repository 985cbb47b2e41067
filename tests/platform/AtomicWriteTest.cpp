#include "platform/AtomicWrite.h"
#include "platform/Errors.h"
#include "support/RealFaults.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QString FailureOf(const QString& path, const QByteArray& data, const AtomicWriteOptions& options = {}) {
    try {
        WriteFileAtomically(path, data, options);
    } catch (const IoError& error) {
        return error.Text();
    }
    return {};
}

// A full disk: the old file stays as it was, the failure says why, and no temporary is left,
// for a write smaller than any buffer as for a large one.
TEST(AtomicWriteTest, AFullDiskLeavesTheOldFileAndSaysWhy) {
    TempFolder dir;
    const QString folder = dir.File(QStringLiteral("disk"));
    const auto disk = SmallDisk::Mount(folder, 512 * 1024);
    if (!disk)
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    const QString path = QDir(folder).filePath(QStringLiteral("00000387.pro"));
    WriteWholeFile(path, "the old bytes");
    disk->Fill();
    for (const qsizetype size : {qsizetype(60), qsizetype(1) << 20}) {
        EXPECT_EQ(FailureOf(path, QByteArray(size, 'n')),
                  QStringLiteral("Unable to write to %1: No space left on device").arg(path));
        EXPECT_EQ(ReadWholeFile(path), QByteArray("the old bytes"));
        EXPECT_EQ(FilesIn(folder), QStringList({"00000387.pro", "filler"}));
    }
}

// Without root: a write the system stops half-way (the file size limit) is a failure too.
TEST(AtomicWriteTest, AWriteStoppedHalfWayLeavesTheOldFile) {
    TempFolder dir;
    const QString path = dir.Write(QStringLiteral("export.csv"), "the old export");
    QString failure;
    {
        const FileSizeLimit limit(4096);
        failure = FailureOf(path, QByteArray(10000, 'n'));
    }
    EXPECT_EQ(failure, QStringLiteral("Unable to write to %1: File too large").arg(path));
    EXPECT_EQ(ReadWholeFile(path), QByteArray("the old export"));
    EXPECT_EQ(FilesIn(dir.Path()), QStringList{"export.csv"});
}

// A file left read-only by the attribute policy is replaced when its owner may take write
// permission back, and keeps its mode; any other file we may not write is refused.
TEST(AtomicWriteTest, AReadOnlyFileIsReplacedOnlyWhereItsOwnerMayWriteIt) {
    TempFolder dir;
    const QString path = dir.Write(QStringLiteral("00000004.pro"), "old");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    if (!RunningAsRoot()) {
        EXPECT_EQ(FailureOf(path, "new"), QStringLiteral("Unable to write to %1: Permission denied").arg(path));
        EXPECT_EQ(ReadWholeFile(path), QByteArray("old"));
    }
    EXPECT_EQ(FailureOf(path, "new", {.within = {}, .ownerWriteBack = true}), QString());
    EXPECT_EQ(ReadWholeFile(path), QByteArray("new"));
    EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_EQ(FilesIn(dir.Path()), QStringList{"00000004.pro"});
}

TEST(AtomicWriteTest, ANewFileKeepsTheOldOnesMode) {
    TempFolder dir;
    const QString path = dir.Write(QStringLiteral("quillon.ini"), "old");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    WriteFileAtomically(path, "new");
    EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

// Inside the game folder a link is followed; one leading out of it is replaced by the file,
// and what it led to is left alone. Without a folder to stay in, a link is followed anywhere.
TEST(AtomicWriteTest, ALinkIsFollowedOnlyWhereItStaysInTheFolder) {
    const struct {
        const char* target;
        bool within;
        bool replaced;
    } cases[] = {
        {"game/mods/bolts.pro", true, false},
        {"elsewhere/bolts.pro", true, true},
        {"elsewhere/bolts.pro", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        TempFolder dir;
        const QString target = dir.Write(QLatin1String(c.target), "target");
        const QString link = dir.File(QStringLiteral("game/items/00000400.pro"));
        QDir().mkpath(QFileInfo(link).path());
        ASSERT_TRUE(QFile::link(target, link));
        const AtomicWriteResult result =
            WriteFileAtomically(link, "saved", {.within = c.within ? dir.File(QStringLiteral("game")) : QString(), .ownerWriteBack = false});
        EXPECT_EQ(ReadWholeFile(link), QByteArray("saved"));
        EXPECT_EQ(ReadWholeFile(target), c.replaced ? QByteArray("target") : QByteArray("saved"));
        EXPECT_EQ(QFileInfo(link).isSymbolicLink(), !c.replaced);
        EXPECT_EQ(result.replacedLink, c.replaced ? QFileInfo(target).canonicalFilePath() : QString());
        EXPECT_EQ(result.written, c.replaced ? link : QFileInfo(target).canonicalFilePath());
        EXPECT_EQ(FilesIn(QFileInfo(link).path()), QStringList{"00000400.pro"});
    }
}

// What a killed write left goes; what a running process is writing, and anything not ours,
// stays.
TEST(AtomicWriteTest, OnlyTheTemporariesOfEndedProcessesAreRemoved) {
    TempFolder dir;
    const QString ended = QStringLiteral(".quillon-%1-abc123.tmp").arg(EndedProcessId());
    const QString running = QStringLiteral(".quillon-%1-abc123.tmp").arg(QCoreApplication::applicationPid());
    for (const QString& name : {ended, running, QStringLiteral(".quillon-notes.tmp"), QStringLiteral("00000001.pro")})
        dir.Write(name, "x");
    RemoveStaleTemporaries(dir.Path());
    EXPECT_EQ(FilesIn(dir.Path()), QStringList({running, QStringLiteral(".quillon-notes.tmp"), "00000001.pro"}));
}

} // namespace
