// The game as the engine loads it: the layers its configuration names, in the engine's order,
// and the copy of each file every reader then gets.
#include "exchange/GameFolderItems.h"
#include "formats/DatDirectory.h"
#include "game/GameFolder.h"
#include "game/ItemOriginals.h"
#include "game/LayeredFiles.h"
#include "game/LayerWrite.h"
#include "game/LoadOrder.h"
#include "game/unpack.h"
#include "support/DatBuilder.h"
#include "support/ProtoBuilder.h"
#include "support/RecordingUiServices.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// One line per layer, its name with the setting that brought it in, in the order searched: the
// first layer that holds a file wins. Comparing both parts catches a layer that is in the right
// place for the wrong reason.
QStringList Names(const LoadOrder& order) {
    QStringList names;
    for (const GameLayer& layer : order.Layers())
        names.append(layer.name + QStringLiteral(" <- ") + layer.origin);
    return names;
}

// Names the configuration gives that became no layer. The mark tells those leading out of the game
// folder from those that simply are not there.
QStringList Skipped(const LoadOrder& order) {
    QStringList names;
    for (const SkippedLayer& layer : order.Skipped())
        names.append(layer.name + QStringLiteral(" <- ") + layer.origin +
                     (layer.outside ? QStringLiteral(" (outside)") : QString()));
    return names;
}

// Copies of one item differ just in their minimum damage, so that number tells a test which layer
// its bytes came from.
QByteArray Weapon(int number, int minDamage) {
    return ProtoBuilder(ItemType::Weapon).Item(number).Set(ProtoLayout::Weapon::MinDamage, minDamage).Bytes();
}

// Builds one game that uses all the sources of layers at once, then compares the whole order and
// the whole list of names passed over. Comparing complete lists also catches a layer too many or
// one given twice.
TEST(LoadOrderTest, EveryConfigurationFileIsReadInTheEnginesOrder) {
    // Stands outside the game folder and is reached only through the link mods/away. Its weapon is
    // what a reader would wrongly get if the link were followed.
    TempFolder outside;
    outside.Write(QStringLiteral("elsewhere/proto/items/00000001.pro"), Weapon(1, 66));
    TempFolder game;
    game.Write(QStringLiteral("fallout2.cfg"), "[system]\r\nmaster_patches=data\r\ncritter_patches=CritPatch\r\n"
                                               "critter_dat=critter.dat\r\nmaster_dat=master.dat\r\n");
    QDir().mkpath(game.File(QStringLiteral("CritPatch")));
    // A BOM, CR LF, comments, blanks around names, another letter case, a name that is missing,
    // names leading out of the game folder and a name listed twice.
    game.Write(QStringLiteral("mods/mods_order.txt"), "\xEF\xBB\xBF"
                                                      "first.dat\r\n"
                                                      "; a comment\r\n"
                                                      "  Second  \r\n"
                                                      "\r\n"
                                                      "gone.dat\r\n"
                                                      "#disabled.dat\r\n"
                                                      "..\\..\\escape.dat\r\n"
                                                      "/etc\r\n"
                                                      "away\r\n"
                                                      "FIRST.DAT\r\n"
                                                      "third");
    // The names on disk differ in letter case from those in the list (First.dat and FIRST.DAT,
    // second and Second). They have to be found on a file system that tells cases apart too, while
    // the layer keeps the list's spelling.
    DatBuilder().Add("x\\a.txt", "1").WriteTo(game.File(QStringLiteral("mods/First.dat")));
    QDir().mkpath(game.File(QStringLiteral("mods/second")));
    QDir().mkpath(game.File(QStringLiteral("mods/third")));
    // The name itself stays inside mods, so its text gives nothing away; it counts as outside
    // because of where the link leads.
    QFile::link(outside.File(QStringLiteral("elsewhere")), game.File(QStringLiteral("mods/away")));
    // The pattern with a loop of 3 stands for MyPatch00.dat to MyPatch02.dat. Among the extra
    // patches the higher number lies above, so PatchFile12 comes before PatchFile0, and
    // PatchFile13 is an absolute path out of the game folder.
    game.Write(QStringLiteral("ddraw.ini"), "[Misc]\r\nPatchFile=MyPatch%02d.dat\r\nNumberPatchLoop=3\r\n"
                                            "[ExtraPatches]\r\nPatchFile0=extra\r\nPatchFile12=Extra12.dat\r\n"
                                            "PatchFile13=C:\\Games\\x.dat\r\n");
    QDir().mkpath(game.File(QStringLiteral("extra")));
    // There is no mypatch01.dat, so the gap in the numbers has to be reported without ending the
    // search for the next one. patch000.dat, sfall.dat and f2_res.dat are named by no setting and
    // are layers because they exist.
    for (const char* archive : {"extra12.dat", "mypatch00.dat", "mypatch02.dat", "patch000.dat", "sfall.dat",
                                "critter.dat", "f2_res.dat", "master.dat"})
        DatBuilder().Add("x\\a.txt", "1").WriteTo(game.File(QLatin1String(archive)));

    const LoadOrder order = LoadOrder::Read(game.Path());
    EXPECT_EQ(Names(order), (QStringList{
                                "data <- master_patches",
                                "CritPatch <- critter_patches",
                                "mods\\third <- mods_order.txt line 11",
                                "mods\\FIRST.DAT <- mods_order.txt line 10", // where it is named last
                                "mods\\Second <- mods_order.txt line 3",
                                "Extra12.dat <- [ExtraPatches] PatchFile12",
                                "extra <- [ExtraPatches] PatchFile0",
                                "MyPatch02.dat <- [Misc] PatchFile",
                                "MyPatch00.dat <- [Misc] PatchFile",
                                "patch000.dat <- patch000.dat",
                                "sfall.dat <- sfall.dat",
                                "critter.dat <- critter_dat",
                                "f2_res.dat <- f2_res.dat",
                                "master.dat <- master_dat",
                            }));
    EXPECT_EQ(Skipped(order), (QStringList{
                                  "mods\\gone.dat <- mods_order.txt line 5",
                                  "..\\..\\escape.dat <- mods_order.txt line 7 (outside)",
                                  "/etc <- mods_order.txt line 8 (outside)",
                                  "mods\\away <- mods_order.txt line 9 (outside)",
                                  "C:\\Games\\x.dat <- [ExtraPatches] PatchFile13 (outside)",
                                  "MyPatch01.dat <- [Misc] PatchFile",
                              }));
    // What the link leads to is never read.
    GameFolder folder{game.Path()};
    RecordingUiServices ui;
    // The archives of this game hold nothing but x\a.txt, so any bytes returned here could only
    // have come through the link.
    EXPECT_EQ(ReadFromLowerLayers(folder, QStringLiteral("proto\\items\\"), QStringLiteral("00000001.pro"), 100, ui),
              QByteArray());
}

// The data folder is a layer though it was never made. sfall.dat and f2_res.dat are absent as
// well, but no configuration asked for them, so they are not reported as skipped.
TEST(LoadOrderTest, AGameWithoutConfigurationHasTheDefaultOrder) {
    TempFolder game;
    for (const char* archive : {"patch000.dat", "critter.dat", "master.dat"})
        DatBuilder().Add("x\\a.txt", "1").WriteTo(game.File(QLatin1String(archive)));
    const LoadOrder order = LoadOrder::Read(game.Path());
    EXPECT_EQ(Names(order), (QStringList{"data <- master_patches", "patch000.dat <- patch000.dat",
                                         "critter.dat <- critter_dat", "master.dat <- master_dat"}));
    EXPECT_TRUE(order.Skipped().isEmpty());
}

// A folder elsewhere given as the mod: laid out like data\ it is the root, even when it holds a
// data folder too (a mod's data\ keeps data\ai.txt, as the game's does); else its data folder is.
TEST(LoadOrderTest, AModFolderLaidOutLikeDataIsItsRootBeforeTheDataFolderItHolds) {
    // An empty root means the folder given is itself the layer. That is also the answer when
    // nothing in it looks like game data, as in the last case.
    const struct {
        const char* what;
        QStringList files; // under the folder given
        QString root;      // relative to it
    } cases[] = {
        {"a data folder holding data\\ai.txt", {"proto/items/items.lst", "data/ai.txt"}, ""},
        {"text alone beside data", {"text/english/game/pro_item.msg", "data/ai.txt"}, ""},
        {"art in other letter case", {"ART/ITEMS/items.lst", "data/ai.txt"}, ""},
        {"a repository holding data", {"data/proto/items/items.lst", "README.md"}, "data"},
        {"a repository holding DATA", {"DATA/proto/items/items.lst"}, "DATA"},
        {"neither", {"notes.txt"}, ""},
    };
    TempFolder game;
    DatBuilder().Add("x\\a.txt", "1").WriteTo(game.File(QStringLiteral("master.dat")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, as files left from the one before would change what the
        // folder looks like.
        TempFolder mod;
        // The files all have the same content, so what differs between the cases is their paths
        // alone.
        for (const QString& file : c.files)
            mod.Write(file, "1");
        for (const QString& directory : {QString(), game.Path()}) { // the mod alone, or on top of a game
            const LoadOrder order = LoadOrder::Read(directory, mod.Path());
            ASSERT_TRUE(order.ModProblem().isEmpty()) << order.ModProblem().toStdString();
            // LooseLayer is an index into Layers; with a mod given, that layer is the mod's. The
            // path keeps the spelling on disk, so a folder named DATA is not turned into data.
            EXPECT_EQ(order.Layers()[order.LooseLayer()].path,
                      c.root.isEmpty() ? mod.Path() : mod.File(c.root));
        }
    }
}

// The pattern is free text from ddraw.ini. A single %d, with a modest width if any, takes the
// number: %03d pads 7 to "007" and %2d pads 3 with a blank. Other conversions, a second %d or a
// huge width leave the name as it was written.
TEST(LoadOrderTest, APatchNameTakesANumberAndNothingElse) {
    const struct {
        const char* pattern;
        int number;
        const char* name;
    } cases[] = {
        {"patch%03d.dat", 7, "patch007.dat"},
        {"p%d.dat", 12, "p12.dat"},
        {"p%2d.dat", 3, "p 3.dat"},
        {"fixed.dat", 3, "fixed.dat"},
        {"p%s.dat", 1, "p%s.dat"},
        {"p%d%d.dat", 1, "p%d%d.dat"},
        {"p%n.dat", 1, "p%n.dat"},
        {"p%99999d.dat", 1, "p%99999d.dat"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberedPatchName(QLatin1String(c.pattern), c.number), QLatin1String(c.name)) << c.pattern;
}

// A game whose item 1 is in master.dat, patch000.dat, a mod folder and a mod archive, each with
// its own copy; the mod folder spells its names in other letter cases, as real mods do.
class LayeredGameTest : public ::testing::Test {
protected:
    // The minimum damage marks the layer: 1 for master.dat, 2 for patch000.dat, 3 for the folder
    // mod, 4 for the archive mod. The items are spread so that each is decided between a different
    // pair of layers.
    void SetUp() override {
        // Done before and after each test, so that archive directories read for one test's game do
        // not answer for another's.
        ForgetDatDirectories();
        DatBuilder()
            .Add("proto\\items\\items.lst", "00000001.pro\r\n00000002.pro\r\n00000003.pro\r\n")
            .Add("proto\\items\\00000001.pro", Weapon(1, 1))
            .Add("proto\\items\\00000002.pro", Weapon(2, 1))
            .Add("proto\\items\\00000003.pro", Weapon(3, 1))
            .Add("text\\english\\game\\pro_item.msg", "{100}{}{Master one}\r\n{200}{}{Master two}\r\n")
            .WriteTo(m_game.File(QStringLiteral("master.dat")));
        // Item 2 is left out here and item 3 is in no mod, so item 3 shows whether this archive
        // lies above master.dat.
        DatBuilder()
            .Add("proto\\items\\00000001.pro", Weapon(1, 2))
            .Add("proto\\items\\00000003.pro", Weapon(3, 2))
            .WriteTo(m_game.File(QStringLiteral("patch000.dat")));
        // Loaded first, so searched after the archive below it.
        m_game.Write(QStringLiteral("mods/mods_order.txt"), "FolderMod\nlast.dat\n");
        m_game.Write(QStringLiteral("mods/foldermod/Proto/Items/00000001.PRO"), Weapon(1, 3));
        m_game.Write(QStringLiteral("mods/foldermod/Proto/Items/00000002.pro"), Weapon(2, 3));
        // The winning message file replaces the one in master.dat as a whole. Text 300 exists only
        // here, which shows when a reader has taken the lower file.
        m_game.Write(QStringLiteral("mods/foldermod/TEXT/English/Game/PRO_ITEM.MSG"),
                     "{100}{}{Mod one}\r\n{200}{}{Mod two}\r\n{300}{}{Mod three}\r\n");
        DatBuilder()
            .Add("PROTO\\ITEMS\\00000002.PRO", Weapon(2, 4))
            .WriteTo(m_game.File(QStringLiteral("mods/last.dat")));
        m_folder.directory = m_game.Path();
    }
    void TearDown() override { ForgetDatDirectories(); }

    // The number is big-endian in the file. Bytes too short to be a weapon give -1, which matches
    // no layer's mark, so a failed read shows up as a plain mismatch.
    int MinDamage(const QList<GameItem>& items, int index) const {
        const QByteArray& bytes = items[index].item.bytes;
        return bytes.size() > 64 ? qFromBigEndian<qint32>(bytes.constData() + ProtoLayout::Weapon::MinDamage.offset)
                                 : -1;
    }

    TempFolder m_game;
    GameFolder m_folder;
    RecordingUiServices m_ui;
};

// The items, the originals, a single copy and a write are all asked about the same layers, since
// each could otherwise settle on a copy of its own.
TEST_F(LayeredGameTest, EveryReaderGetsTheCopyTheEngineLoads) {
    const GameFolderItems game = ReadGameFolderItems(m_folder, m_ui);
    ASSERT_EQ(game.items.size(), 3);
    EXPECT_EQ(MinDamage(game.items, 0), 3); // the folder mod above patch000.dat
    EXPECT_EQ(MinDamage(game.items, 1), 4); // the archive mod loaded later, above the folder mod
    EXPECT_EQ(MinDamage(game.items, 2), 2); // patch000.dat above master.dat
    // An item's name is the message at a hundred times its number: 100 for item 1, 300 for item 3.
    EXPECT_EQ(game.items[0].name, "Mod one");
    EXPECT_EQ(game.items[2].name, "Mod three");

    // The originals are what the layers below the loose files give.
    const GameOriginals originals = GameOriginals::Read(m_folder);
    EXPECT_EQ(originals.Prototype(QStringLiteral("00000001.pro")), Weapon(1, 3));
    EXPECT_EQ(originals.Text(200), "Mod two");

    // Where each copy comes from.
    const auto copy =
        ReadLowerCopy(m_folder, QStringLiteral("proto\\items\\"), QStringLiteral("00000002.pro"), WholeGameFile, m_ui);
    ASSERT_TRUE(copy);
    // The copy tells its layer as an index into the order. The archive spells the name in capitals
    // and is found all the same.
    EXPECT_EQ(m_folder.Layers()->Order().Layers()[copy->layer].name, "mods\\last.dat");

    // A loose file is above every layer; a write into data\ starts from the mod's copy.
    m_game.Write(QStringLiteral("data/proto/items/00000001.pro"), Weapon(1, 9));
    // The same folder object is read again after the file appeared, so the answer must not be one
    // kept from the first reading.
    EXPECT_EQ(MinDamage(ReadGameFolderItems(m_folder, m_ui).items, 0), 9);
    // Only text 200 is given. The other lines of the file written come from the mod's copy; with
    // master.dat's as the start, text 300 would be missing.
    EXPECT_TRUE(WriteGameMessageTexts(m_folder, QStringLiteral("pro_item.msg"), {{200, "Mine"}}, m_ui));
    EXPECT_EQ(m_game.Read(QStringLiteral("data/text/english/game/pro_item.msg")),
              "{100}{}{Mod one}\r\n{200}{}{Mine}\r\n{300}{}{Mod three}\r\n");
    EXPECT_TRUE(m_ui.messages.isEmpty());
}

// patch000.dat's directory out of order: the search for item 3 meets item 1 in the middle and
// looks after it, so the game loads master.dat's item 3, and so does every reader.
TEST_F(LayeredGameTest, AnEntryTheGamesSearchMissesIsNotThereForAnyReader) {
    // Replaces the patch000.dat made in SetUp. KeepOrder leaves the entries as added, item 3
    // before item 1, which is what makes the search go astray.
    DatBuilder()
        .KeepOrder()
        .Add("proto\\items\\00000003.pro", Weapon(3, 2))
        .Add("proto\\items\\00000001.pro", Weapon(1, 2))
        .WriteTo(m_game.File(QStringLiteral("patch000.dat")));
    const GameFolderItems game = ReadGameFolderItems(m_folder, m_ui);
    ASSERT_EQ(game.items.size(), 3);
    // 1 is the mark of master.dat; 2 would mean the entry had been read from patch000.dat, where
    // the game does not find it.
    EXPECT_EQ(MinDamage(game.items, 2), 1);
    EXPECT_EQ(GameOriginals::Read(m_folder).Prototype(QStringLiteral("00000003.pro")), Weapon(3, 1));
    const auto copy =
        ReadLowerCopy(m_folder, QStringLiteral("proto\\items\\"), QStringLiteral("00000003.pro"), WholeGameFile, m_ui);
    ASSERT_TRUE(copy);
    const std::shared_ptr<LayeredFiles> layers = m_folder.Layers();
    EXPECT_EQ(layers->Order().Layers()[copy->layer].name, "master.dat");

    // The index is looked up by name, so the test does not depend on how many layers lie above.
    // The loop ends because SetUp and this test always make the archive.
    int patch = 0;
    while (layers->Order().Layers()[patch].name != QLatin1String("patch000.dat"))
        ++patch;
    EXPECT_EQ(layers->PrototypeFileNames(patch, ProtoKind::Items), QStringList{QStringLiteral("00000001.pro")});
    // One count for each of the six prototype kinds, items first. The archive holds two item
    // files, but the one that cannot be found is not counted.
    EXPECT_EQ(layers->PrototypeCounts(patch), (std::array<int, 6>{1, 0, 0, 0, 0, 0}));
    const std::optional<UnfoundEntries> unfound = layers->UnfoundEntriesOf(patch, m_folder.codePage);
    ASSERT_TRUE(unfound);
    // All the entries of the archive are counted here, while names lists just those the search
    // misses.
    EXPECT_EQ(unfound->entries, 2);
    EXPECT_FALSE(unfound->inGameOrder);
    EXPECT_EQ(unfound->names, QStringList{QStringLiteral("proto\\items\\00000003.pro")});
    // The layers in proper order, folders among them, must give no report at all. Comparing the
    // two conditions checks this and the one report expected in the same line.
    for (int layer = 0; layer < layers->Order().Layers().size(); ++layer)
        EXPECT_EQ(layer == patch, layers->UnfoundEntriesOf(layer, m_folder.codePage).has_value()) << layer;
    EXPECT_TRUE(m_ui.messages.isEmpty());
}

// Damage to one archive must not cost the game its other layers, nor repeat its message at each
// reading.
TEST_F(LayeredGameTest, ADamagedArchiveInTheOrderIsSaidOnceAndPassedOver) {
    m_game.Write(QStringLiteral("mods/last.dat"), "not an archive at all");
    // Read twice, because a message given again on the second reading would show only then.
    for (int read = 0; read < 2; ++read) {
        const GameFolderItems game = ReadGameFolderItems(m_folder, m_ui);
        // Item 2 would be 4 from a sound last.dat; with that passed over, the folder mod below it
        // gives 3.
        EXPECT_EQ(MinDamage(game.items, 1), 3);
    }
    EXPECT_EQ(m_ui.messages, QStringList{"Damaged archive " + m_game.File(QStringLiteral("mods/last.dat"))});
}

} // namespace
