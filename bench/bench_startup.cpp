// Start-up of the main window up to the filled lists: the file check (the nine files found
// through the load order), the message caches, the lists and the ammunition table; and its
// close. Targets on a generated game: the start at most 0.5 s on 10,000 items and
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
#include "ui_Form_Main.h"
#include "support/DatBuilder.h"
#include "support/ProgramFixture.h"
#include "support/RecordingUiServices.h"
#include "support/SampleGame.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidget>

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

// The start and the first items shown, read through the load order from the archives (0),
// against the same on a game whose start-up files and shown prototypes were copied into data
// already, as earlier versions left it (1): the first within 1.1x of the second. On a copy of
// the real game and on a generated game of 50,000 items kept in master.dat.
constexpr int ShownItems = 20;

void MakeCopies(const QString& folder) {
    const GameFolder game{folder};
    RecordingUiServices ui;
    const QList<std::pair<QString, QString>> startUp = {
        {"art\\critters\\", "critters.lst"},     {"text\\english\\game\\", "perk.msg"},
        {"text\\english\\game\\", "pro_item.msg"}, {"text\\english\\game\\", "pro_misc.msg"},
        {"text\\english\\game\\", "proto.msg"},    {"scripts\\", "scripts.lst"},
        {"art\\inven\\", "inven.lst"},           {"art\\items\\", "items.lst"},
        {"proto\\items\\", "items.lst"}};
    QList<std::pair<QString, QString>> files = startUp;
    const QList<QByteArray> lines =
        ReadGameFile(game, QStringLiteral("proto\\items\\"), QStringLiteral("items.lst"), ui).value_or(QByteArray()).split('\n');
    for (int line = 0; line < ShownItems && line < lines.size(); ++line)
        files.append({QStringLiteral("proto\\items\\"), QString::fromLatin1(lines[line].left(12))});
    for (const auto& [inner, name] : files)
        if (const auto bytes = ReadGameFile(game, inner, name, ui))
            WriteWholeFile(folder + QStringLiteral("/data/") + QString(inner).replace(QLatin1Char('\\'), QLatin1Char('/')) + name,
                           *bytes);
}

void ShowFirstItems(TForm_Main& window) {
    QTreeWidget* list = window.Form().ListViewFiles;
    for (int row = 0; row < ShownItems && row < list->topLevelItemCount(); ++row) {
        list->setCurrentItem(list->topLevelItem(row));
        window.ListViewFilesSelectItem();
    }
}

void StartAndShow(benchmark::State& state, const QString& source) {
    const bool copies = state.range(0) == 1;
    static TempFolder templates;
    const QString prepared = templates.File(QFileInfo(source).fileName() + (copies ? QStringLiteral("-copies") : QString()));
    if (!QDir(prepared).exists()) {
        CopyFolder(source, prepared);
        if (copies)
            MakeCopies(prepared);
    }
    StartWindow(state, [&](const QString& game) { CopyFolder(prepared, game); }, ShowFirstItems);
    state.counters["copies_made"] = double(copies);
}

void BM_StartAndShowItemsOnTheRealGame(benchmark::State& state) {
    const QString real = QStringLiteral(QUILLON_REALDATA_DIR);
    if (!QDir(real).exists()) {
        state.SkipWithError("no real game data");
        return;
    }
    StartAndShow(state, real);
}
BENCHMARK(BM_StartAndShowItemsOnTheRealGame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartAndShowItemsOn50000ArchivedItems(benchmark::State& state) {
    static TempFolder generated;
    const QString source = generated.File(QStringLiteral("game50000"));
    if (!QDir(source).exists())
        WriteSampleGame(source, {.items = 50000});
    StartAndShow(state, source);
}
BENCHMARK(BM_StartAndShowItemsOn50000ArchivedItems)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // The window keeps its item texts in the user's cache folder: one of the run's own.
    const QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
