/*
 * Tests the lock that keeps two processes from writing to one game folder. A helper process holds
 * the folder while this one tries, times out and reads the holder's process id in the error; after
 * the holder is killed the lock can be taken.
 */
#include "platform/Errors.h"
#include "platform/FolderLock.h"
#include "support/RealFaults.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

TEST(FolderLockTest, ASecondProcessIsRefusedWhileTheFirstWritesAndGoesOnOnceItIsGone) {
    TempFolder dir;
    const QString game = dir.File(QStringLiteral("game"));
    QDir().mkpath(game);
    const qint64 holder = HoldFolderInAnotherProcess(game);
    // A zero or negative id would make the kill below signal a whole group of processes, so the
    // test stops here without a real one.
    ASSERT_GT(holder, 0);
    try {
        const FolderLock lock(game, 300ms);
        ADD_FAILURE() << "taken while another process holds it";
    } catch (const IoError& error) {
        EXPECT_EQ(error.Text(), QStringLiteral("Another Quillon (process %1) is writing to the game folder %2. Try "
                                               "again when it has finished.")
                                    .arg(holder)
                                    .arg(game));
    }
    ::kill(pid_t(holder), SIGKILL); // a killed holder lets go
    ::waitpid(pid_t(holder), nullptr, 0);
    {
        const FolderLock lock(game, 2s);
        // A zero wait suffices because this process already holds the folder.
        const FolderLock again(game, 0ms); // a save inside a save
        EXPECT_TRUE(QFile::exists(QDir(game).filePath(QStringLiteral("quillon.lock"))));
    }
    // Hidden files are listed too, so a leftover dot file would also show.
    EXPECT_EQ(QDir(game).entryList(QDir::Files | QDir::Hidden), QStringList()); // nothing of ours stays
}

TEST(FolderLockTest, AFolderWhereNoLockCanBeMadeSaysWhy) {
    TempFolder dir;
    const QString missing = dir.File(QStringLiteral("no/such/game"));
    try {
        const FolderLock lock(missing, 0ms);
        ADD_FAILURE() << "locked a folder that is not there";
    } catch (const IoError& error) {
        EXPECT_EQ(error.Text(), QStringLiteral("Unable to write to %1/quillon.lock: No such file or directory").arg(missing));
    }
}

} // namespace
