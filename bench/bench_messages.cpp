// Message caches at the size of a big mod: 10,000 items, a name and a description each.
#include "game/MessageCache.h"
#include "platform/IniProfile.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

namespace {

// Times building a message cache, reading names from it, saving texts into it and flushing it. The
// benchmarks share one BigMod, built at the first call of Mod(), which writes a generated message
// file and builds a first cache from it. Texts saved by one benchmark therefore go into the same
// cache file that the next one uses.
struct BigMod {
    BigMod() {
        QByteArray msg;
        // Item n takes the numbers 100 * n for its name and 100 * n + 1 for its description: item
        // 5000 has 500000 and 500001, the pair BM_SaveOneItemText writes.
        for (int n = 1; n <= items; ++n) {
            msg += "{" + QByteArray::number(100 * n) + "}{}{Item number " + QByteArray::number(n) + "}\r\n";
            msg += "{" + QByteArray::number(100 * n + 1) + "}{}{The description of item " + QByteArray::number(n) +
                   ", long enough to look like a real one.}\r\n";
        }
        messagePath = dir.Write(QStringLiteral("pro_item.msg"), msg);
        cachePath = dir.File(QStringLiteral("pro_item.ini"));
        BuildMessageCache(messagePath, cachePath);
    }
    static constexpr int items = 10000;
    TempFolder dir;
    QString messagePath;
    QString cachePath;
};

BigMod& Mod() {
    static BigMod mod;
    return mod;
}

void BM_BuildMessageCache(benchmark::State& state) {
    for (auto _ : state)
        BuildMessageCache(Mod().messagePath, Mod().cachePath);
}
BENCHMARK(BM_BuildMessageCache)->Unit(benchmark::kMillisecond);

// The catalogue reads one name per item.
void BM_ReadEveryItemName(benchmark::State& state) {
    for (auto _ : state)
        for (int n = 1; n <= BigMod::items; ++n)
            benchmark::DoNotOptimize(ReadMessageText(Mod().cachePath, 100 * n));
}
BENCHMARK(BM_ReadEveryItemName)->Unit(benchmark::kMillisecond);

// A save writes a name and a description.
void BM_SaveOneItemText(benchmark::State& state) {
    for (auto _ : state) {
        WriteMessageText(Mod().cachePath, 500000, "A name");
        WriteMessageText(Mod().cachePath, 500001, "A description");
    }
}
BENCHMARK(BM_SaveOneItemText)->Unit(benchmark::kMillisecond);

void BM_FlushMessageCache(benchmark::State& state) {
    // Written before the loop, so the edit itself isn't timed; 100 * 5000 is the name of item
    // 5000.
    WriteMessageText(Mod().cachePath, 100 * 5000, "Renamed item");
    for (auto _ : state)
        FlushMessageCache(Mod().cachePath, Mod().messagePath);
}
BENCHMARK(BM_FlushMessageCache)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
