// Start-up of the main window up to the filled lists: the file check (with the nine
// extractions on a fresh game folder), the message caches, the lists and the ammunition table;
// and its close. Targets on a generated game: the start at most 0.5 s on 10,000 items and
// 2.5 s on 50,000; the close at most 0.1 s on 10,000; each 50,000 figure at most 6x its
// 10,000 one.
#include "editor/TForm_Main.h"
#include "formats/DatDirectory.h"
#include "game/GameFolder.h"
#include "game/unpack.h"
#include "platform/ErrorGuard.h"
#include "platform/IniProfile.h"
#include "session/AppContext.h"
#include "session/ProgramState.h"
#include "support/DatBuilder.h"
#include "support/ProgramFixture.h"
#include "support/RecordingUiServices.h"
#include "support/SampleGame.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <functional>

#include <benchmark/benchmark.h>

namespace {

// The window started on a game folder that `prepare` fills.
struct StartedWindow {
    template <typename Prepare>
    explicit StartedWindow(Prepare prepare) : fixture(std::make_unique<ProgramFixture>()) {
        prepare(fixture->GameFolder());
        WriteWholeFile(fixture->ConfigPath(),
                       "[Main]\r\nFallout2_Directory=" + fixture->GameFolder().toUtf8() + "\r\nReadOnlyAttr=1\r\n");
        ForgetDatDirectories();
        IniProfile::DropParsedCopies();
        context = std::make_unique<AppContext>(fixture->ProgramFolder(), fixture->GuardName(), fixture->ui);
    }
    ~StartedWindow() {
        SetBeforeFatalEnd({});
        window.reset();
        context.reset();
    }
    void Start() { window = std::make_unique<TForm_Main>(*context); }
    QString Failure() const { return fixture->ui.messages.isEmpty() ? QString() : fixture->ui.messages.first(); }

    std::unique_ptr<ProgramFixture> fixture;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<TForm_Main> window;
};

// One start of the window on `game`, and `then` on the started window; the folder is prepared by
// `prepare` outside the timing.
template <typename Prepare>
void StartWindow(benchmark::State& state, Prepare prepare, const std::function<void(TForm_Main&)>& then = {}) {
    for (auto _ : state) {
        state.PauseTiming();
        auto started = std::make_unique<StartedWindow>(prepare);
        state.ResumeTiming();
        started->Start();
        if (then)
            then(*started->window);
        benchmark::DoNotOptimize(started->window.get());
        state.PauseTiming();
        const QString failure = started->Failure();
        started.reset();
        state.ResumeTiming();
        if (!failure.isEmpty()) {
            state.SkipWithError(failure.toStdString().c_str());
            break;
        }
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
BENCHMARK(BM_StartUpOnAGeneratedGame)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The close of a window started on a generated game: the texts written back, the ammunition
// table trimmed, the caches deleted.
void BM_CloseOnAGeneratedGame(benchmark::State& state) {
    const QString source = LooseSampleGameTemplate(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto started = std::make_unique<StartedWindow>([&](const QString& game) { CopyFolder(source, game); });
        started->Start();
        state.ResumeTiming();
        started->window->close();
        state.PauseTiming();
        const bool closed = !started->window->isVisible();
        const QString failure = started->Failure();
        started.reset();
        state.ResumeTiming();
        if (!closed || !failure.isEmpty()) {
            state.SkipWithError(closed ? failure.toStdString().c_str() : "the window did not close");
            break;
        }
    }
    state.counters["items"] = double(state.range(0));
}
BENCHMARK(BM_CloseOnAGeneratedGame)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The start of the window and a listing of every item ("All") on a fresh installation of 2,000
// items (all in master.dat), without mods (0) and with twenty layers (10 mod folders and 10 mod
// archives under mods\, each holding 200 of the prototypes): the two should be within 1.2x.
void BM_StartAndListWithLayers(benchmark::State& state) {
    constexpr int Items = 2000;
    const int layers = int(state.range(0));
    static TempFolder templates;
    const QString source = templates.File(QStringLiteral("game%1").arg(layers));
    if (!QDir(source).exists()) {
        WriteSampleGame(source, {.items = Items});
        const GameFolder game{source};
        RecordingUiServices ui;
        QByteArray order;
        for (int layer = 0; layer < layers; ++layer) {
            const bool archive = layer % 2 == 1;
            const QString name = QStringLiteral("mod%1").arg(layer) + (archive ? QStringLiteral(".dat") : QString());
            order += name.toUtf8() + "\r\n";
            DatBuilder dat;
            for (int k = 0; k < 200; ++k) {
                // Each layer its own stretch of items, the prototype as master.dat has it.
                const int number = 1 + (layer * 97 + k * 7) % Items;
                const QString fileName = QStringLiteral("%1.pro").arg(number, 8, 10, QLatin1Char('0'));
                const QByteArray bytes =
                    ReadFromLowerLayers(game, QStringLiteral("proto\\items\\"), fileName, WholeGameFile, ui);
                const QString file = QStringLiteral("proto/items/") + fileName;
                if (archive)
                    dat.Add(QString(file).replace(QLatin1Char('/'), QLatin1Char('\\')).toLatin1(), bytes);
                else
                    WriteWholeFile(source + QStringLiteral("/mods/") + name + QLatin1Char('/') + file, bytes);
            }
            if (archive)
                dat.WriteTo(source + QStringLiteral("/mods/") + name);
        }
        if (layers > 0)
            WriteWholeFile(source + QStringLiteral("/mods/mods_order.txt"), order);
    }
    StartWindow(
        state, [&](const QString& game) { CopyFolder(source, game); },
        [](TForm_Main& window) { window.RefreshItemList(); });
    state.counters["layers"] = double(layers);
}
BENCHMARK(BM_StartAndListWithLayers)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(5);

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
