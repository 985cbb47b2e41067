// Export and import through the command line on a generated game of 10,000 items whose files
// are all loose. Targets: exporting every item at most 300 ms; importing an unchanged export of
// every item (checked, nothing written) at most 1 s; importing 1,000 changed weapons at most 2 s;
// checking every item at most 1 s. Dumping into and building from an unchanged dump are measured
// beside them.
#include "cli/CommandLine.h"
#include "formats/DatDirectory.h"
#include "support/SampleGame.h"
#include "support/TempFolder.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int Items = 10000;

struct Game {
    Game() {
        CopyFolder(LooseSampleGameTemplate(Items), folder.Path());
        exported = folder.File(QStringLiteral("all.csv"));
    }
    CommandResult Run(const QStringList& arguments) {
        ForgetDatDirectories();
        return RunCommandLine(QStringList{QStringLiteral("quillon")} + arguments, config.Path());
    }
    TempFolder folder;
    TempFolder config;
    QString exported;
};

Game& TheGame() {
    static Game game;
    return game;
}

void BM_ExportEveryItem(benchmark::State& state) {
    Game& game = TheGame();
    for (auto _ : state) {
        const CommandResult result = game.Run({QStringLiteral("export"), QStringLiteral("--game"), game.folder.Path(),
                                               QStringLiteral("-o"), game.exported});
        if (result.exitCode != ExitDone)
            state.SkipWithError(result.err.constData());
    }
}

void BM_ImportUnchangedExport(benchmark::State& state) {
    Game& game = TheGame();
    game.Run({QStringLiteral("export"), QStringLiteral("--game"), game.folder.Path(), QStringLiteral("-o"), game.exported});
    for (auto _ : state) {
        const CommandResult result =
            game.Run({QStringLiteral("import"), QStringLiteral("--game"), game.folder.Path(), game.exported});
        if (result.exitCode != ExitDone || result.out != "0 item(s) changed.\n")
            state.SkipWithError("the unchanged export changed something");
    }
}

void BM_ImportThousandChangedWeapons(benchmark::State& state) {
    Game& game = TheGame();
    // Weapons are items 4, 11, 18, ...: each run gives the first 1,000 another minimum damage.
    const QString files[2] = {game.folder.File(QStringLiteral("a.csv")), game.folder.File(QStringLiteral("b.csv"))};
    for (int k = 0; k < 2; ++k) {
        QByteArray csv = "file,MinDamage\r\n";
        for (int i = 0; i < 1000; ++i)
            csv += QStringLiteral("%1.pro,%2\r\n").arg(4 + 7 * i, 8, 10, QLatin1Char('0')).arg(40 + k).toLatin1();
        WriteWholeFile(files[k], csv);
    }
    static int run = 0; // the framework calls this more than once: keep alternating
    for (auto _ : state) {
        const CommandResult result =
            game.Run({QStringLiteral("import"), QStringLiteral("--game"), game.folder.Path(), files[run++ % 2]});
        if (result.exitCode != ExitDone || !result.out.endsWith("1000 item(s) changed.\n"))
            state.SkipWithError((result.err + result.out.right(200)).constData());
    }
}

void BM_CheckEveryItem(benchmark::State& state) {
    Game& game = TheGame();
    for (auto _ : state) {
        const CommandResult result =
            game.Run({QStringLiteral("check"), QStringLiteral("--game"), game.folder.Path(), QStringLiteral("--kind"),
                      QStringLiteral("items")});
        // The generated weapons name ammunition past the generated ammo: errors, as they should be.
        if (result.exitCode == ExitUsage || !result.out.contains(" warning(s)."))
            state.SkipWithError(result.err.constData());
    }
}

// A dump of every item into a folder that holds it already: every file read and compared,
// none written.
void BM_DumpUnchanged(benchmark::State& state) {
    Game& game = TheGame();
    const QString out = game.folder.File(QStringLiteral("protos"));
    const QStringList dump = {QStringLiteral("dump"), QStringLiteral("--game"), game.folder.Path(),
                              QStringLiteral("--kind"), QStringLiteral("items"), out};
    game.Run(dump);
    for (auto _ : state) {
        const CommandResult result = game.Run(dump);
        if (result.exitCode != ExitDone || !result.out.startsWith("0 file(s) written"))
            state.SkipWithError((result.err + result.out).constData());
    }
}

void BM_BuildUnchangedDump(benchmark::State& state) {
    Game& game = TheGame();
    const QString out = game.folder.File(QStringLiteral("protos"));
    game.Run({QStringLiteral("dump"), QStringLiteral("--game"), game.folder.Path(), QStringLiteral("--kind"),
              QStringLiteral("items"), out});
    for (auto _ : state) {
        const CommandResult result =
            game.Run({QStringLiteral("build"), QStringLiteral("--game"), game.folder.Path(), out});
        if (result.exitCode != ExitDone || result.out != "0 item(s) changed.\n")
            state.SkipWithError((result.err.left(300) + result.out.left(300)).constData());
    }
}

BENCHMARK(BM_ExportEveryItem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportUnchangedExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportThousandChangedWeapons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckEveryItem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DumpUnchanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildUnchangedDump)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
