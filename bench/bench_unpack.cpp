/*
 * Times two parts of reading an archive: finding one entry by name in a directory of 30,000, and
 * unpacking one compressed entry. The lookups run warm, with the directory already loaded, and
 * cold, with ForgetDatDirectories called before each one. The unpacking runs through zlib alone in
 * memory and through ExtractDatEntry to a file, so the difference shows what the file work adds.
 * The archives sit in function-local statics, built on first use before a timed loop begins and
 * shared by later calls.
 */
#include "formats/DatDirectory.h"
#include "game/unpack.h"
#include "platform/UiServices.h"
#include "support/DatBuilder.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

class SilentMessages : public MessageSink {
public:
    void ShowMessage(const QString&) override {}
};

constexpr int LargeArchiveEntries = 30000;

// A master.dat-sized directory: 30,000 small entries; the one looked up is the last record. Out
// of order, the names are stored the other way round and every record is looked up once as the
// directory is read, to find those the game misses.
struct LargeArchive {
    TempFolder folder;
    QString path;
    QString lastEntry;
    explicit LargeArchive(bool outOfOrder = false) {
        DatBuilder builder;
        builder.KeepOrder(outOfOrder);
        for (int n = 1; n <= LargeArchiveEntries; ++n) {
            // Out of order, n = 1 gives P0030000 and n = 30000 gives P0000001, so the entry looked
            // up is then the first one added.
            const int i = outOfOrder ? LargeArchiveEntries + 1 - n : n;
            builder.AddStored(QStringLiteral("ART\\ITEMS\\P%1.FRM").arg(i, 7, 10, QLatin1Char('0')).toLatin1(), "x");
        }
        path = builder.WriteTo(folder.File(QStringLiteral("master.dat")));
        // Asked for in lower case although stored in upper case: the lookup has to match without
        // regard to case.
        lastEntry = QStringLiteral("art\\items\\p%1.frm").arg(LargeArchiveEntries, 7, 10, QLatin1Char('0'));
    }
};

LargeArchive& Large() {
    static LargeArchive archive;
    return archive;
}

LargeArchive& LargeOutOfOrder() {
    static LargeArchive archive(true);
    return archive;
}

void BM_FindDatEntryLastOf30000Warm(benchmark::State& state) {
    LargeArchive& archive = Large();
    // Besides checking the name, this untimed lookup loads the directory, so that no timed one
    // pays for reading it.
    if (!FindDatEntry(archive.path, archive.lastEntry))
        throw std::runtime_error("last entry not found");
    for (auto _ : state)
        benchmark::DoNotOptimize(FindDatEntry(archive.path, archive.lastEntry));
}
BENCHMARK(BM_FindDatEntryLastOf30000Warm)->Unit(benchmark::kMicrosecond);

// The first lookup after a start or a change of the archive: the directory is read and indexed.
void BM_FindDatEntryLastOf30000Cold(benchmark::State& state) {
    LargeArchive& archive = Large();
    for (auto _ : state) {
        // Inside the timing, so the cost of dropping the directory counts too.
        ForgetDatDirectories();
        benchmark::DoNotOptimize(FindDatEntry(archive.path, archive.lastEntry));
    }
}
BENCHMARK(BM_FindDatEntryLastOf30000Cold)->Unit(benchmark::kMillisecond);

void BM_FindDatEntryOf30000OutOfOrderCold(benchmark::State& state) {
    LargeArchive& archive = LargeOutOfOrder();
    for (auto _ : state) {
        ForgetDatDirectories();
        benchmark::DoNotOptimize(FindDatEntry(archive.path, archive.lastEntry));
    }
}
BENCHMARK(BM_FindDatEntryOf30000OutOfOrderCold)->Unit(benchmark::kMillisecond);

// One compressed entry of about 1 MB as stored in the archive.
struct MegabyteEntry {
    TempFolder folder;
    QString archivePath;
    QString destination;
    QByteArray content;
    QByteArray packed;
    MegabyteEntry() {
        // SampleBytes packs to about 63 % of its size at level 9: 1,600 KiB give about 1 MB.
        content = SampleBytes(1600 * 1024, 42);
        packed = ZlibCompress(content);
        archivePath = DatBuilder()
                          .AddRaw("art\\big.frm", 1, std::int32_t(content.size()), packed)
                          .WriteTo(folder.File(QStringLiteral("master.dat")));
        QDir().mkpath(folder.File(QStringLiteral("out")));
        // The closing slash is needed: the file name is appended directly to this text.
        destination = folder.File(QStringLiteral("out/"));
    }
};

MegabyteEntry& Megabyte() {
    static MegabyteEntry entry;
    return entry;
}

void SetSizeCounters(benchmark::State& state, const MegabyteEntry& entry) {
    state.counters["packed_bytes"] = double(entry.packed.size());
    state.counters["unpacked_bytes"] = double(entry.content.size());
    // The rate counts unpacked bytes, 1,638,400 an iteration, in both unpacking benchmarks, which
    // keeps them comparable. Call this after the loop, when the iteration count is final.
    state.SetBytesProcessed(state.iterations() * entry.content.size());
}

void BM_InflateInMemory1MB(benchmark::State& state) {
    const MegabyteEntry& entry = Megabyte();
    std::vector<Bytef> out(entry.content.size());
    for (auto _ : state) {
        // uncompress takes the room available here and overwrites it with the length written, so
        // it is set anew for each call.
        uLongf size = uLongf(out.size());
        if (uncompress(out.data(), &size, reinterpret_cast<const Bytef*>(entry.packed.constData()),
                       uLong(entry.packed.size())) != Z_OK ||
            size != out.size())
            throw std::runtime_error("uncompress failed");
        benchmark::DoNotOptimize(out.data());
    }
    SetSizeCounters(state, entry);
}
BENCHMARK(BM_InflateInMemory1MB)->Unit(benchmark::kMillisecond);

void BM_ExtractDatEntry1MB(benchmark::State& state) {
    const MegabyteEntry& entry = Megabyte();
    SilentMessages messages;
    const QString unpacked = QString::number(entry.content.size());
    const QString packed = QString::number(entry.packed.size());
    for (auto _ : state) {
        // The sizes go in as decimal text, made before the loop to keep the conversion out of the
        // timing.
        ExtractDatEntry(entry.archivePath, QStringLiteral("art\\big.frm"), unpacked, packed, QStringLiteral("0"), 1,
                        entry.destination, messages);
    }
    // Messages are discarded, so a failed extraction shows only here: a missing file has size 0.
    // The length is compared, not the content.
    if (QFile(entry.destination + QStringLiteral("big.frm")).size() != entry.content.size())
        throw std::runtime_error("extraction wrote the wrong size");
    SetSizeCounters(state, entry);
}
BENCHMARK(BM_ExtractDatEntry1MB)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
