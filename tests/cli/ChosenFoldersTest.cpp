#include "CommandLineFixture.h"
#include "GameFolderSnapshot.h"
#include "cli/CommandTable.h"
#include "support/QtPrinters.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// What a command needs after its options to get as far as reading the game.
QStringList ArgumentsAfterOptions(const CommandSpec& command, const TempFolder& folder) {
    if (command.argument == QLatin1String("FILE"))
        return {folder.Write(QStringLiteral("edits.csv"), "file,Cost\r\n00000004.pro,5\r\n")};
    if (command.argument == QLatin1String("OUTDIR"))
        return {folder.File(QStringLiteral("dump"))};
    if (command.argument == QLatin1String("INDIR")) {
        folder.Write(QStringLiteral("in/items/00000004.json"), "{\"file\": \"00000004.pro\", \"Cost\": 5}\n");
        return {folder.File(QStringLiteral("in"))};
    }
    return {};
}

// A folder without fallout2.exe is no game, as the window's start-up check finds: every command
// refuses it as a usage error with the window's reason, and writes nothing, rather than report
// on an empty game as if all were well.
TEST_F(CommandLineTest, EveryCommandRefusesAGameFolderWithoutTheGame) {
    const QString noGame = m_folder.File(QStringLiteral("not a game"));
    QDir().mkpath(noGame + QStringLiteral("/data/proto/items"));
    const QByteArray said = "quillon: " + noGame.toUtf8() +
                            " holds no game: Brakuje pliku Fallout2.exe\nTry 'quillon --help'.\n";
    qsizetype commands = 0;
    for (const CommandSpec& command : Commands()) {
        if (std::none_of(command.options.begin(), command.options.end(),
                         [](const OptionSpec& spec) { return spec.option == &GameOption; }))
            continue;
        ++commands;
        SCOPED_TRACE(command.name.toStdString());
        TempFolder elsewhere;
        const auto before = SnapshotOf(m_folder.Path());
        const CommandResult result = Run(QStringList{command.name, QStringLiteral("--game"), noGame} +
                                         ArgumentsAfterOptions(command, elsewhere));
        EXPECT_EQ(result.exitCode, ExitUsage);
        EXPECT_EQ(result.err, said);
        EXPECT_EQ(result.out, QByteArray());
        EXPECT_EQ(ChangedFiles(before, SnapshotOf(m_folder.Path())), QStringList());
        EXPECT_FALSE(QFileInfo::exists(elsewhere.File(QStringLiteral("dump"))));
    }
    EXPECT_EQ(commands, Commands().size()); // each command takes --game

    // The folder quillon.ini names is held to the same rule.
    WriteWholeFile(m_config + QStringLiteral("/quillon.ini"), "[Main]\r\nFallout2_Directory=" + noGame.toUtf8() + "\r\n");
    const CommandResult configured = Run({QStringLiteral("check")});
    EXPECT_EQ(configured.exitCode, ExitUsage);
    EXPECT_EQ(configured.err, said);
}

// The executable is found whatever its letter case, as the window finds it.
TEST_F(CommandLineTest, AGameWhoseExecutableIsInUpperCaseIsAGame) {
    ASSERT_TRUE(QFile::rename(m_game + QStringLiteral("/fallout2.exe"), m_game + QStringLiteral("/FALLOUT2.EXE")));
    const CommandResult result = Export({QStringLiteral("--type"), QStringLiteral("weapon")});
    EXPECT_EQ(result.exitCode, ExitDone) << result.err.toStdString();
    EXPECT_EQ(result.out.count("\r\n"), 3); // the header and weapons 4 and 11
}

} // namespace
