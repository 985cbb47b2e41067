#include "platform/SingleInstanceGuard.h"
#include "support/TempFolder.h"

#include <QProcess>
#include <QUuid>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

QString UniqueName() { return QStringLiteral("QuillonTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces); }

class SingleInstanceGuardTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("XDG_RUNTIME_DIR", m_runtime.Path().toUtf8()); }
    TempFolder m_runtime;
};

TEST_F(SingleInstanceGuardTest, ASecondHolderOfTheSameNameIsRefusedUntilTheFirstIsGone) {
    const QString name = UniqueName();
    {
        SingleInstanceGuard first(name);
        ASSERT_TRUE(first.Passed());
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
    ASSERT_EQ(WEXITSTATUS(status), 0);
    SingleInstanceGuard next(name);
    EXPECT_TRUE(next.Passed());
}

TEST_F(SingleInstanceGuardTest, AnotherLivingProcessHoldingTheNameRefusesUs) {
    const QString name = UniqueName();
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
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    {
        SingleInstanceGuard refused(name);
        EXPECT_FALSE(refused.Passed());
    }
    (void)!write(release[1], "x", 1);
    int status = 0;
    waitpid(child, &status, 0);
    SingleInstanceGuard after(name);
    EXPECT_TRUE(after.Passed());
}

} // namespace
