// An archive entry the game's search cannot find is not there for any command, and layers and
// check name the archive and those entries.
#include "CommandLineFixture.h"
#include "game/GameFolder.h"
#include "game/unpack.h"
#include "support/DatBuilder.h"
#include "support/RecordingUiServices.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Gives the sample game two archives with entries that the game's search misses, and checks how
// layers and check report them. SetUp records the findings of the untouched game first and only
// then adds the archives, a folder mod and the order file that makes them layers. The tests look
// for one message for each archive and, beyond that, exactly the recorded findings, which shows
// that the broken entries were not read as prototypes.
class UnfoundEntriesTest : public CommandLineTest {
protected:
    void SetUp() override {
        CommandLineTest::SetUp();
        RecordingUiServices ui;
        // Reads a prototype's bytes from the layers below data\. It has to run before
        // mods_order.txt is written, while only the game's own archives can answer.
        const auto original = [&](const char* name) {
            return ReadFromLowerLayers(GameFolder{m_game}, QStringLiteral("proto\\items\\"), QLatin1String(name),
                                       WholeGameFile, ui);
        };
        const QByteArray third = original("00000003.pro");
        const QByteArray fourth = original("00000004.pro");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with empty
        // prototypes.
        ASSERT_FALSE(third.isEmpty());
        ASSERT_FALSE(fourth.isEmpty());
        // Has to come before the archives are added, or their findings would become part of the
        // baseline.
        m_baseline = Findings(Check());
        // Reversed, the search meets the middle entry alone: the others, broken, are never read.
        DatBuilder()
            .KeepOrder()
            .Add("proto\\items\\00000005.pro", "x")
            .Add("proto\\items\\00000004.pro", "x")
            .Add("proto\\items\\00000003.pro", third)
            .Add("proto\\items\\00000002.pro", "x")
            .Add("proto\\items\\00000001.pro", "x")
            .WriteTo(m_game + QStringLiteral("/mods/unsorted.dat"));
        // Two names that differ in letter case alone are one name to the game, so only one of the
        // two entries can be found.
        DatBuilder()
            .Add("art\\items\\x.frm", "first")
            .Add("ART\\ITEMS\\X.FRM", "second")
            .WriteTo(m_game + QStringLiteral("/mods/twins.dat"));
        // The original bytes again, so the mod's prototype adds no finding beyond the baseline.
        m_folder.Write(QStringLiteral("game/mods/MyMod/proto/items/00000004.pro"), fourth);
        // Later lines lie higher: twins.dat, on the last line, is layer 2 and unsorted.dat layer
        // 3, just below data\.
        m_folder.Write(QStringLiteral("game/mods/mods_order.txt"), "MyMod\r\nunsorted.dat\r\ntwins.dat\r\n");
    }

    CommandResult Check(const QStringList& more = {}) {
        return Run(QStringList{QStringLiteral("check"), QStringLiteral("--game"), m_game, QStringLiteral("--kind"),
                               QStringLiteral("items")} +
                   more);
    }
    // The finding lines of a text report, without its summary.
    static QStringList Findings(const CommandResult& result) {
        QStringList lines = QString::fromUtf8(result.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The summary is the last line. The check for an empty list is needed because removeLast()
        // must not be called on one.
        if (!lines.isEmpty())
            lines.removeLast();
        return lines;
    }

    QStringList m_baseline;
};

TEST_F(UnfoundEntriesTest, LayersCountsWhatTheGameFindsAndNamesTheRestUnderTheArchivesRow) {
    const CommandResult layers = Run({QStringLiteral("layers"), QStringLiteral("--game"), m_game});
    EXPECT_EQ(layers.exitCode, ExitDone) << layers.err.toStdString();
    // The lines are not simplified here, since the indentation is part of what is compared.
    const QStringList lines = QString::fromUtf8(layers.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // indexOf() with an expression matches the whole line, hence the trailing .*; four backslashes
    // in the source stand for one in the path.
    const qsizetype twins = lines.indexOf(QRegularExpression(QStringLiteral("^  2  mods\\\\twins\\.dat .*")));
    ASSERT_GE(twins, 0) << layers.out.toStdString();
    EXPECT_TRUE(lines[twins].endsWith(QStringLiteral("no prototypes"))) << lines[twins].toStdString();
    // value() gives an empty string past the end, so a missing line fails the comparison instead
    // of reading out of range.
    EXPECT_EQ(lines.value(twins + 1),
              QStringLiteral("     1 of 2 entries the game cannot find: the game finds another "
                             "entry of the same name, whatever its letter case (art\\items\\x.frm)"));
    EXPECT_TRUE(lines.value(twins + 2).startsWith(QStringLiteral("  3  mods\\unsorted.dat ")));
    EXPECT_TRUE(lines.value(twins + 2).endsWith(QStringLiteral("items 1"))) << lines.value(twins + 2).toStdString();
    // With 5, 4, 3, 2, 1 stored, a search for 5 or 4 starts at 3 and turns towards 2 and 1, while
    // one for 2 or 1 turns towards 5 and 4. Only 3 is found, so 4 of 5 are missed. layers names
    // three of them and then puts dots.
    EXPECT_EQ(
        lines.value(twins + 3),
        QStringLiteral("     4 of 5 entries the game cannot find: the directory is not in the game's order "
                       "(proto\\items\\00000005.pro, proto\\items\\00000004.pro, proto\\items\\00000002.pro, ...)"));
    // The folder mod, master.dat and critter.dat: rows alone.
    EXPECT_EQ(lines.filter(QStringLiteral("cannot find")).size(), 2) << layers.out.toStdString();
}

TEST_F(UnfoundEntriesTest, CheckNamesEachArchiveFirstAndReadsNoEntryTheGameCannotFind) {
    const CommandResult result = Check();
    EXPECT_EQ(result.exitCode, ExitInputProblem) << result.err.toStdString();
    const QStringList findings = Findings(result);
    ASSERT_GE(findings.size(), 2) << result.out.toStdString();
    EXPECT_EQ(findings[0], QStringLiteral("mods/twins.dat: 1 of 2 entries the game cannot find: the game finds another "
                                          "entry of the same name, whatever its letter case (art\\items\\x.frm) "
                                          "[error unfound-entry]"));
    // Unlike layers, check names all four entries, and it writes the archive's path with a forward
    // slash.
    EXPECT_EQ(findings[1],
              QStringLiteral("mods/unsorted.dat: 4 of 5 entries the game cannot find: the directory is not "
                             "in the game's order (proto\\items\\00000005.pro, proto\\items\\00000004.pro, "
                             "proto\\items\\00000002.pro, proto\\items\\00000001.pro) [error unfound-entry]"));
    // The broken prototypes the game cannot find add no finding of their own.
    EXPECT_EQ(findings.mid(2), m_baseline);

    const QJsonArray json =
        QJsonDocument::fromJson(Check({QStringLiteral("--format"), QStringLiteral("json")}).out).array();
    ASSERT_GE(json.size(), 2);
    // The JSON keeps the order of the text report, so the second object is unsorted.dat.
    const QJsonObject unsorted = json[1].toObject();
    EXPECT_EQ(unsorted[QStringLiteral("file")].toString(), QStringLiteral("mods/unsorted.dat"));
    // The finding concerns the archive as a whole, so it names no field; a key left out would read
    // as an empty string too.
    EXPECT_EQ(unsorted[QStringLiteral("field")].toString(), QString());
    EXPECT_EQ(unsorted[QStringLiteral("rule")].toString(), QStringLiteral("unfound-entry"));
    EXPECT_EQ(unsorted[QStringLiteral("severity")].toString(), QStringLiteral("error"));
}

// With --mod the mod's prototypes are checked; the archives of the game are none of its business.
TEST_F(UnfoundEntriesTest, CheckOfAModLeavesTheGamesArchivesAlone) {
    const CommandResult result = Check({QStringLiteral("--mod"), QStringLiteral("MyMod")});
    EXPECT_FALSE(result.out.contains("unfound-entry")) << result.out.toStdString();
    // An empty output would also pass the line above; the summary at the end shows that the check
    // did run.
    EXPECT_TRUE(result.out.endsWith(" warning(s).\n")) << result.out.toStdString();
}

} // namespace
