// The sample game's builder takes an option for an option, never for the folder to write.
#include "formats/DatDirectory.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Runs the built make_sample_game program as a child process, with a new temporary folder as its
// working directory so that relative names land there. A table of command lines gives the exit
// code and the stream that must carry the usage, and the parameterised test runs once for each
// row. A separate test has the program write a small game and reads its archives back.
struct Case {
    const char* name;
    QStringList arguments;
    int exitCode;
    bool usageOnStdout;
};

class MakeSampleGameOptionTest : public testing::TestWithParam<Case> {};

TEST_P(MakeSampleGameOptionTest, PrintsTheUsageAndWritesNothing) {
    const TempFolder folder;
    QProcess process;
    process.setWorkingDirectory(folder.Path());
    process.start(QStringLiteral(MAKE_SAMPLE_GAME_BINARY), GetParam().arguments);
    // Fatal on failure, since the exit code and the two streams mean nothing until the process has
    // ended.
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), GetParam().exitCode);
    const QByteArray usage = "usage: make_sample_game <folder> [items] [--loose]\n";
    const QByteArray out = process.readAllStandardOutput();
    const QByteArray err = process.readAllStandardError();
    EXPECT_EQ(GetParam().usageOnStdout ? out : err, usage);
    EXPECT_EQ(GetParam().usageOnStdout ? err : out, QByteArray());
    // Hidden entries are listed too. For "game --help" this fails if a folder "game" was made
    // before the later option was noticed.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// Help ends with 0 and mistakes with 2, wherever the option stands in the line. The lambda turns
// each row's name into part of the test's name, so names must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Options, MakeSampleGameOptionTest,
    testing::Values(
        Case{"Help", {QStringLiteral("--help")}, 0, true}, Case{"ShortHelp", {QStringLiteral("-h")}, 0, true},
        Case{"HelpAfterTheFolder", {QStringLiteral("game"), QStringLiteral("--help")}, 0, true},
        Case{"UnknownOption", {QStringLiteral("--frobnicate")}, 2, false},
        Case{"UnknownOptionLast", {QStringLiteral("game"), QStringLiteral("7"), QStringLiteral("-x")}, 2, false},
        Case{"LooseWithoutAFolder", {QStringLiteral("--loose")}, 2, false}, Case{"NothingAtAll", {}, 2, false},
        Case{"OneArgumentTooMany", {QStringLiteral("game"), QStringLiteral("7"), QStringLiteral("more")}, 2, false}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(MakeSampleGameTest, WritesTheFolderItIsGivenWithLooseFiles) {
    const TempFolder folder;
    QProcess process;
    process.setWorkingDirectory(folder.Path());
    process.start(QStringLiteral(MAKE_SAMPLE_GAME_BINARY),
                  {QStringLiteral("game"), QStringLiteral("3"), QStringLiteral("--loose")});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo::exists(folder.File(QStringLiteral("game/master.dat"))));
    // The count of 3 is checked from both sides: prototype 3 exists and prototype 4 does not.
    EXPECT_TRUE(QFileInfo::exists(folder.File(QStringLiteral("game/data/proto/items/00000003.pro"))));
    EXPECT_FALSE(QFileInfo::exists(folder.File(QStringLiteral("game/data/proto/items/00000004.pro"))));
    // Sorted as the game's search needs, so the game finds every entry.
    for (const char* archive : {"game/master.dat", "game/critter.dat"}) {
        const auto directory = DatDirectory::Read(folder.File(QLatin1String(archive)));
        // An empty directory would pass the order and search checks below without proving
        // anything.
        EXPECT_GT(directory->Records().size(), 10u) << archive;
        EXPECT_TRUE(directory->InGameOrder()) << archive;
        EXPECT_TRUE(directory->Missed().empty()) << archive;
    }
}

} // namespace
