// The unchanged copies of data\ on a generated game of 10,000 items whose every file is loose, as
// an older version's use left it: each file found below and compared with master.dat's entry.
// Target: quillon tidy --dry-run (every file read and compared, nothing removed) at most 1 s;
// quillon layers, which counts them, is measured beside it.
#include "cli/CommandLine.h"
#include "formats/DatDirectory.h"
#include "support/SampleGame.h"
#include "support/TempFolder.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int Items = 10000;

struct Game {
    Game() { CopyFolder(LooseSampleGameTemplate(Items), folder.Path()); }
    CommandResult Run(const QStringList& arguments) {
        ForgetDatDirectories();
        return RunCommandLine(QStringList{QStringLiteral("quillon")} + arguments, config.Path());
    }
    TempFolder folder;
    TempFolder config;
};

Game& TheGame() {
    static Game game;
    return game;
}

void BM_TidyDryRunEveryFileLoose(benchmark::State& state) {
    Game& game = TheGame();
    for (auto _ : state) {
        const CommandResult result = game.Run(
            {QStringLiteral("tidy"), QStringLiteral("--game"), game.folder.Path(), QStringLiteral("--dry-run")});
        if (result.exitCode != ExitDone || !result.out.contains(" 0 other file(s) kept."))
            state.SkipWithError((result.err + result.out.right(200)).constData());
    }
}
BENCHMARK(BM_TidyDryRunEveryFileLoose)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LayersEveryFileLoose(benchmark::State& state) {
    Game& game = TheGame();
    for (auto _ : state) {
        const CommandResult result = game.Run({QStringLiteral("layers"), QStringLiteral("--game"), game.folder.Path()});
        if (result.exitCode != ExitDone || !result.out.contains(" unchanged copies "))
            state.SkipWithError(result.err.constData());
    }
}
BENCHMARK(BM_LayersEveryFileLoose)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
