/*
 * Runs whole commands through the fixture and checks what a script sees of them, the exit code,
 * the output and the error text, along with what changed on disk. Tests that expect nothing to be
 * written take a snapshot of the game folder before the run and compare it afterwards. Later tests
 * put mod layers over the sample game and check which copy is read and where an import may write.
 * A snapshot has to come after the test's own preparations, or these would count as changes.
 */
#include "CommandLineFixture.h"
#include "GameFolderSnapshot.h"
#include "cli/CommandLine.h"
#include "formats/DatDirectory.h"
#include "formats/ProtoLayout.h"
#include "game/GameFolder.h"
#include "game/unpack.h"
#include "support/QtPrinters.h"
#include "support/DatBuilder.h"
#include "support/RecordingUiServices.h"
#include "support/SampleGame.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Each wrong call must fail before any output: the message goes to the error stream with the hint
// to --help after it, and standard output stays empty, so a script that captures it gets no half
// result.
TEST_F(CommandLineTest, AUsageErrorEndsWithTwoAndSaysWhat) {
    const struct {
        QStringList arguments;
        QString said;
    } cases[] = {
        {{QStringLiteral("frobnicate")}, QStringLiteral("quillon: unknown command 'frobnicate'")},
        {{QStringLiteral("export"), QStringLiteral("--type"), QStringLiteral("robot")},
         QStringLiteral("quillon: unknown item type 'robot' (one of: armor, container, drug, weapon, ammo, misc, key)")},
        {{QStringLiteral("changes"), QStringLiteral("--kind"), QStringLiteral("robots")},
         QStringLiteral("quillon: unknown prototype kind 'robots' (one of: items, critters, scenery, walls, tiles, misc)")},
        {{QStringLiteral("export"), QStringLiteral("--kind"), QStringLiteral("Scenery"), QStringLiteral("--type"),
          QStringLiteral("armor")},
         QStringLiteral("quillon: unknown item type 'armor' (one of: door, stairs, elevator, ladder up, ladder down, "
                        "generic)")},
        {{QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("xml")},
         QStringLiteral("quillon: unknown format 'xml' (csv or json)")},
        {{QStringLiteral("export"), QStringLiteral("--colour")}, QStringLiteral("quillon: Unknown option 'colour'.")},
        {{QStringLiteral("export"), QStringLiteral("extra")}, QStringLiteral("quillon: unexpected argument 'extra'")},
        {{QStringLiteral("import")}, QStringLiteral("quillon: no file to import")},
        {{QStringLiteral("dump")}, QStringLiteral("quillon: no folder to dump into")},
        {{QStringLiteral("dump"), QStringLiteral("--kind"), QStringLiteral("robots"), QStringLiteral("out")},
         QStringLiteral("quillon: unknown prototype kind 'robots' (one of: items, critters, scenery, walls, tiles, misc)")},
        {{QStringLiteral("build"), QStringLiteral("in"), QStringLiteral("more")},
         QStringLiteral("quillon: unexpected argument 'more'")},
        {{QStringLiteral("build")}, QStringLiteral("quillon: no folder to build from")},
        {{QStringLiteral("check"), QStringLiteral("--format"), QStringLiteral("xml")},
         QStringLiteral("quillon: unknown format 'xml' (one of: text, json, github)")},
        {{QStringLiteral("export")}, // no --game and no configuration
         QStringLiteral("quillon: no game folder: give --game DIR, or start Quillon once and choose the folder (--mod DIR "
                        "alone works on a mod's folder without the game)")},
        {{QStringLiteral("export"), QStringLiteral("--game"), QStringLiteral("/no/such/game")},
         QStringLiteral("quillon: the game folder /no/such/game does not exist")},
    };
    for (const auto& c : cases) {
        const CommandResult result = Run(c.arguments);
        EXPECT_EQ(result.exitCode, ExitUsage) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(result.err, c.said.toUtf8() + "\nTry 'quillon --help'.\n");
        EXPECT_TRUE(result.out.isEmpty());
    }
}

TEST_F(CommandLineTest, HelpAndVersion) {
    EXPECT_EQ(Run({QStringLiteral("--version")}).out, QByteArray("quillon " QUILLON_VERSION_TEXT "\n"));
    for (const QStringList& arguments : {QStringList{QStringLiteral("--help")},
                                         QStringList{QStringLiteral("export"), QStringLiteral("--help")}}) {
        const CommandResult help = Run(arguments);
        EXPECT_EQ(help.exitCode, ExitDone);
        EXPECT_TRUE(help.out.contains("quillon import [--game DIR]")) << help.out.toStdString();
    }
    // The list starts with the program's name, as argv does. The name alone, or an option of Qt
    // such as -platform, means the window; a command's name or -h means the command line.
    EXPECT_TRUE(IsCommandLineCall({QStringLiteral("quillon"), QStringLiteral("export")}));
    EXPECT_TRUE(IsCommandLineCall({QStringLiteral("quillon"), QStringLiteral("-h")}));
    EXPECT_FALSE(IsCommandLineCall({QStringLiteral("quillon")}));
    EXPECT_FALSE(IsCommandLineCall({QStringLiteral("quillon"), QStringLiteral("-platform"), QStringLiteral("xcb")}));
}

TEST_F(CommandLineTest, TheConfiguredGameIsTheDefault) {
    // The folder stands between spaces, which have to be dropped before the value works as a path.
    WriteWholeFile(m_config + QStringLiteral("/quillon.ini"),
                   "[Main]\r\nFallout2_Directory= " + m_game.toUtf8() + " \r\nReadOnlyAttr=1\r\n");
    const CommandResult result = Run({QStringLiteral("export"), QStringLiteral("--type"), QStringLiteral("weapon")});
    EXPECT_EQ(result.exitCode, ExitDone) << result.err.toStdString();
    EXPECT_EQ(result.out.count("\r\n"), 3); // the header and weapons 4 and 11
    EXPECT_TRUE(result.out.contains("00000011.pro,weapon,")) << result.out.toStdString();
}

// Export and import must be each other's inverse: a value that came back in another form would
// show up as a changed item.
TEST_F(CommandLineTest, AnUnchangedExportImportsWithoutWritingAnything) {
    for (const char* format : {"csv", "json"}) {
        const QString file = m_folder.File(QStringLiteral("all.") + QLatin1String(format));
        ASSERT_EQ(Export({QStringLiteral("-o"), file}).exitCode, ExitDone);
        const auto before = SnapshotOf(m_game);
        const CommandResult result =
            Run({QStringLiteral("import"), QStringLiteral("--game"), m_game, file});
        EXPECT_EQ(result.exitCode, ExitDone) << result.err.toStdString();
        EXPECT_EQ(result.out, QByteArray("0 item(s) changed.\n"));
        EXPECT_EQ(ChangedFiles(before, SnapshotOf(m_game)), QStringList());
    }
}

// An import is all or nothing: the row for 00000004.pro is valid, yet the bad cost in the next row
// keeps it from being written as well.
TEST_F(CommandLineTest, AnImportWithAProblemWritesNothingAndEndsWithOne) {
    const auto before = SnapshotOf(m_game);
    const CommandResult result = Import("file,Cost,name\r\n00000004.pro,5,Fine\r\n00000005.pro,lots,\r\n",
                                        QStringLiteral("bad.csv"));
    EXPECT_EQ(result.exitCode, ExitInputProblem);
    EXPECT_EQ(result.err, QByteArray("bad.csv:3:Cost: 'lots' is not a valid integer value\n"
                                     "Nothing was imported: 1 problem(s).\n"));
    EXPECT_EQ(ChangedFiles(before, SnapshotOf(m_game)), QStringList());
}

TEST_F(CommandLineTest, ADryRunListsTheChangesAndWritesNothing) {
    const auto before = SnapshotOf(m_game);
    const CommandResult result =
        Import("file,Cost\r\n00000004.pro,5\r\n", QStringLiteral("cost.csv"), {QStringLiteral("--dry-run")});
    EXPECT_EQ(result.exitCode, ExitDone);
    EXPECT_EQ(result.out, QByteArray("00000004.pro: Cost: 100 -> 5\n"
                                     "1 item(s) would change; nothing was written (--dry-run).\n"));
    EXPECT_EQ(ChangedFiles(before, SnapshotOf(m_game)), QStringList());
}

TEST_F(CommandLineTest, AnImportWritesTheChangedPrototypeLooseAndTheTextByNumber) {
    // One edit touches two files: Cost lies in the prototype itself, the name in pro_item.msg
    // under the number 400.
    const CommandResult result = Import("[{\"file\": \"00000004.pro\", \"Cost\": 5, \"name\": \"Sharp Cleaver\"}]",
                                        QStringLiteral("edit.json"));
    ASSERT_EQ(result.exitCode, ExitDone) << result.err.toStdString();
    EXPECT_EQ(result.out, QByteArray("00000004.pro: name: \"Rusty Cleaver\" -> \"Sharp Cleaver\"\n"
                                     "00000004.pro: Cost: 100 -> 5\n1 item(s) changed.\n"));
    const QByteArray written = ReadWholeFile(m_game + QStringLiteral("/data/proto/items/00000004.pro"));
    ASSERT_EQ(written.size(), ProtoLayout::FileSize(ItemType::Weapon));
    // The field is a big-endian 32-bit number, so 5 is stored as 00 00 00 05. The length 4 has to
    // be given, since the text would otherwise end at its first zero byte.
    EXPECT_EQ(written.mid(ProtoLayout::Common::Cost.offset, 4), QByteArray("\0\0\0\5", 4));
    const QByteArray texts = ReadWholeFile(m_game + QStringLiteral("/data/text/english/game/pro_item.msg"));
    EXPECT_TRUE(texts.contains("{400}{}{Sharp Cleaver}\r\n"));
    EXPECT_FALSE(texts.contains("Rusty Cleaver}\r\n{401}"));
    // Imported again: nothing left to change.
    EXPECT_EQ(Import("[{\"file\": \"00000004.pro\", \"Cost\": 5, \"name\": \"Sharp Cleaver\"}]",
                     QStringLiteral("edit.json")).out,
              QByteArray("0 item(s) changed.\n"));
}

TEST_F(CommandLineTest, AnImportWaitsWhileAWindowHoldsTheItemTexts) {
    // Used just to get the path of the cache file; no window runs here. The file's presence is
    // enough for the import to hold back.
    GameFolder window;
    window.directory = m_game;
    WriteWholeFile(window.ItemTextCache(), "[Descriptions]\r\n400=Mine\r\n"); // where a window keeps them
    const auto before = SnapshotOf(m_game);
    const CommandResult result = Import("file,Cost\r\n00000004.pro,5\r\n", QStringLiteral("cost.csv"));
    EXPECT_EQ(result.exitCode, ExitInputProblem);
    EXPECT_TRUE(result.err.startsWith("Not imported: Quillon has the item texts of ")) << result.err.toStdString();
    EXPECT_EQ(ChangedFiles(before, SnapshotOf(m_game)), QStringList());
    // Reading is fine meanwhile, and takes the window's newest texts.
    const CommandResult exported = Export({QStringLiteral("--type"), QStringLiteral("weapon")});
    // The third column is the name: the cache's text for 400 wins over the one in the message
    // file.
    EXPECT_TRUE(exported.out.contains("00000004.pro,weapon,Mine,")) << exported.out.toStdString();
}

} // namespace

namespace {

// A mod folder's copy of an item is what every command reads; layers says where each layer
// comes from, what it holds, and what it does not read.
TEST_F(CommandLineTest, LayersListsTheLoadOrderAndCommandsReadTheModsCopy) {
    const QString mods = m_game + QStringLiteral("/mods/");
    WriteWholeFile(mods + QStringLiteral("mods_order.txt"), "MyMod\r\nbroken.dat\r\n..\\..\\outside.dat\r\nnone.dat\r\n");
    RecordingUiServices ui;
    const QByteArray original = ReadFromLowerLayers(GameFolder{m_game}, QStringLiteral("proto\\items\\"),
                                                    QStringLiteral("00000004.pro"), WholeGameFile, ui);
    // With an empty array the write by index below would reach outside its end.
    ASSERT_FALSE(original.isEmpty());
    QByteArray modded = original;
    // The last of the field's four big-endian bytes is its lowest, so a value up to 255 can be set
    // by this byte alone as long as the other three are zero.
    modded[ProtoLayout::Weapon::MinDamage.offset + 3] = char(77);
    // Folders and file are in upper case, while other tests write the same path in lower case: the
    // lookup must not depend on it.
    WriteWholeFile(mods + QStringLiteral("MyMod/PROTO/ITEMS/00000004.PRO"), modded);
    WriteWholeFile(mods + QStringLiteral("MyMod/PROTO/ITEMS/00000099.pro"), modded);
    WriteWholeFile(mods + QStringLiteral("broken.dat"), "not an archive");

    const CommandResult layers = Run({QStringLiteral("layers"), QStringLiteral("--game"), m_game});
    EXPECT_EQ(layers.exitCode, ExitDone) << layers.err.toStdString();
    const QStringList lines = QString::fromUtf8(layers.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Collapses the padding between the columns, and gives an empty text for a line that is
    // missing, so a short listing fails the comparison instead of reading past the end.
    const auto simplified = [&lines](int i) { return i < lines.size() ? lines[i].simplified() : QString(); };
    EXPECT_EQ(simplified(1), "1 data folder master_patches no prototypes");
    EXPECT_EQ(simplified(2), "2 mods\\broken.dat archive mods_order.txt line 2 damaged, passed over");
    EXPECT_EQ(simplified(3), "3 mods\\MyMod folder mods_order.txt line 1 items 2");
    EXPECT_TRUE(layers.out.contains("Named but not installed:\n  mods\\none.dat")) << layers.out.toStdString();
    EXPECT_TRUE(layers.out.contains("Not read, as it leads outside the game folder:\n  ..\\..\\outside.dat"))
        << layers.out.toStdString();

    const CommandResult exported = Export({QStringLiteral("--type"), QStringLiteral("weapon")});
    EXPECT_TRUE(exported.out.contains("00000004.pro,weapon,")) << exported.out.toStdString();
    const QList<QByteArray> rows = exported.out.split('\n');
    // The column is found by its header, so new columns before it do no harm; a missing one gives
    // -1 and stops the test before the index is used.
    const qsizetype minDamage = rows[0].split(',').indexOf("MinDamage");
    ASSERT_GT(minDamage, 0);
    EXPECT_EQ(rows[1].split(',').value(minDamage), "77");
    // A damaged archive is reported but does not stop the export, which goes on with the layers
    // that can be read.
    EXPECT_EQ(exported.err, "Damaged archive " + QDir::toNativeSeparators(mods + QStringLiteral("broken.dat")).toUtf8() + "\n");
}

} // namespace

namespace {

// --mod: edits land in the chosen layer and nowhere else, are compared with the layers below it,
// and are refused where a layer above would hide them from the game.
TEST_F(CommandLineTest, AnImportIntoAModWritesThereAloneAndIsRefusedWhereALayerAboveHidesIt) {
    const QString mods = m_game + QStringLiteral("/mods/");
    WriteWholeFile(mods + QStringLiteral("mods_order.txt"), "MyMod\r\nArch.dat\r\n");
    QDir().mkpath(mods + QStringLiteral("MyMod"));
    // A readable archive whose one file has nothing to do with the edits: it is refused for being
    // an archive, not for being damaged.
    DatBuilder().Add("x\\a.txt", "1").WriteTo(mods + QStringLiteral("Arch.dat"));
    const QString edits =
        m_folder.Write(QStringLiteral("edits.csv"), "file,MinDamage,name\r\n00000004.pro,77,Mod Gun\r\n");
    // edits is the path of the file, so a later rewrite of that file changes what the next call
    // imports.
    const auto import = [&](const QString& mod) {
        return Run({QStringLiteral("import"), QStringLiteral("--game"), m_game, QStringLiteral("--mod"), mod, edits});
    };

    // An archive is no layer to write into, nor a name the order lacks.
    const auto before = SnapshotOf(m_game);
    EXPECT_EQ(import(QStringLiteral("Arch.dat")).err,
              "quillon: mods\\Arch.dat is an archive, which Quillon does not write into: choose a folder mod, or data\n"
              "Try 'quillon --help'.\n");
    // A layer that the order does not name is an error in the call, not in the data, hence the
    // usage code.
    EXPECT_EQ(import(QStringLiteral("Nope")).exitCode, ExitUsage);
    EXPECT_EQ(ChangedFiles(before, SnapshotOf(m_game)), QStringList());

    // The name is given in another letter case than the folder's, and must still find the layer.
    CommandResult result = import(QStringLiteral("mymod"));
    ASSERT_EQ(result.exitCode, ExitDone) << result.err.toStdString();
    // The list is complete: the prototype and the text file, both in the mod, and nothing in data.
    EXPECT_EQ(ChangedFiles(before, SnapshotOf(m_game)),
              (QStringList{QStringLiteral("/mods/MyMod/proto/items/00000004.pro"),
                           QStringLiteral("/mods/MyMod/text/english/game/pro_item.msg")}));
    const QByteArray modded = ReadWholeFile(mods + QStringLiteral("MyMod/proto/items/00000004.pro"));
    EXPECT_EQ(modded[ProtoLayout::Weapon::MinDamage.offset + 3], char(77));
    // The mod's copy is compared with the next one below it, which here is the archive's.
    const CommandResult changes =
        Run({QStringLiteral("changes"), QStringLiteral("--game"), m_game, QStringLiteral("--mod"), QStringLiteral("MyMod")});
    EXPECT_TRUE(changes.out.startsWith("00000004.pro: changed (mods\\MyMod over master.dat)\n")) << changes.out.toStdString();
    // check names where a finding is fixed: the mod's own folder.
    const CommandResult check = Run({QStringLiteral("check"), QStringLiteral("--game"), m_game, QStringLiteral("--mod"),
                                     QStringLiteral("MyMod"), QStringLiteral("--kind"), QStringLiteral("items")});
    // check writes its paths with forward slashes, unlike the layer names in changes.
    EXPECT_TRUE(check.out.startsWith("mods/MyMod/proto/items/00000004.pro: DefaultAmmoPid: ")) << check.out.toStdString();

    // A copy in data\ is above the mod: the game would load it, so nothing is written.
    WriteWholeFile(m_game + QStringLiteral("/data/proto/items/00000004.pro"), modded);
    // The mod holds 77 by now, so 78 is a real change that has to be refused, not one that is
    // skipped as already made.
    WriteWholeFile(edits, "file,MinDamage\r\n00000004.pro,78\r\n");
    const auto held = SnapshotOf(m_game);
    result = import(QStringLiteral("MyMod"));
    EXPECT_EQ(result.exitCode, ExitInputProblem);
    EXPECT_EQ(result.err, "00000004.pro: Not written: the game would not see it, as data holds "
                          "proto\\items\\00000004.pro above mods\\MyMod\n");
    EXPECT_EQ(ChangedFiles(held, SnapshotOf(m_game)), QStringList());

    // A folder elsewhere (a mod's repository) is put on top of the game's order.
    TempFolder repository;
    // With a data folder inside, the edits go below data and not straight into the repository's
    // root.
    QDir().mkpath(repository.File(QStringLiteral("data")));
    // The same edits that were refused pass here, as this layer lies above data and nothing hides
    // it.
    result = import(repository.Path());
    ASSERT_EQ(result.exitCode, ExitDone) << result.err.toStdString();
    EXPECT_EQ(ReadWholeFile(repository.File(QStringLiteral("data/proto/items/00000004.pro")))
                  [ProtoLayout::Weapon::MinDamage.offset + 3],
              char(78));
    EXPECT_EQ(ChangedFiles(held, SnapshotOf(m_game)), QStringList());
}

} // namespace
