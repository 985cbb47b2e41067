// The real game's load order: the Restoration Project's own mods_order.txt, of which only its
// first entry is installed.
#include "cli/CommandLine.h"
#include "formats/DatDirectory.h"
#include "support/TempFolder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// The real data folder is read in place here, not through a copy as in RealGameCopyTest, so this
// test must run only commands that write nothing to the game. The temporary folder is handed to
// the run separately and is not the game.
TEST(RealDataLayersTest, LayersShowsTheOneInstalledModAndNamesTheOthers) {
    const QString game = QStringLiteral(QUILLON_REALDATA_DIR);
    if (!QDir(game).exists())
        GTEST_SKIP() << "no real game data at " << QUILLON_REALDATA_DIR;
    TempFolder config;
    ForgetDatDirectories();
    const CommandResult result =
        RunCommandLine({QStringLiteral("quillon"), QStringLiteral("layers"), QStringLiteral("--game"), game},
                       config.Path());
    const auto row = [](const char* text) { return QString::fromLatin1(text); };
    // The %1 is filled in before the rows are appended, so arg() sees the heading alone. The
    // comparison below covers the whole output, so column widths, row order and line ends count as
    // much as the names.
    QString expected = QStringLiteral("The game in %1 reads its files from these layers, highest first:\n").arg(game);
    expected += row("  1  data                                       folder   master_patches            no prototypes\n");
    expected += row("  2  mods\\rpu.dat                               archive  mods_order.txt line 1     no prototypes\n");
    expected += row("  3  patch000.dat                               archive  patch000.dat              no prototypes\n");
    expected += row("  4  critter.dat                                archive  critter_dat               no prototypes\n");
    // Of the five layers only this one has prototypes. Its six counts add up to 9330, the number
    // of files RealDataSnapshotTest expects from a full dump.
    expected += row("  5  master.dat                                 archive  master_dat                "
                    "items 596, critters 549, scenery 2300, walls 1944, tiles 3891, misc 50\n");
    expected += QStringLiteral("Named but not installed:\n");
    const char* missing[] = {"party_orders.dat", "npc_armor.dat", "rpu_czech.dat", "rpu_french.dat",
                             "rpu_german.dat", "rpu_hungarian.dat", "rpu_italian.dat", "rpu_polish.dat",
                             "rpu_portuguese.dat", "rpu_russian.dat", "upu_russian_sound.dat", "rpu_spanish.dat",
                             "rpu_enhanced_worldmap.dat", "rpu_extended_flamer.dat", "rpu_rifle_animations.dat",
                             "rpu_wakizashi_animations.dat", "cassidy_head.dat",
                             "cassidy_voice_joey_bracken_hq.dat", "rpu_improved_mysterious_stranger.dat",
                             "walk_speed_fix_low_fps.dat", "goris_fast_derobing_low_fps.dat", "fo2tweaks.dat"};
    int line = 2;
    for (const char* name : missing)
        expected += QStringLiteral("  %1  mods_order.txt line %2\n")
                        .arg((QStringLiteral("mods\\") + QLatin1String(name)).leftJustified(41)) // the longest name's width
                        .arg(line++);
    EXPECT_EQ(result.exitCode, ExitDone);
    EXPECT_EQ(QString::fromUtf8(result.out), expected);
    // Mods that are named but absent belong to the normal report: they appear on standard output,
    // and the command still ends with ExitDone.
    EXPECT_TRUE(result.err.isEmpty());
}

} // namespace
