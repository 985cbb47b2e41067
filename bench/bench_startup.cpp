// Start-up of the main window up to the filled lists: the file check (with the nine
// extractions on a fresh game folder), the message caches, the lists and the ammunition table.
#include "editor/TForm_Main.h"
#include "formats/DatDirectory.h"
#include "platform/ErrorGuard.h"
#include "platform/IniProfile.h"
#include "session/AppContext.h"
#include "session/ProgramState.h"
#include "support/ProgramFixture.h"
#include "support/SampleGame.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

// One start of the window on `game`; the folder is prepared by `prepare` outside the timing.
template <typename Prepare>
void StartWindow(benchmark::State& state, Prepare prepare) {
    for (auto _ : state) {
        state.PauseTiming();
        auto fixture = std::make_unique<ProgramFixture>();
        prepare(fixture->GameFolder());
        WriteWholeFile(fixture->ConfigPath(),
                       "[Main]\r\nFallout2_Directory=" + fixture->GameFolder().toUtf8() + "\r\nReadOnlyAttr=1\r\n");
        ForgetDatDirectories();
        IniProfile::DropParsedCopies();
        AppContext context(fixture->ProgramFolder(), fixture->GuardName(), fixture->ui);
        state.ResumeTiming();
        {
            TForm_Main window(context);
            benchmark::DoNotOptimize(&window);
            if (!fixture->ui.messages.isEmpty()) {
                state.SkipWithError(fixture->ui.messages.first().toStdString().c_str());
                break;
            }
            state.PauseTiming();
            SetBeforeFatalEnd({});
        }
        fixture.reset();
        state.ResumeTiming();
    }
}

void BM_StartUpOnACopyOfTheRealGame(benchmark::State& state) {
    const QString real = QStringLiteral(QUILLON_REALDATA_DIR);
    if (!QDir(real).exists()) {
        state.SkipWithError("no real game data");
        return;
    }
    StartWindow(state, [&](const QString& game) { CopyFolder(real, game); });
}
BENCHMARK(BM_StartUpOnACopyOfTheRealGame)->Unit(benchmark::kMillisecond)->Iterations(5);

// A generated game whose files are all loose already (a second start), of 1,000 and 10,000 items.
void BM_StartUpOnAGeneratedGame(benchmark::State& state) {
    const QString source = LooseSampleGameTemplate(int(state.range(0)));
    StartWindow(state, [&](const QString& game) { CopyFolder(source, game); });
    state.counters["items"] = double(state.range(0));
}
BENCHMARK(BM_StartUpOnAGeneratedGame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
