/*
 * Checks the start-up step that unpacks nine game files from the DAT archives when they are not
 * lying loose in the game folder. Tests build small archives whose contents name their origin, run
 * the step through the error guard, and read the result from the loose files, the recorded
 * messages and the count of process ends. Row 0 of the table comes from critter.dat and rows 1 to
 * 8 from master.dat, with patch000.dat going first. The order of the rows matters, since the step
 * stops at the first file it cannot find.
 */
#include "formats/DatDirectory.h"
#include "platform/ErrorGuard.h"
#include "session/AppContext.h"
#include "session/GameFileCheck.h"
#include "session/ProgramState.h"
#include "session/TForm_Splash.h"
#include "support/DatBuilder.h"
#include "support/ProgramFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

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
        // The game folder is a global that outlives a test, so it is set anew for each one. The
        // archive directories are forgotten with it, so that those read for an earlier test's
        // archives are not used here.
        GameDirectory = f.GameFolder();
        ForgetDatDirectories();
    }
    // Runs the step with a fresh context. The context and the guard share f.ui, so messages and
    // process ends from either land where the tests look for them.
    void Check() {
        AppContext context(f.ProgramFolder(), f.GuardName(), f.ui);
        RunGuarded(f.ui, [&] { ExtractMissingGameFiles(context); });
    }
    QString Loose(const QString& relative) const { return f.GameFolder() + QLatin1Char('/') + relative; }
    // An archive holding the files from `first` on (critters.lst is row 0), each saying where it came from.
    void WriteArchive(const QString& name, int first, int last, const QByteArray& origin) {
        // Both ends of the range count: 1 and 8 give eight entries. Names are stored in capitals
        // while the table has them in small letters, so each lookup also shows that letter case
        // does not matter.
        DatBuilder dat;
        for (int i = first; i <= last; ++i)
            dat.Add(NineFiles[i].first.toUpper(), origin + " " + NineFiles[i].first);
        dat.WriteTo(Loose(name));
    }

    ProgramFixture f;
};

TEST_F(GameFileCheckTest, ExtractsEveryMissingFilePatchBeforeMaster) {
    WriteArchive(QStringLiteral("critter.dat"), 0, 0, "critter");
    WriteArchive(QStringLiteral("master.dat"), 1, 8, "master");
    // patch000.dat holds two of them; its copies win.
    DatBuilder patch;
    // These two are in master.dat as well, with other contents, so the text of the loose file
    // tells which archive it came from.
    patch.Add("text\\english\\game\\proto.msg", "patch proto").Add("proto\\items\\items.lst", "patch items");
    patch.WriteTo(Loose(QStringLiteral("patch000.dat")));

    Check();
    EXPECT_TRUE(f.ui.messages.isEmpty());
    EXPECT_EQ(f.ui.processEnds, 0);
    EXPECT_EQ(ReadWholeFile(Loose(QStringLiteral("data/art/critters/critters.lst"))), "critter art\\critters\\critters.lst");
    EXPECT_EQ(ReadWholeFile(Loose(QStringLiteral("data/text/english/game/perk.msg"))), "master text\\english\\game\\perk.msg");
    EXPECT_EQ(ReadWholeFile(Loose(QStringLiteral("data/text/english/game/proto.msg"))), "patch proto");
    EXPECT_EQ(ReadWholeFile(Loose(QStringLiteral("data/proto/items/items.lst"))), "patch items");
    EXPECT_EQ(ReadWholeFile(Loose(QStringLiteral("data/art/items/items.lst"))), "master art\\items\\items.lst");
    for (const char* folder : {"data/art/inven", "data/art/items", "data/proto/items", "data/text/english/game",
                               "data/scripts", "data/art/critters"})
        EXPECT_TRUE(QFileInfo(Loose(QLatin1String(folder))).isDir()) << folder;
}

TEST_F(GameFileCheckTest, ADamagedPatchArchiveIsSaidOnceAndMasterServes) {
    WriteArchive(QStringLiteral("critter.dat"), 0, 0, "critter");
    WriteArchive(QStringLiteral("master.dat"), 1, 8, "master");
    WriteWholeFile(Loose(QStringLiteral("patch000.dat")), QByteArray(40, '\xff')); // no directory in it

    Check();
    EXPECT_EQ(f.ui.processEnds, 0);
    // Eight files are looked for after the damaged archive, but the complaint must come just once
    // and must not end the program.
    EXPECT_EQ(f.ui.messages.size(), 1) << f.ui.messages.join('\n').toStdString();
    EXPECT_TRUE(f.ui.messages.value(0).startsWith(QStringLiteral("Damaged archive"))) << f.ui.messages.value(0).toStdString();
    // Starts at row 1 because critters.lst comes from critter.dat.
    for (int i = 1; i < NineFiles.size(); ++i)
        EXPECT_EQ(ReadWholeFile(Loose(NineFiles[i].second)), "master " + NineFiles[i].first) << i;
}

TEST_F(GameFileCheckTest, FilesPresentAreNeverReplacedAndNoArchiveIsNeeded) {
    // No archive is written in this test, so any attempt to unpack would have nothing to read
    // from.
    for (const auto& [entry, loose] : NineFiles)
        WriteWholeFile(Loose(loose), {}); // empty files count as present
    Check();
    EXPECT_TRUE(f.ui.messages.isEmpty());
    EXPECT_EQ(f.ui.processEnds, 0);
    for (const auto& [entry, loose] : NineFiles)
        EXPECT_EQ(QFileInfo(Loose(loose)).size(), 0) << loose.toStdString();
}

TEST_F(GameFileCheckTest, AFileNoArchiveHoldsEndsTheProgramWithItsMessage) {
    // Rows 7 and 8 are both called items.lst, which is why their messages carry the folder as
    // well; the other names are enough by themselves.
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
        // Each case needs its own game folder: files unpacked in an earlier round would count as
        // present and hide the missing one. For the same reason the step is run by hand here, as
        // Check works on the shared fixture.
        ProgramFixture local;
        GameDirectory = local.GameFolder();
        DatBuilder critter;
        DatBuilder master;
        for (int i = 0; i < NineFiles.size(); ++i)
            if (i != c.missing)
                (i == 0 ? critter : master).Add(NineFiles[i].first, "x");
        critter.WriteTo(local.GameFolder() + QStringLiteral("/critter.dat"));
        master.WriteTo(local.GameFolder() + QStringLiteral("/master.dat"));
        // Needed in each round, because the loop changes to new archives without passing through
        // SetUp.
        ForgetDatDirectories();
        AppContext context(local.ProgramFolder(), local.GuardName(), local.ui);
        RunGuarded(local.ui, [&] { ExtractMissingGameFiles(context); });
        EXPECT_EQ(local.ui.messages, QStringList{QString::fromUtf8(c.message)});
        // For row 2 the loop below expects rows 0 and 1 on disk and rows 2 to 8 absent, although
        // master.dat does hold rows 3 to 8.
        EXPECT_EQ(local.ui.processEnds, 1);
        // Files before the missing one stay extracted; none after it is looked at.
        for (int i = 0; i < NineFiles.size(); ++i)
            EXPECT_EQ(QFileInfo::exists(local.GameFolder() + QLatin1Char('/') + NineFiles[i].second), i < c.missing)
                << i;
    }
}

TEST_F(GameFileCheckTest, TheSplashNamesTheFileBeingUnpacked) {
    WriteArchive(QStringLiteral("master.dat"), 1, 8, "master");
    // Rows 0 to 6 are already there, which leaves only the two files called items.lst to unpack
    // and makes critter.dat unnecessary.
    for (int i = 0; i < 7; ++i)
        WriteWholeFile(Loose(NineFiles[i].second), "present");
    TForm_Splash splash;
    // The global points at an object on the stack, so it is cleared again before the test ends.
    SplashReference = &splash;
    Check();
    SplashReference = nullptr;
    // The last of the two lists of the same name: the prototype list.
    EXPECT_EQ(splash.Label1()->text(), QStringLiteral("Unpacking items.lst"));
    EXPECT_TRUE(QFileInfo::exists(Loose(QStringLiteral("data/art/items/items.lst"))));
    EXPECT_TRUE(QFileInfo::exists(Loose(QStringLiteral("data/proto/items/items.lst"))));
}

TEST_F(GameFileCheckTest, AGameFolderFromWindowsIsUsedWhateverItsLetterCase) {
    WriteArchive(QStringLiteral("MASTER.DAT"), 1, 8, "master");
    WriteArchive(QStringLiteral("CRITTER.DAT"), 0, 0, "critter");
    QDir().mkpath(Loose(QStringLiteral("DATA/TEXT/ENGLISH/GAME")));
    // Its content differs from the archive's copy, so an overwritten file would be noticed.
    WriteWholeFile(Loose(QStringLiteral("DATA/TEXT/ENGLISH/GAME/PERK.MSG")), "present");
    Check();
    EXPECT_TRUE(f.ui.messages.isEmpty());
    EXPECT_EQ(ReadWholeFile(Loose(QStringLiteral("DATA/TEXT/ENGLISH/GAME/PERK.MSG"))), "present");
    // The new file goes into the existing folder in capitals, under the small-letter name from the
    // table. The next check makes sure that no second perk.msg appears in a parallel small-letter
    // tree, which a case-sensitive file system would allow.
    EXPECT_TRUE(QFileInfo::exists(Loose(QStringLiteral("DATA/TEXT/ENGLISH/GAME/proto.msg"))));
    EXPECT_FALSE(QFileInfo::exists(Loose(QStringLiteral("data/text/english/game/perk.msg"))));
}

} // namespace
