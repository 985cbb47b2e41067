// Export and import through the command line on a generated game of 10,000 items whose files
// are all loose. Targets: exporting every item at most 300 ms; importing an unchanged export of
// every item (checked, nothing written) at most 1 s; importing 1,000 changed weapons at most 2 s.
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

BENCHMARK(BM_ExportEveryItem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportUnchangedExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportThousandChangedWeapons)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
