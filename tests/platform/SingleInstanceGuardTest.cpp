/*
 * Tests the guard that lets one session at a time hold a name. The fixture points XDG_RUNTIME_DIR
 * at a temporary folder, and its tests contend for a name within one process and across forked
 * ones. The fallback tests unset that variable and point TMPDIR elsewhere, so the guard must
 * decide whether a folder named after the user id may hold the lock. Passed tells whether the name
 * was taken, and Refusal carries the text when the folder is rejected.
 */
#include "platform/SingleInstanceGuard.h"
#include "support/TempFolder.h"

#include <QProcess>
#include <QDir>
#include <QFile>
#include <QUuid>

#include <functional>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A fresh UUID keeps the tests from meeting a lock left or held under the same name by another
// run.
QString UniqueName() { return QStringLiteral("QuillonTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces); }

class SingleInstanceGuardTest : public ::testing::Test {
protected:
    // This has to happen before a guard is built, so that its lock lands in the test's own folder
    // and not in the user's real one.
    void SetUp() override { qputenv("XDG_RUNTIME_DIR", m_runtime.Path().toUtf8()); }
    TempFolder m_runtime;
};

TEST_F(SingleInstanceGuardTest, ASecondHolderOfTheSameNameIsRefusedUntilTheFirstIsGone) {
    const QString name = UniqueName();
    {
        SingleInstanceGuard first(name);
        ASSERT_TRUE(first.Passed());
        // Both guards live in the same process, so the refusal cannot rest on the process id
        // alone.
        SingleInstanceGuard second(name);
        EXPECT_FALSE(second.Passed());
        SingleInstanceGuard other(UniqueName());
        EXPECT_TRUE(other.Passed());
    }
    SingleInstanceGuard again(name);
    EXPECT_TRUE(again.Passed());
}

TEST_F(SingleInstanceGuardTest, AProcessThatDiedWithoutCleaningUpDoesNotBlockTheNextStart) {
    const QString name = UniqueName();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SingleInstanceGuard held(name);
        _exit(held.Passed() ? 0 : 3); // no destructor runs: as a crash would leave it
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Exit code 0 shows that the child really held the name before it died; had it been refused,
    // the code would be 3 and the last check would prove nothing.
    ASSERT_EQ(WEXITSTATUS(status), 0);
    SingleInstanceGuard next(name);
    EXPECT_TRUE(next.Passed());
}

TEST_F(SingleInstanceGuardTest, AnotherLivingProcessHoldingTheNameRefusesUs) {
    const QString name = UniqueName();
    // Two pipes set the order between the processes: the child reports on ready once it has tried
    // the name, then waits on release and so keeps holding it until the parent has made its
    // attempt.
    int ready[2];
    int release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SingleInstanceGuard held(name);
        char c = held.Passed() ? 'y' : 'n';
        (void)!write(ready[1], &c, 1);
        (void)!read(release[0], &c, 1);
        _exit(0);
    }
    char c = 0;
    // This read blocks until the child has reported. Without it the parent could try first and
    // take the name itself.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    {
        SingleInstanceGuard refused(name);
        EXPECT_FALSE(refused.Passed());
    }
    (void)!write(release[1], "x", 1);
    int status = 0;
    // The child must be gone before the next attempt, or the name could still be held.
    waitpid(child, &status, 0);
    SingleInstanceGuard after(name);
    EXPECT_TRUE(after.Passed());
}

// Without a runtime folder the lock lives in a folder of the user's own under the temporary
// folder; any user could have made that folder first, so it is used only when it is truly ours.
TEST(SingleInstanceGuardFallbackTest, UsesOnlyAPrivateFolderOfTheUsersOwn) {
    // In each case prepare receives the path the guard will want and an unrelated folder, and sets
    // up what the guard finds there; used says whether the guard should accept it.
    const struct {
        const char* name;
        std::function<void(const QString& folder, const QString& elsewhere)> prepare;
        bool used;
    } cases[] = {
        {"missing: made private", [](const QString&, const QString&) {}, true},
        {"ours and private", [](const QString& folder, const QString&) { ::mkdir(QFile::encodeName(folder), 0700); },
         true},
        {"ours but open to all: closed again",
         [](const QString& folder, const QString&) {
             ::mkdir(QFile::encodeName(folder), 0700);
             ::chmod(QFile::encodeName(folder), 0777);
         },
         true},
        {"a link to a folder",
         [](const QString& folder, const QString& elsewhere) { QFile::link(elsewhere, folder); }, false},
        {"a file", [](const QString& folder, const QString&) { QFile f(folder); (void)f.open(QIODevice::WriteOnly); },
         false},
    };
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray oldTemp = qgetenv("TMPDIR");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(temp.Path()));
        // This must match the name the guard builds itself, for example quillon-1000 for user id
        // 1000; otherwise prepare would act on a path the guard does not look at.
        const QString folder = temp.Path() + QStringLiteral("/quillon-%1").arg(::getuid());
        const QString elsewhere = temp.File(QStringLiteral("elsewhere"));
        QDir().mkpath(elsewhere);
        c.prepare(folder, elsewhere);
        {
            SingleInstanceGuard guard(UniqueName());
            if (c.used) {
                EXPECT_TRUE(guard.Passed());
                EXPECT_TRUE(guard.Refusal().isEmpty()) << guard.Refusal().toStdString();
                // lstat does not follow links, so a link to a folder would fail the check that
                // this is a directory.
                struct stat info {};
                ASSERT_EQ(::lstat(QFile::encodeName(folder), &info), 0);
                EXPECT_TRUE(S_ISDIR(info.st_mode));
                // The folder that was opened up to 0777 must be back at 0700 here.
                EXPECT_EQ(info.st_mode & 0777, 0700u);
                EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1); // the lock
            } else {
                EXPECT_EQ(guard.Refusal(),
                          QStringLiteral("Can not execute: %1, the folder of the lock that keeps a second session from "
                                         "starting, is not a private folder of this user (it is a link or no folder, "
                                         "belongs to another user, or cannot be closed to others)")
                              .arg(folder));
                // For the link case this shows that no lock was written through the link into its
                // target.
                EXPECT_TRUE(QDir(elsewhere).isEmpty());
            }
        }
    }
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
    qputenv("TMPDIR", oldTemp);
}

// Root can give the folder to another user, as another user would have made it.
TEST(SingleInstanceGuardFallbackTest, AFolderOfAnotherUserIsRefused) {
    if (::getuid() != 0)
        GTEST_SKIP() << "only root can make a folder that belongs to another user";
    TempFolder temp;
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(temp.Path()));
    // The test runs as root, whose user id is 0, hence the ending of the name.
    const QByteArray folder = QFile::encodeName(temp.Path() + QStringLiteral("/quillon-0"));
    ASSERT_EQ(::mkdir(folder, 0700), 0);
    // The folder is a real one and closed to others, so its owner is the only ground left for
    // refusing it.
    ASSERT_EQ(::chown(folder, 65534, 65534), 0);
    {
        SingleInstanceGuard guard(UniqueName());
        EXPECT_FALSE(guard.Refusal().isEmpty());
        // Root could write here whatever the permissions say, so an empty folder shows that the
        // guard held back by its own check.
        EXPECT_TRUE(QDir(QFile::decodeName(folder)).isEmpty());
    }
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
    qputenv("TMPDIR", oldTemp);
}

} // namespace
