/*
 * Checks how start-up settles on the game folder: when it asks for one, what it reads from or
 * writes to quillon.ini, and when it ends the process. A ConfigTest case prepares files and dialog
 * answers in the fixture, calls Check, then compares the recorded prompts and messages, the file's
 * bytes and the globals GameDirectory and ReadOnlyAttrSetting. Those globals outlive a call, so a
 * second run within one test begins with what the first left unless the test resets it. The last
 * test needs no fixture and covers only the choice of the configuration folder.
 */
#include "platform/ErrorGuard.h"
#include "session/AppContext.h"
#include "session/Config.h"
#include "session/ProgramState.h"
#include "support/ProgramFixture.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class ConfigTest : public ::testing::Test {
protected:
    // Runs the folder check as start-up does: inside the guard, so an end of the process
    // stops it where the real program would stop.
    void Check() {
        AppContext context(f.ProgramFolder(), f.GuardName(), f.ui);
        RunGuarded(f.ui, [&] { CheckGameFolder(context); });
        // The context lives only for this call, so its flag is copied out for the expectations
        // that follow.
        terminateRequested = context.TerminateRequested();
    }
    ProgramFixture f;
    bool terminateRequested = false;
};

TEST_F(ConfigTest, FirstRunStoresTheChosenFolderAndTheReadOnlyPolicy) {
    f.MakeGameExecutable();
    // One prepared answer for one expected prompt.
    f.ui.folderAnswers = {f.GameFolder()};
    Check();
    EXPECT_EQ(f.ui.folderPrompts, QStringList{QStringLiteral("Select Fallout2 directory:")});
    EXPECT_TRUE(f.ui.messages.isEmpty());
    EXPECT_EQ(f.ui.processEnds, 0);
    EXPECT_EQ(GameDirectory, f.GameFolder());
    EXPECT_EQ(ReadOnlyAttrSetting, QStringLiteral("1"));
    // Compared byte for byte, so the order of the keys and the CRLF line ends are part of what is
    // fixed here.
    EXPECT_EQ(ReadWholeFile(f.ConfigPath()),
              "[Main]\r\nFallout2_Directory=" + f.GameFolder().toUtf8() + "\r\nReadOnlyAttr=1\r\n");
}

TEST_F(ConfigTest, CancellingTheFirstRunDialogWritesNothingAndEnds) {
    // A null string plays the part of a cancelled folder dialog.
    f.ui.folderAnswers = {QString()};
    Check();
    // first() must not be called on an empty list, so the test stops here if nothing was said.
    ASSERT_FALSE(f.ui.messages.isEmpty());
    EXPECT_EQ(f.ui.messages.first(), QStringLiteral("Action canceled"));
    EXPECT_TRUE(terminateRequested);
    EXPECT_EQ(f.ui.processEnds, 1);
    EXPECT_FALSE(QFile::exists(f.ConfigPath()));
    EXPECT_TRUE(QDir(f.ProgramFolder()).isEmpty());
}

TEST_F(ConfigTest, AChosenFolderWithoutTheGameIsForgottenAndAskedForAgain) {
    f.ui.folderAnswers = {f.GameFolder()}; // no fallout2.exe there
    Check();
    EXPECT_EQ(f.ui.messages, QStringList{QStringLiteral("Brakuje pliku Fallout2.exe")});
    EXPECT_EQ(f.ui.processEnds, 1);
    EXPECT_FALSE(QFile::exists(f.ConfigPath()));

    // Stands for a new process. The recorder is kept, so its prompts add up over both runs: one
    // from the first and one from the second make 2.
    ResetProgramState();
    f.ui.folderAnswers = {QString()};
    Check();
    EXPECT_EQ(f.ui.folderPrompts.size(), 2);
}

TEST_F(ConfigTest, AnInvalidConfigurationIsDeletedWithItsAmmoTable) {
    struct Case {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"no folder key", "[Main]\r\nReadOnlyAttr=1\r\n[Ammo0]\r\nammo_id=30\r\nnazwa=x\r\n"},
        {"folder without the game", "[Main]\r\nFallout2_Directory=/nonexistent/f2\r\n[Ammo0]\r\nammo_id=30\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh recorder for each case, so that one message and one process end are counted per
        // run.
        f.ui = RecordingUiServices();
        WriteWholeFile(f.ConfigPath(), c.content);
        Check();
        // A file without a usable folder does not lead to the question at once: this run only
        // deletes it and ends.
        EXPECT_TRUE(f.ui.folderPrompts.isEmpty());
        EXPECT_EQ(f.ui.messages, QStringList{QStringLiteral("Brakuje pliku Fallout2.exe")});
        EXPECT_EQ(f.ui.processEnds, 1);
        EXPECT_FALSE(QFile::exists(f.ConfigPath()));
    }
}

TEST_F(ConfigTest, AValidConfigurationIsReadAndLeftAsItWas) {
    struct Case {
        QByteArray stored;
        QString expected;
    } cases[] = {{"0", QStringLiteral("0")}, {"1", QStringLiteral("1")}, {"7", QStringLiteral("7")}};
    // The value "7" comes back as it was stored: the setting is neither checked against "0" and
    // "1" nor replaced by the default.
    for (const Case& c : cases) {
        f.WriteValidConfig(c.stored);
        const QByteArray before = ReadWholeFile(f.ConfigPath());
        Check();
        EXPECT_TRUE(f.ui.messages.isEmpty());
        EXPECT_EQ(f.ui.processEnds, 0);
        EXPECT_EQ(GameDirectory, f.GameFolder());
        EXPECT_EQ(ReadOnlyAttrSetting, c.expected);
        EXPECT_EQ(ReadWholeFile(f.ConfigPath()), before);
    }
}

// A hand-edited quillon.ini may hold blanks around "=" and around a value.
TEST_F(ConfigTest, BlanksAroundAValueAreNotPartOfIt) {
    f.MakeGameExecutable();
    struct Case {
        QByteArray folderLine; // %1: the game folder
        QByteArray policyLine;
        QString policy;
    } cases[] = {
        {"Fallout2_Directory= %1", "ReadOnlyAttr=0", QStringLiteral("0")},
        {"Fallout2_Directory=%1 ", "ReadOnlyAttr=0", QStringLiteral("0")},
        {"Fallout2_Directory=\t%1\t", "ReadOnlyAttr=0", QStringLiteral("0")},
        {"Fallout2_Directory = %1", "ReadOnlyAttr = 0", QStringLiteral("0")},
        {"Fallout2_Directory=%1", "ReadOnlyAttr= 0 ", QStringLiteral("0")},
        {"Fallout2_Directory=%1", "ReadOnlyAttr=\t1 \t", QStringLiteral("1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folderLine.toStdString() + " / " + c.policyLine.toStdString());
        f.ui = RecordingUiServices();
        // Several cases in a row expect "0", so a value left from the previous case would hide a
        // failed read.
        ReadOnlyAttrSetting.clear();
        // replace() changes the array it is called on, and the case is const, so it works on a
        // copy.
        QByteArray folderLine = c.folderLine;
        const QByteArray content =
            "[Main]\r\n" + folderLine.replace("%1", f.GameFolder().toUtf8()) + "\r\n" + c.policyLine + "\r\n";
        WriteWholeFile(f.ConfigPath(), content);
        Check();
        EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(f.ui.processEnds, 0);
        EXPECT_EQ(GameDirectory, f.GameFolder());
        EXPECT_EQ(ReadOnlyAttrSetting, c.policy);
        // The blanks are dropped only from the values in memory; the file keeps them.
        EXPECT_EQ(ReadWholeFile(f.ConfigPath()), content);
    }
}

TEST_F(ConfigTest, AMissingPolicyReadsAsReadOnlyAndIsNotWritten) {
    f.MakeGameExecutable();
    const QByteArray content = "[Main]\r\nFallout2_Directory=" + f.GameFolder().toUtf8() + "\r\n";
    WriteWholeFile(f.ConfigPath(), content);
    // Starts from the other value, so that the "1" expected below can only come from the check.
    ReadOnlyAttrSetting = QStringLiteral("0");
    Check();
    EXPECT_EQ(ReadOnlyAttrSetting, QStringLiteral("1"));
    EXPECT_EQ(ReadWholeFile(f.ConfigPath()), content);
}

TEST_F(ConfigTest, AGameCopiedFromWindowsWithCapitalNamesIsAccepted) {
    // An empty file is enough, since it is the name that is looked for, in any letter case.
    WriteWholeFile(f.GameFolder() + QStringLiteral("/FALLOUT2.EXE"), {});
    WriteWholeFile(f.ConfigPath(), "[Main]\r\nFallout2_Directory=" + f.GameFolder().toUtf8() + "\r\n");
    Check();
    EXPECT_TRUE(f.ui.messages.isEmpty());
    EXPECT_TRUE(QFile::exists(f.ConfigPath()));
}

TEST_F(ConfigTest, TheCurrentFolderPlaysNoPart) {
    f.WriteValidConfig();
    TempFolder elsewhere;
    // A decoy: if the current folder were searched, GameDirectory would become /nowhere or the
    // check would fail with a message.
    WriteWholeFile(elsewhere.File(QStringLiteral("quillon.ini")), "[Main]\r\nFallout2_Directory=/nowhere\r\n");
    const QString before = QDir::currentPath();
    QDir::setCurrent(elsewhere.Path());
    Check();
    // The current folder belongs to the whole process, so it is put back before the expectations
    // and before the temporary folder goes away.
    QDir::setCurrent(before);
    EXPECT_TRUE(f.ui.messages.isEmpty());
    EXPECT_EQ(GameDirectory, f.GameFolder());
}

TEST(ConfigLocationTest, BesideTheExecutableWhenWritableElseInTheUsersConfigurationFolder) {
    TempFolder dir;
    const QString program = dir.File(QStringLiteral("program"));
    // The user's configuration root is passed in, which keeps the test out of the real one.
    const QString userRoot = dir.File(QStringLiteral("home/.config"));
    ASSERT_TRUE(QDir().mkpath(program));
    EXPECT_EQ(AppContext::ConfigDirectoryFor(program, userRoot), program);
    // Choosing the program's own folder must not create the other one as a side effect.
    EXPECT_FALSE(QDir(userRoot).exists());

    // Not a folder the program can write into (here: no folder at all).
    const QString installed = dir.Write(QStringLiteral("usr/bin"), "a file, not a folder");
    const QString own = AppContext::ConfigDirectoryFor(installed, userRoot);
    EXPECT_EQ(own, QDir(userRoot).filePath(QStringLiteral("quillon")));
    // The call creates the folder it returns, together with the missing parents home and .config.
    EXPECT_TRUE(QDir(own).exists());

    // Installed from a package: never beside the program, even for root who could write there.
    EXPECT_EQ(AppContext::ConfigDirectoryFor(QStringLiteral("/usr/bin"), userRoot), own);
    EXPECT_EQ(AppContext::ConfigDirectoryFor(QStringLiteral("/usr/local/bin"), userRoot), own);
}

} // namespace
