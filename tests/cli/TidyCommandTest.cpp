// quillon layers counts the files of each folder layer that equal what the layers below give, and
// quillon tidy removes exactly those from the layer written into, saying why for what it leaves.
#include "CommandLineFixture.h"
#include "GameFolderSnapshot.h"
#include "cli/TidyCommand.h"
#include "game/GameFolder.h"
#include "game/unpack.h"
#include "support/OlderCopies.h"
#include "support/RecordingUiServices.h"

#include <QFileInfo>

namespace {

class TidyCommandTest : public CommandLineTest {
protected:
    QString Data(const QString& relative) const { return m_game + QStringLiteral("/data/") + relative; }
    QString Mod(const QString& relative) const { return m_game + QStringLiteral("/mods/MyMod/") + relative; }

    // Puts the file the layers below data\ give into `base` (data\ or a mod's folder), with the
    // program's own extraction, as older versions did on their first look at it.
    void CopyOut(const QString& base, const QString& folder, const QString& name) const {
        // replace() works in place, so the slashes are changed in a copy; the extraction below
        // still needs the folder with its backslashes.
        QString native = folder;
        QDir().mkpath(base + QLatin1Char('/') + native.replace(QLatin1Char('\\'), QLatin1Char('/')));
        RecordingUiServices ui;
        // A failed ASSERT leaves this function alone, not the test that called it, and it needs a
        // function returning void. The path in the message tells which copy was missing.
        ASSERT_TRUE(CopyOutAsOlderVersionsDid(GameFolder{m_game}, base + QLatin1Char('/'), folder, name, ui))
            << (folder + name).toStdString();
    }
    // Fourteen unchanged copies of every kind of file: eleven prototypes, the item list, the item
    // texts and the critters' picture list of critter.dat.
    QStringList CopyFourteen() const {
        // The list is kept in the order in which tidy reports the files, since the tests compare
        // whole outputs built from it.
        QStringList copies;
        for (int number = 1; number <= 11; ++number) {
            // Pads the number with zeros to eight digits: 1 gives 00000001.pro and 11 gives
            // 00000011.pro.
            const QString name = QStringLiteral("%1.pro").arg(number, 8, 10, QLatin1Char('0'));
            CopyOut(Data({}), QStringLiteral("proto\\items\\"), name);
            copies << QStringLiteral("proto\\items\\") + name;
        }
        CopyOut(Data({}), QStringLiteral("proto\\items\\"), QStringLiteral("items.lst"));
        CopyOut(Data({}), QStringLiteral("text\\english\\game\\"), QStringLiteral("pro_item.msg"));
        CopyOut(Data({}), QStringLiteral("art\\critters\\"), QStringLiteral("critters.lst"));
        copies << QStringLiteral("proto\\items\\items.lst") << QStringLiteral("text\\english\\game\\pro_item.msg");
        copies.prepend(QStringLiteral("art\\critters\\critters.lst"));
        return copies;
    }
    // Builds one report line for each copy, in the order given. With "removed", the critters' list
    // becomes "art\critters\critters.lst: removed (the same as in critter.dat)"; copies from other
    // folders name `below` instead.
    static QByteArray Lines(const QStringList& copies, const char* how, const char* below = "master.dat") {
        QByteArray lines;
        for (const QString& copy : copies)
            lines += copy.toUtf8() + ": " + how + " (the same as in " +
                     (copy.startsWith(QLatin1String("art\\critters")) ? "critter.dat" : below) + ")\n";
        return lines;
    }
    QString Layer(const CommandResult& layers, int row) const {
        const QStringList lines = QString::fromUtf8(layers.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // simplified() folds the padding between columns into single spaces, so the expected texts
        // don't depend on column widths. A row that isn't there gives an empty string, which fails
        // the comparison instead of reading past the list.
        return row < lines.size() ? lines[row].simplified() : QString();
    }
    CommandResult Tidy(const QStringList& more = {}) {
        return Run(QStringList{QStringLiteral("tidy"), QStringLiteral("--game"), m_game} + more);
    }
};

TEST_F(TidyCommandTest, TheFourteenUnchangedCopiesAreCountedListedAndRemovedAndTheChangedFileStays) {
    const QStringList copies = CopyFourteen();
    // A twelfth prototype, copied like the others and then altered, so that only its bytes tell it
    // from the unchanged ones.
    CopyOut(Data({}), QStringLiteral("proto\\items\\"), QStringLiteral("00000012.pro"));
    const QString changed = Data(QStringLiteral("proto/items/00000012.pro"));
    QByteArray changedBytes = ReadWholeFile(changed);
    // Flipping one bit is certain to change the byte whatever it held, and it leaves the size
    // alone: a comparison by size would take this file for a copy.
    changedBytes[20] = char(changedBytes[20] ^ 0x10);
    WriteWholeFile(changed, changedBytes);

    const CommandResult layers = Run({QStringLiteral("layers"), QStringLiteral("--game"), m_game});
    // Items 12 are the eleven unchanged prototypes and the changed one. The 14 copies are those
    // eleven, items.lst, pro_item.msg and critters.lst, so lists and texts count as copies but not
    // as items.
    EXPECT_EQ(Layer(layers, 1), QStringLiteral("1 data folder master_patches items 12; 14 unchanged copies (change "
                                               "nothing, hide later versions)"));
    EXPECT_EQ(Layer(layers, 3), QStringLiteral("3 master.dat archive master_dat items 14, critters 5, scenery 8, "
                                               "walls 4, tiles 4, misc 50"));

    // Taken after all the preparation, so that any difference found later is the command's doing.
    // It serves both the dry run and the real one, which works because the dry run must change
    // nothing.
    const auto before = SnapshotOf(m_game);
    const CommandResult dryRun = Tidy({QStringLiteral("--dry-run")});
    EXPECT_EQ(dryRun.exitCode, ExitDone);
    EXPECT_EQ(dryRun.out, Lines(copies, "would be removed") +
                              "14 unchanged file(s) would be removed from data; 1 other file(s) kept. Nothing was "
                              "removed (--dry-run).\n");
    EXPECT_EQ(dryRun.err, QByteArray());
    EXPECT_EQ(ChangedFiles(before, SnapshotOf(m_game)), QStringList());

    const CommandResult tidy = Tidy();
    EXPECT_EQ(tidy.exitCode, ExitDone);
    EXPECT_EQ(tidy.out, Lines(copies, "removed") + "14 unchanged file(s) removed from data; 1 other file(s) kept.\n");
    EXPECT_EQ(tidy.err, QByteArray());
    // The differences are the removed files. The changed prototype would show up here too if tidy
    // had touched it.
    QStringList gone = ChangedFiles(before, SnapshotOf(m_game));
    gone.sort();
    QStringList expected;
    // Each copy is taken by value because replace() alters it; the snapshot's paths start at the
    // game folder and use forward slashes.
    for (QString copy : copies)
        expected << QStringLiteral("/data/") + copy.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Both lists are sorted, so the order in which the snapshots report differences doesn't
    // matter.
    expected.sort();
    EXPECT_EQ(gone, expected);
    EXPECT_EQ(ReadWholeFile(changed), changedBytes);

    // Of the twelve items only the changed one is left, and the part about unchanged copies is
    // gone from the row.
    EXPECT_EQ(Layer(Run({QStringLiteral("layers"), QStringLiteral("--game"), m_game}), 1),
              QStringLiteral("1 data folder master_patches items 1"));
    // A second run finds nothing more to remove and still counts the changed file as kept.
    EXPECT_EQ(Tidy().out, QByteArray("0 unchanged file(s) removed from data; 1 other file(s) kept.\n"));
}

// --mod tidies the mod's folder alone, comparing it with what lies below the mod; data\ above it
// keeps its own copy.
TEST_F(TidyCommandTest, WithAModTheModsFolderAloneIsTidied) {
    CopyOut(Mod({}), QStringLiteral("proto\\items\\"), QStringLiteral("00000001.pro"));
    CopyOut(Mod({}), QStringLiteral("proto\\items\\"), QStringLiteral("00000002.pro"));
    // Overwrites the copy just made, so the mod holds one unchanged prototype and one of its own.
    WriteWholeFile(Mod(QStringLiteral("proto/items/00000002.pro")), "the mod's own");
    // An unchanged copy as well, but in data\: a run for the mod must leave it, though a plain run
    // would remove it.
    CopyOut(Data({}), QStringLiteral("proto\\items\\"), QStringLiteral("00000003.pro"));
    WriteWholeFile(m_game + QStringLiteral("/mods/mods_order.txt"), "MyMod\r\n");

    const CommandResult layers = Run({QStringLiteral("layers"), QStringLiteral("--game"), m_game});
    // A single copy takes the singular wording, "copy (changes nothing, hides", where the fourteen
    // above took "copies (change nothing, hide".
    EXPECT_EQ(Layer(layers, 1), QStringLiteral("1 data folder master_patches items 1; 1 unchanged copy (changes "
                                               "nothing, hides later versions)"));
    EXPECT_EQ(Layer(layers, 2), QStringLiteral("2 mods\\MyMod folder mods_order.txt line 1 items 2; 1 unchanged copy "
                                               "(changes nothing, hides later versions)"));

    // Given in lower case to show that the mod is found whatever its letter case; the summary
    // still spells it MyMod, as mods_order.txt does.
    const CommandResult tidy = Tidy({QStringLiteral("--mod"), QStringLiteral("mymod")});
    EXPECT_EQ(tidy.exitCode, ExitDone) << tidy.err.toStdString();
    EXPECT_EQ(tidy.out, QByteArray("proto\\items\\00000001.pro: removed (the same as in master.dat)\n"
                                   "1 unchanged file(s) removed from mods\\MyMod; 1 other file(s) kept.\n"));
    EXPECT_FALSE(QFileInfo::exists(Mod(QStringLiteral("proto/items/00000001.pro"))));
    EXPECT_EQ(ReadWholeFile(Mod(QStringLiteral("proto/items/00000002.pro"))), QByteArray("the mod's own"));
    EXPECT_TRUE(QFileInfo::exists(Data(QStringLiteral("proto/items/00000003.pro"))));
}

TEST_F(TidyCommandTest, ALinkOutOfTheLayerIsLeftAndSaid) {
    CopyOut(Data({}), QStringLiteral("proto\\items\\"), QStringLiteral("00000001.pro"));
    // What the link leads to holds the very bytes below.
    RecordingUiServices ui;
    // The same bytes as master.dat's prototype, written outside data\. As the content alone would
    // allow a removal, only the link can be what keeps the file.
    const QString outside = m_folder.Write(QStringLiteral("elsewhere/00000002.pro"),
                                           ReadFromLowerLayers(GameFolder{m_game}, QStringLiteral("proto\\items\\"),
                                                               QStringLiteral("00000002.pro"), WholeGameFile, ui));
    ASSERT_TRUE(QFile::link(outside, Data(QStringLiteral("proto/items/00000002.pro"))));
    const QByteArray outsideBytes = ReadWholeFile(outside);

    const CommandResult tidy = Tidy();
    EXPECT_EQ(tidy.exitCode, ExitDone);
    // The link is counted among the files kept, and leaving it is no failure: the exit code stays
    // ExitDone.
    EXPECT_EQ(tidy.out, QByteArray("proto\\items\\00000001.pro: removed (the same as in master.dat)\n"
                                   "1 unchanged file(s) removed from data; 1 other file(s) kept.\n"));
    EXPECT_EQ(tidy.err, QByteArray("proto\\items\\00000002.pro: left as it is: a link that leads out of data\n"));
    // Checks both ends: the link is still a link in data\, and the file it leads to still has its
    // bytes.
    EXPECT_TRUE(QFileInfo(Data(QStringLiteral("proto/items/00000002.pro"))).isSymLink());
    EXPECT_EQ(ReadWholeFile(outside), outsideBytes);
}

TEST_F(TidyCommandTest, WhatADamagedArchiveBelowWouldDecideStaysAndIsSaid) {
    // Both copies are made before the broken archive joins the layers, so they come from the
    // intact archives and do equal master.dat's files.
    CopyOut(Data({}), QStringLiteral("proto\\items\\"), QStringLiteral("00000001.pro"));
    CopyOut(Data({}), QStringLiteral("proto\\items\\"), QStringLiteral("00000002.pro"));
    const QString broken = m_game + QStringLiteral("/mods/broken.dat");
    WriteWholeFile(broken, "not an archive");
    WriteWholeFile(m_game + QStringLiteral("/mods/mods_order.txt"), "broken.dat\r\n");
    const auto before = SnapshotOf(m_game);

    const CommandResult tidy = Tidy();
    EXPECT_EQ(tidy.exitCode, ExitDone);
    EXPECT_EQ(tidy.out, QByteArray("0 unchanged file(s) removed from data; 2 other file(s) kept.\n"));
    // The archive is named once, and the reason is given once with a count, not once for each
    // file.
    EXPECT_EQ(tidy.err,
              "Damaged archive " + broken.toUtf8() +
                  "\n2 file(s) left as they are: mods\\broken.dat lies below them and is damaged, so the copy "
                  "the game would load there cannot be compared\n");
    EXPECT_EQ(ChangedFiles(before, SnapshotOf(m_game)), QStringList());
    // layers follows the same rule: with the damaged archive below them, the two files count as
    // items but not as unchanged copies.
    EXPECT_EQ(Layer(Run({QStringLiteral("layers"), QStringLiteral("--game"), m_game}), 1),
              QStringLiteral("1 data folder master_patches items 2"));
}

// Another program changes a copy after the listing: it is compared again just before it goes, and stays.
TEST_F(TidyCommandTest, ACopyChangedBetweenTheListingAndTheRemovalStays) {
    CopyOut(Data({}), QStringLiteral("proto\\items\\"), QStringLiteral("00000001.pro"));
    CopyOut(Data({}), QStringLiteral("proto\\items\\"), QStringLiteral("00000004.pro"));
    const QString changed = Data(QStringLiteral("proto/items/00000004.pro"));
    QByteArray changedBytes = ReadWholeFile(changed);
    // Only the lowest bit of one byte differs, so the second comparison has to look at the bytes,
    // not the size.
    changedBytes[30] = char(changedBytes[30] ^ 0x01);
    ForgetDatDirectories();
    // The leading :: calls the command's own function, not the fixture's helper of the same name,
    // because only this way can a callback be passed in. The callback writes the changed bytes
    // after the listing has already found 00000004.pro equal.
    const CommandResult tidy = ::Tidy({QStringLiteral("tidy"), QStringLiteral("--game"), m_game}, m_config,
                                      [&] { WriteWholeFile(changed, changedBytes); });
    EXPECT_EQ(tidy.exitCode, ExitDone);
    // One changed file doesn't stop the run: 00000001.pro still goes, and the other is counted as
    // kept.
    EXPECT_EQ(tidy.out, QByteArray("proto\\items\\00000001.pro: removed (the same as in master.dat)\n"
                                   "1 unchanged file(s) removed from data; 1 other file(s) kept.\n"));
    EXPECT_EQ(
        tidy.err,
        QByteArray("proto\\items\\00000004.pro: not removed: it changed since it was compared with master.dat\n"));
    EXPECT_EQ(ReadWholeFile(changed), changedBytes);
}

// The window works on its copies of the lists and texts while it is open: tidy waits for it, but
// a dry run still lists.
TEST_F(TidyCommandTest, AnOpenWindowsLayerIsNotTidied) {
    CopyOut(Data({}), QStringLiteral("proto\\items\\"), QStringLiteral("items.lst"));
    GameFolder window;
    // The directory has to be set before ItemTextCache() is asked, since the cache belongs to this
    // one game folder.
    window.directory = m_game;
    WriteWholeFile(window.ItemTextCache(), "[cache]\r\n"); // where a window keeps them
    const CommandResult tidy = Tidy();
    // The whole run is refused before anything is listed, so standard output stays empty and even
    // an unchanged copy remains.
    EXPECT_EQ(tidy.exitCode, ExitInputProblem);
    EXPECT_EQ(tidy.out, QByteArray());
    EXPECT_EQ(tidy.err, "Not tidied: Quillon has the item texts of " + m_game.toUtf8() +
                            " open (a window keeps them in its cache). Close its window first, or use its Options > "
                            "\"Tidy unchanged copies...\"; if none is open, start Quillon and close it once.\n");
    EXPECT_TRUE(QFileInfo::exists(Data(QStringLiteral("proto/items/items.lst"))));
    // The cache file is still there. A dry run removes nothing, so it needn't wait for the window,
    // and it finds the copy the refused run left.
    EXPECT_EQ(Tidy({QStringLiteral("--dry-run")}).out,
              QByteArray("proto\\items\\items.lst: would be removed (the same as in master.dat)\n"
                         "1 unchanged file(s) would be removed from data; 0 other file(s) kept. Nothing was removed "
                         "(--dry-run).\n"));
}

TEST_F(TidyCommandTest, AUsageErrorEndsWithTwo) {
    // `said` is the first line alone; the hint about --help is the same for each case and is added
    // in the loop.
    const struct {
        QStringList arguments;
        QByteArray said;
    } cases[] = {
        {{QStringLiteral("extra")}, "quillon: unexpected argument 'extra'"},
        {{QStringLiteral("--kind"), QStringLiteral("items")}, "quillon: Unknown option 'kind'."},
        {{QStringLiteral("--mod"), QStringLiteral("/no/such/mod")},
         "quillon: '/no/such/mod' is neither a folder mod of mods\\mods_order.txt nor a folder"},
    };
    for (const auto& c : cases) {
        // Tidy puts a valid game folder before these arguments, so they are the only thing the
        // command can object to.
        const CommandResult result = Tidy(c.arguments);
        EXPECT_EQ(result.exitCode, ExitUsage) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(result.err, c.said + "\nTry 'quillon --help'.\n");
    }
}

} // namespace
