// `quillon pack` and `quillon unpack`: a folder mod shipped as the archive the game reads, and
// an archive taken apart; the real mod's archive survives the round trip file for file.
#include "CommandLineFixture.h"
#include "GameFolderSnapshot.h"
#include "formats/DatDirectory.h"
#include "game/GameFolder.h"
#include "game/unpack.h"
#include "support/RecordingUiServices.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>

namespace {

// Packs a small mod and reads the archive back in three ways: through its directory, by looking up
// single entries, and through the game's layers as the other commands do. The fixture prepares a
// mod whose one weapon differs from the game's, so the bytes read show which layer supplied them.
// The last test takes a real archive through unpack, pack and unpack, and compares the two
// unpacked trees as maps from relative path to bytes, so their different roots do not matter.
std::map<QString, QByteArray> FilesUnder(const QString& root) {
    std::map<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(root).relativeFilePath(path)] = ReadWholeFile(path);
    }
    return files;
}

// Each test starts with mods/MyMod holding one altered prototype and mods_order.txt listing that
// folder alone; no archive has been packed yet.
class PackCommandTest : public CommandLineTest {
protected:
    void SetUp() override {
        CommandLineTest::SetUp();
        ForgetDatDirectories();
        RecordingUiServices ui;
        // Read before the mod's copy is written and listed, so these are the game's own bytes.
        m_weapon = ReadFromLowerLayers(GameFolder{m_game}, QStringLiteral("proto\\items\\"), QStringLiteral("00000004.pro"),
                                       1 << 20, ui);
        // Flips the lowest bit of the last byte, so 0 becomes 1 and 1 becomes 0. The length stays
        // the same but the content no longer equals the game's, so a later read that matches
        // m_weapon cannot have come from the game's own copy. The read above must have returned at
        // least one byte.
        m_weapon[m_weapon.size() - 1] = char(m_weapon.back() ^ 1);
        WriteWholeFile(m_game + QStringLiteral("/mods/MyMod/proto/items/00000004.pro"), m_weapon);
        WriteWholeFile(m_game + QStringLiteral("/mods/mods_order.txt"), "MyMod\r\n");
    }
    // The extra arguments go last, after the game and the mod, so a test can add -o without
    // repeating the rest.
    CommandResult Pack(const QStringList& more = {}) {
        return Run(QStringList{QStringLiteral("pack"), QStringLiteral("--game"), m_game, QStringLiteral("--mod"),
                               QStringLiteral("MyMod")} +
                   more);
    }
    QByteArray m_weapon;
};

// Packed beside the folder, never over an archive nobody named; listed in mods_order.txt in the
// folder's place, the game reads the prototype from it.
TEST_F(PackCommandTest, TheModPacksBesideItsFolderAndTheGameReadsTheArchive) {
    const QString archive = m_game + QStringLiteral("/mods/MyMod.dat");
    const CommandResult packed = Pack();
    ASSERT_EQ(packed.exitCode, ExitDone) << packed.err.toStdString();
    EXPECT_TRUE(packed.out.startsWith("1 file(s), ")) << packed.out.toStdString();
    EXPECT_TRUE(packed.out.contains("packed into " + QDir::toNativeSeparators(archive).toUtf8()));
    // Kept to compare with the archive written by the third run, which names the same path with
    // -o.
    const QByteArray first = ReadWholeFile(archive);

    const CommandResult again = Pack();
    EXPECT_EQ(again.exitCode, ExitInputProblem);
    EXPECT_EQ(again.err, "Not packed: " + archive.toUtf8() + " exists already; name it with -o to write over it\n");
    EXPECT_EQ(Pack({QStringLiteral("-o"), archive}).exitCode, ExitDone);
    EXPECT_EQ(ReadWholeFile(archive), first); // the same folder packs to the same bytes

    // Both listed: said, as one hides the other.
    WriteWholeFile(m_game + QStringLiteral("/mods/mods_order.txt"), "MyMod.dat\r\nMyMod\r\n");
    EXPECT_TRUE(Run({QStringLiteral("layers"), QStringLiteral("--game"), m_game})
                    .out.endsWith("mods\\MyMod and mods\\MyMod.dat are both in the order: the higher one's files hide "
                                  "the other's.\n"));
    // With the folder gone and only the archive listed, the altered weapon can come from nowhere
    // but the archive. Had the folder stayed, its loose copy could satisfy the check.
    QDir(m_game + QStringLiteral("/mods/MyMod")).removeRecursively();
    WriteWholeFile(m_game + QStringLiteral("/mods/mods_order.txt"), "MyMod.dat\r\n");
    // The archive has been written since the set-up's call, so this is repeated before the layers
    // are read again.
    ForgetDatDirectories();
    RecordingUiServices ui;
    EXPECT_EQ(ReadFromLowerLayers(GameFolder{m_game}, QStringLiteral("proto\\items\\"), QStringLiteral("00000004.pro"),
                                  1 << 20, ui),
              m_weapon);
}

// A file at the mod's root is stored without folder, and sorts among the others by that name,
// as the game compares it: the game finds every entry, and so does every command.
TEST_F(PackCommandTest, AFileAtTheModsRootLeavesEveryEntryFound) {
    WriteWholeFile(m_game + QStringLiteral("/mods/MyMod/readme.txt"), "read me");
    WriteWholeFile(m_game + QStringLiteral("/mods/MyMod/art/items/a.frm"), "a");
    WriteWholeFile(m_game + QStringLiteral("/mods/MyMod/text/english/x.msg"), "{1}{}{x}\r\n");
    ASSERT_EQ(Pack().exitCode, ExitDone);
    const QString archive = m_game + QStringLiteral("/mods/MyMod.dat");
    const auto directory = DatDirectory::Read(archive);
    // Three files written here and the fixture's weapon make four.
    ASSERT_EQ(directory->Records().size(), 4u);
    // The order is art, proto, readme.txt, text, which puts the root file at index 2 of 0 to 3.
    // Were it sorted as "\readme.txt", the backslash would move it to one end, because its code
    // lies after the capital letters and before the small ones.
    EXPECT_EQ(directory->StoredName(2), "readme.txt"); // the search's first middle
    EXPECT_TRUE(directory->InGameOrder());
    EXPECT_TRUE(directory->Missed().empty());
    // Lookups join folder, backslash and name. A root file's folder is empty, so it is asked for
    // with a leading backslash although its stored name has none, and it must still be found.
    for (const char* name : {"art\\items\\a.frm", "proto\\items\\00000004.pro", "\\readme.txt", "text\\english\\x.msg"})
        EXPECT_TRUE(FindDatEntry(archive, QLatin1String(name))) << name;

    QDir(m_game + QStringLiteral("/mods/MyMod")).removeRecursively();
    WriteWholeFile(m_game + QStringLiteral("/mods/mods_order.txt"), "MyMod.dat\r\n");
    const CommandResult layers = Run({QStringLiteral("layers"), QStringLiteral("--game"), m_game});
    EXPECT_TRUE(layers.out.contains("mods\\MyMod.dat")) << layers.out.toStdString();
    EXPECT_FALSE(layers.out.contains("cannot find")) << layers.out.toStdString();
    RecordingUiServices ui;
    // The proto entry must still be reachable with the root file stored among its neighbours.
    EXPECT_EQ(ReadFromLowerLayers(GameFolder{m_game}, QStringLiteral("proto\\items\\"), QStringLiteral("00000004.pro"),
                                  1 << 20, ui),
              m_weapon);
}

// Mistakes in the command line end with ExitUsage, unlike the refusal to overwrite an archive,
// which ends with ExitInputProblem.
TEST_F(PackCommandTest, UsageMistakesAreUsageErrors) {
    const struct {
        QStringList arguments;
        QByteArray said;
    } cases[] = {
        {{QStringLiteral("pack"), QStringLiteral("--game"), m_game}, "quillon: pack needs --mod: the folder mod to pack\n"},
        {{QStringLiteral("pack"), QStringLiteral("--game"), m_game, QStringLiteral("--mod"), QStringLiteral("MyMod"),
          QStringLiteral("--level"), QStringLiteral("10")},
         "quillon: --level takes 0 to 9, not '10'\n"},
        {{QStringLiteral("unpack"), QStringLiteral("only.dat")},
         "quillon: unpack needs the archive and the folder to unpack into\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const CommandResult result = Run(c.arguments);
        EXPECT_EQ(result.exitCode, ExitUsage);
        // Only the start is compared, so more text may follow the message.
        EXPECT_TRUE(result.err.startsWith(c.said)) << result.err.toStdString();
    }
    // The --level case names a mod that could be packed, so an archive here would mean the level
    // was checked too late.
    EXPECT_FALSE(QFileInfo::exists(m_game + QStringLiteral("/mods/MyMod.dat")));
}

// The real mod's archive unpacked, packed again and unpacked once more: the same 1,713 files,
// byte for byte, and the packed directory in the engine's order with the same names.
TEST(RealDataPack, TheRealModsArchiveSurvivesUnpackAndPack) {
    const QString rpu = QStringLiteral(QUILLON_REALDATA_DIR "/mods/rpu.dat");
    if (!QFileInfo::exists(rpu))
        GTEST_SKIP() << "no real game data at " << QUILLON_REALDATA_DIR;
    TempFolder work;
    const QString config = work.File(QStringLiteral("config"));
    // Each command starts with remembered archive directories dropped, and its configuration path
    // lies in the temporary folder, apart from the user's own.
    const auto run = [&](const QStringList& arguments) {
        ForgetDatDirectories();
        return RunCommandLine(QStringList{QStringLiteral("quillon")} + arguments, config);
    };
    const QString first = work.File(QStringLiteral("first"));
    const CommandResult unpacked = run({QStringLiteral("unpack"), rpu, first});
    ASSERT_EQ(unpacked.exitCode, ExitDone) << unpacked.err.toStdString();
    EXPECT_EQ(unpacked.out, "1713 file(s) unpacked into " + first.toUtf8() + ".\n");
    const QString repacked = work.File(QStringLiteral("repacked.dat"));
    // No --game is given: --mod takes the unpacked folder by its path, and -o says where the
    // archive goes.
    const CommandResult packed = run({QStringLiteral("pack"), QStringLiteral("--mod"), first, QStringLiteral("-o"), repacked});
    ASSERT_EQ(packed.exitCode, ExitDone) << packed.err.toStdString();
    const QString second = work.File(QStringLiteral("second"));
    ASSERT_EQ(run({QStringLiteral("unpack"), repacked, second}).exitCode, ExitDone);
    const auto before = FilesUnder(first);
    // Counts the files on disk rather than trusting the printed number; two entries unpacked onto
    // one path would leave fewer.
    EXPECT_EQ(before.size(), 1713u);
    // Compared inside EXPECT_TRUE, so a mismatch does not print the contents of both trees.
    EXPECT_TRUE(before == FilesUnder(second));

    QList<QByteArray> original, ours;
    const auto originalDirectory = DatDirectory::Read(rpu);
    const auto ourDirectory = DatDirectory::Read(repacked);
    for (const DatRecord& record : originalDirectory->Records())
        original << record.name;
    for (const DatRecord& record : ourDirectory->Records())
        ours << record.name;
    // Both lists are sorted because the two archives may store their records in different orders.
    // Lists rather than sets keep duplicates, so a name stored twice in one archive and once in
    // the other still fails.
    std::sort(original.begin(), original.end());
    std::sort(ours.begin(), ours.end());
    EXPECT_EQ(original, ours);
}

} // namespace
