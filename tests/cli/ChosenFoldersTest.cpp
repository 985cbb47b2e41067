#include "CommandLineFixture.h"
#include "GameFolderSnapshot.h"
#include "cli/CommandTable.h"
#include "game/GameFolder.h"
#include "game/unpack.h"
#include "support/RecordingUiServices.h"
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
    EXPECT_EQ(commands, Commands().size() - 1); // each command takes --game but unpack, which reads an archive alone

    // The folder quillon.ini names is held to the same rule.
    WriteWholeFile(m_config + QStringLiteral("/quillon.ini"),
                   "[Main]\r\nFallout2_Directory=" + noGame.toUtf8() + "\r\n");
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

// A mod's data folder given itself, as its installer lays it out: two item prototypes, their
// list, and data\\ai.txt, which every game's data folder keeps in a data folder of its own.
class ModDataFolderTest : public CommandLineTest {
protected:
    void SetUp() override {
        CommandLineTest::SetUp();
        m_data = m_mod.File(QStringLiteral("Fallout2_Unofficial_Patch/data"));
        RecordingUiServices ui;
        for (const char* name : {"00000001.pro", "00000004.pro"})
            WriteWholeFile(m_data + QStringLiteral("/proto/items/") + QLatin1String(name),
                           ReadFromLowerLayers(GameFolder{m_game}, QStringLiteral("proto\\items\\"),
                                               QLatin1String(name), WholeGameFile, ui));
        WriteWholeFile(m_data + QStringLiteral("/proto/items/items.lst"), "00000001.pro\r\n00000004.pro\r\n");
        WriteWholeFile(m_data + QStringLiteral("/data/ai.txt"), "[Arroyo Warrior]\r\npacket_num=0\r\n");
    }
    CommandResult RunOnMod(const QString& command, const QString& mod, const QStringList& more = {}) {
        return Run(QStringList{command, QStringLiteral("--mod"), mod} + more);
    }

    TempFolder m_mod;
    QString m_data;
};

TEST_F(ModDataFolderTest, AFolderLaidOutLikeDataIsTheModsRootThoughItHoldsADataFolder) {
    // The data folder itself, and the folder holding it, are the same mod.
    int run = 0;
    for (const QString& mod : {m_data, m_mod.File(QStringLiteral("Fallout2_Unofficial_Patch"))}) {
        SCOPED_TRACE(mod.toStdString());
        const QString out = m_folder.File(QStringLiteral("dump%1").arg(++run));
        const CommandResult dump = RunOnMod(QStringLiteral("dump"), mod, {out});
        EXPECT_EQ(dump.exitCode, ExitDone) << dump.err.toStdString();
        EXPECT_EQ(dump.out, "2 file(s) written, 0 unchanged.\n");
        EXPECT_EQ(dump.err, QByteArray());
        EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/items/00000004.json")));
    }
}

// A mod's folder in which a command finds no prototype of the kinds it is asked for says so and
// ends with 1: a script given the wrong folder fails instead of passing with nothing done.
TEST_F(ModDataFolderTest, AModFolderWithoutPrototypesOfTheKindsIsAProblem) {
    const QString inner = m_data + QStringLiteral("/data");
    const QByteArray innerName = QDir::toNativeSeparators(inner).toUtf8();
    const QByteArray dataName = QDir::toNativeSeparators(m_data).toUtf8();
    const QByteArray tail = " that a list names (proto\\items\\items.lst ...): --mod takes a folder laid out like "
                            "data, or one holding data\n";
    const QString out = m_folder.File(QStringLiteral("dump"));
    const struct {
        QString command;
        QString mod;
        QStringList more;
        QByteArray out;
        QByteArray said;
    } cases[] = {
        {QStringLiteral("dump"), inner, {out}, "0 file(s) written, 0 unchanged.\n",
         innerName + " holds no prototype of items, critters, scenery, walls, tiles, misc" + tail},
        {QStringLiteral("dump"), m_data, {QStringLiteral("--kind"), QStringLiteral("critters"), out},
         "0 file(s) written, 0 unchanged.\n", dataName + " holds no prototype of critters" + tail},
        {QStringLiteral("export"), inner, {}, {}, innerName + " holds no prototype of items" + tail},
        {QStringLiteral("export"), m_data, {QStringLiteral("--kind"), QStringLiteral("walls")}, {},
         dataName + " holds no prototype of walls" + tail},
        {QStringLiteral("changes"), inner, {}, {}, innerName + " holds no prototype of items" + tail},
        {QStringLiteral("changes"), m_data, {QStringLiteral("--kind"), QStringLiteral("misc")}, {},
         dataName + " holds no prototype of misc" + tail},
        {QStringLiteral("check"), inner, {}, "0 error(s), 0 warning(s).\n",
         innerName + " holds no prototype of items, critters, scenery, walls, tiles, misc" + tail},
        {QStringLiteral("check"), m_data, {QStringLiteral("--kind"), QStringLiteral("tiles")},
         "0 error(s), 0 warning(s).\n", dataName + " holds no prototype of tiles" + tail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.command + QLatin1Char(' ') + c.more.join(QLatin1Char(' '))).toStdString());
        const CommandResult result = RunOnMod(c.command, c.mod, c.more);
        EXPECT_EQ(result.exitCode, ExitInputProblem);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.said);
    }
    EXPECT_FALSE(QFileInfo::exists(out));
}

} // namespace
