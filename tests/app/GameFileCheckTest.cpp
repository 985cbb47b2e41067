/*
 * Runs the start-up search for nine game files over temporary game folders, and checks what the
 * user is told, whether the program is ended, and that the folder is left as it was. Each test
 * lays out archives or loose files first, then calls Check(), which runs FindStartupFiles under
 * the error guard so that a failure shows up in the fixture's recorded messages and processEnds.
 * The search reads the shared GameDirectory, so that must name the folder under test beforehand.
 */
#include "formats/DatDirectory.h"
#include "platform/ErrorGuard.h"
#include "session/AppContext.h"
#include "session/GameFileCheck.h"
#include "session/ProgramState.h"
#include "cli/GameFolderSnapshot.h"
#include "support/DatBuilder.h"
#include "support/ProgramFixture.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The nine files, as entry names and as loose files under the game folder.
const QList<std::pair<QByteArray, QString>> NineFiles = {
    {"art\\critters\\critters.lst", "data/art/critters/critters.lst"},
    {"text\\english\\game\\perk.msg", "data/text/english/game/perk.msg"},
    {"text\\english\\game\\pro_item.msg", "data/text/english/game/pro_item.msg"},
    {"text\\english\\game\\pro_misc.msg", "data/text/english/game/pro_misc.msg"},
    {"text\\english\\game\\proto.msg", "data/text/english/game/proto.msg"},
    {"scripts\\scripts.lst", "data/scripts/scripts.lst"},
    {"art\\inven\\inven.lst", "data/art/inven/inven.lst"},
    {"art\\items\\items.lst", "data/art/items/items.lst"},
    {"proto\\items\\items.lst", "data/proto/items/items.lst"},
};

class GameFileCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameDirectory = f.GameFolder();
        // Follows the change of GameDirectory and comes before any lookup, so directories read for
        // an earlier test's folder don't answer for this one.
        ForgetDatDirectories();
    }
    void Check() {
        AppContext context(f.ProgramFolder(), f.GuardName(), f.ui);
        RunGuarded(f.ui, [&] { FindStartupFiles(context); });
    }
    QString Loose(const QString& relative) const { return f.GameFolder() + QLatin1Char('/') + relative; }
    // An archive holding the files from `first` on (critters.lst is row 0), each saying where it came from.
    void WriteArchive(const QString& name, int first, int last, const QByteArray& origin) {
        DatBuilder dat;
        // `last` is inclusive: 1 to 8 adds eight entries. Names go in as upper case here but in
        // the table's lower case in the missing-file test, so the lookup has to accept both
        // spellings.
        for (int i = first; i <= last; ++i)
            dat.Add(NineFiles[i].first.toUpper(), origin + " " + NineFiles[i].first);
        dat.WriteTo(Loose(name));
    }

    // GoogleTest builds a new fixture object for each test, so messages and processEnds start
    // afresh.
    ProgramFixture f;
};

TEST_F(GameFileCheckTest, EveryFileIsFoundThroughTheLoadOrderAndNoneIsCopied) {
    WriteArchive(QStringLiteral("critter.dat"), 0, 0, "critter");
    WriteArchive(QStringLiteral("master.dat"), 1, 8, "master");
    DatBuilder patch;
    // Both entries are also in master.dat (rows 4 and 8), so the two archives overlap.
    patch.Add("text\\english\\game\\proto.msg", "patch proto").Add("proto\\items\\items.lst", "patch items");
    patch.WriteTo(Loose(QStringLiteral("patch000.dat")));
    // Taken after the archives are written, so the later comparison shows just what Check()
    // changed.
    const auto before = SnapshotOf(f.GameFolder());

    Check();
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join('\n').toStdString();
    EXPECT_EQ(f.ui.processEnds, 0);
    // A copy in data\ would hide every later version of the mods below it.
    EXPECT_EQ(ChangedFiles(before, SnapshotOf(f.GameFolder())), QStringList());
    EXPECT_FALSE(QFileInfo::exists(Loose(QStringLiteral("data"))));
}

TEST_F(GameFileCheckTest, ADamagedPatchArchiveIsSaidOnceAndMasterServes) {
    WriteArchive(QStringLiteral("critter.dat"), 0, 0, "critter");
    WriteArchive(QStringLiteral("master.dat"), 1, 8, "master");
    WriteWholeFile(Loose(QStringLiteral("patch000.dat")), QByteArray(40, '\xff')); // no directory in it

    Check();
    EXPECT_EQ(f.ui.processEnds, 0);
    // Nine files are looked up, yet the damaged archive may add one message, not one per lookup.
    EXPECT_EQ(f.ui.messages.size(), 1) << f.ui.messages.join('\n').toStdString();
    // value(0) gives an empty string when there is no message, so the test fails here instead of
    // crashing.
    EXPECT_TRUE(f.ui.messages.value(0).startsWith(QStringLiteral("Damaged archive"))) << f.ui.messages.value(0).toStdString();
}

TEST_F(GameFileCheckTest, LooseFilesServeAndNoArchiveIsNeeded) {
    for (const auto& [entry, loose] : NineFiles)
        WriteWholeFile(Loose(loose), {}); // empty files count as present
    Check();
    EXPECT_TRUE(f.ui.messages.isEmpty());
    EXPECT_EQ(f.ui.processEnds, 0);
    for (const auto& [entry, loose] : NineFiles)
        EXPECT_EQ(QFileInfo(Loose(loose)).size(), 0) << loose.toStdString();
}

TEST_F(GameFileCheckTest, AFileNoLayerHoldsEndsTheProgramWithItsMessage) {
    // Row 0 is reported against critter.dat, the other rows against master.dat. Rows 7 and 8 are
    // both named items.lst, so their messages keep a folder prefix to tell them apart.
    struct Case {
        int missing; // the row no archive holds
        const char* message;
    } cases[] = {
        {0, "Nie mogę wypakowac pliku \"critters.lst\" z critter.dat"},
        {2, "Nie mogę wypakowac pliku \"pro_item.msg\" z master.dat"},
        {7, "Nie mogę wypakowac pliku \"art\\items.lst\" z master.dat"},
        {8, "Nie mogę wypakowac pliku \"proto\\items.lst\" z master.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case gets its own folder and message list; otherwise archives and messages from the
        // previous case would spoil the exact comparison below. GameDirectory has to be pointed at
        // it again.
        ProgramFixture local;
        GameDirectory = local.GameFolder();
        DatBuilder critter;
        DatBuilder master;
        for (int i = 0; i < NineFiles.size(); ++i)
            if (i != c.missing)
                (i == 0 ? critter : master).Add(NineFiles[i].first, "x");
        critter.WriteTo(local.GameFolder() + QStringLiteral("/critter.dat"));
        master.WriteTo(local.GameFolder() + QStringLiteral("/master.dat"));
        // Needed in every round, after the archives are written and before the search opens them.
        ForgetDatDirectories();
        AppContext context(local.ProgramFolder(), local.GuardName(), local.ui);
        RunGuarded(local.ui, [&] { FindStartupFiles(context); });
        EXPECT_EQ(local.ui.messages, QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(local.ui.processEnds, 1);
        // The search ends without having unpacked the eight files that were found.
        EXPECT_FALSE(QFileInfo::exists(local.GameFolder() + QStringLiteral("/data")));
    }
}

TEST_F(GameFileCheckTest, AGameFolderFromWindowsIsUsedWhateverItsLetterCase) {
    // Starts at row 2, so perk.msg (row 1) is in neither archive. The upper-case loose file below
    // has to supply it, or the program would end with a message.
    WriteArchive(QStringLiteral("MASTER.DAT"), 2, 8, "master");
    WriteArchive(QStringLiteral("CRITTER.DAT"), 0, 0, "critter");
    QDir().mkpath(Loose(QStringLiteral("DATA/TEXT/ENGLISH/GAME")));
    WriteWholeFile(Loose(QStringLiteral("DATA/TEXT/ENGLISH/GAME/PERK.MSG")), "present");
    Check();
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join('\n').toStdString();
    EXPECT_EQ(f.ui.processEnds, 0);
    EXPECT_EQ(ReadWholeFile(Loose(QStringLiteral("DATA/TEXT/ENGLISH/GAME/PERK.MSG"))), "present");
    // proto.msg (row 4) comes from MASTER.DAT and must not be unpacked beside the loose file.
    EXPECT_FALSE(QFileInfo::exists(Loose(QStringLiteral("DATA/TEXT/ENGLISH/GAME/proto.msg"))));
}

} // namespace
