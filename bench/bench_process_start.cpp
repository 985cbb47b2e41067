// The start-up a user waits for: from starting the quillon process to the filled catalogue
// with the first item on view (the program notes that moment in its widget-map folder).
// Offscreen, on a fresh copy of the real game (nine extractions) and on a generated game of
// 10,000 items whose files are already loose.
#include "support/SampleGame.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times a program start from launching the process until its marker file appears. Each iteration
// builds a new temporary folder with the timer paused: `prepare` fills the game folder, then the
// program, its settings and its environment are set up around it. Only the launch and the wait are
// timed; stopping the process and cleaning up are not. The benchmarks below differ only in the
// game they copy.
template <typename Prepare>
void StartProcess(benchmark::State& state, Prepare prepare) {
    for (auto _ : state) {
        state.PauseTiming();
        auto work = std::make_unique<TempFolder>();
        const QString game = work->File(QStringLiteral("game"));
        prepare(game);
        const QString program = work->File(QStringLiteral("program"));
        const QString maps = work->File(QStringLiteral("maps"));
        const QString runtime = work->File(QStringLiteral("runtime"));
        QDir().mkpath(program);
        QDir().mkpath(maps);
        QDir().mkpath(runtime);
        // QFile::copy keeps the permissions, so the copy stays executable.
        QFile::copy(QStringLiteral(QUILLON_BINARY), program + QStringLiteral("/quillon"));
        WriteWholeFile(program + QStringLiteral("/quillon.ini"),
                       "[Main]\r\nFallout2_Directory=" + game.toUtf8() + "\r\nReadOnlyAttr=1\r\n");
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QUILLON_WIDGET_MAP"), maps);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(program);
        const QString started = maps + QStringLiteral("/started");
        state.ResumeTiming();

        process.start(program + QStringLiteral("/quillon"), {});
        // Checked every 200 microseconds or slightly more, which bounds how late the marker is
        // noticed.
        while (!QFileInfo::exists(started) && process.state() != QProcess::NotRunning)
            QThread::usleep(200);

        state.PauseTiming();
        // Looked up before work.reset(), since the marker lies inside that folder.
        const bool ok = QFileInfo::exists(started);
        process.kill();
        // The process has to be gone before its folders are released.
        process.waitForFinished();
        work.reset();
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("the program ended before its start-up finished");
            break;
        }
    }
}

void BM_ProcessStartOnACopyOfTheRealGame(benchmark::State& state) {
    const QString real = QStringLiteral(QUILLON_REALDATA_DIR);
    if (!QDir(real).exists()) {
        state.SkipWithError("no real game data");
        return;
    }
    // Copied anew for each iteration, so no run starts from files an earlier one left, and the
    // source folder isn't the one in use.
    StartProcess(state, [&](const QString& game) { CopyFolder(real, game); });
}
// Wall-clock time counts here, because this process mostly sleeps while the child works.
BENCHMARK(BM_ProcessStartOnACopyOfTheRealGame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_ProcessStartOnAGeneratedGame(benchmark::State& state) {
    // Fetched once, before the loop; the iterations only copy it, with the timer paused.
    const QString source = LooseSampleGameTemplate(int(state.range(0)));
    StartProcess(state, [&](const QString& game) { CopyFolder(source, game); });
    state.counters["items"] = double(state.range(0));
}
BENCHMARK(BM_ProcessStartOnAGeneratedGame)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
