// quillon pack and unpack on a generated folder mod the size of the Unofficial Patch's data\ folder
// (16,000 files, about 340 MB: many small prototypes and scripts, frames of tens of KB, a few
// files of MBs, about a fifth of it incompressible). Targets: packing at level 6 on one core at
// most 1.2x a plain C floor that lists the folder, reads each file, compresses it with compress2
// at the same level and writes it to one archive, synced once at the end as the pack's is; on
// every core (N) at least 0.7 x N times faster than that floor. Unpacking every entry at most
// 1.5x a plain C floor that reads the directory, inflates each entry and writes it to its file.
// The ratios are counters of the measured runs, against the mean of the floor's runs before
// them. Two more floors, no target's, show what it costs to make each unpacked file last (as the
// unpack does) and to make them all last at once. The unpacked trees stay until the end: about
// 6 GB in the temporary folder at 3 repetitions.
#ifdef __linux__

#include "game/ModArchive.h"
#include "support/DatBuilder.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int Level = 6;

enum class Content { Compressible, Incompressible };

// Sizes spread evenly on a log scale between the smallest and the largest of each kind.
struct FileKind {
    const char* folder;
    const char* extension;
    int count;
    qint64 smallest;
    qint64 largest;
    Content content;
};

constexpr FileKind Kinds[] = {
    {"proto/items", "PRO", 2200, 60, 130, Content::Compressible},
    {"proto/critters", "PRO", 1400, 412, 420, Content::Compressible},
    {"proto/scenery", "PRO", 2300, 49, 90, Content::Compressible},
    {"proto/walls", "PRO", 900, 36, 40, Content::Compressible},
    {"proto/misc", "PRO", 326, 36, 60, Content::Compressible},
    {"scripts", "INT", 2300, 1000, 60000, Content::Compressible},
    {"text/english/dialog", "MSG", 1700, 500, 40000, Content::Compressible},
    {"art/critters", "FRM", 2200, 3000, 80000, Content::Compressible},
    {"art/scenery", "FRM", 2000, 3000, 80000, Content::Compressible},
    {"maps", "MAP", 450, 20000, 400000, Content::Compressible},
    {"sound/sfx", "ACM", 200, 20000, 1000000, Content::Incompressible},
    {"art/intrface", "FRM", 16, 1000000, 8000000, Content::Compressible},
    {"art/cuts", "MVE", 8, 1000000, 8000000, Content::Incompressible},
};

QByteArray NoiseBytes(qint64 size, std::uint64_t seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    std::uint64_t state = seed * 0x9e3779b97f4a7c15u + 1;
    for (qint64 at = 0; at < size; at += 8) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        std::memcpy(bytes.data() + at, &state, size_t(std::min<qint64>(8, size - at)));
    }
    return bytes;
}

// The mod, written once per process; removed at exit with its folder.
struct GeneratedMod {
    TempFolder scratch;
    QString folder;
    qint64 files = 0;
    qint64 bytes = 0;
    qint64 incompressibleBytes = 0;
    GeneratedMod() {
        folder = scratch.File(QStringLiteral("mod"));
        QDir(scratch.Path()).mkpath(QStringLiteral("out"));
        QDir(scratch.Path()).mkpath(QStringLiteral("input"));
        std::mt19937 random(20240601);
        std::uint32_t seed = 1;
        for (const FileKind& kind : Kinds) {
            const double low = std::log(double(kind.smallest)), high = std::log(double(kind.largest));
            for (int i = 0; i < kind.count; ++i, ++seed) {
                const double at = double(random()) / double(std::mt19937::max());
                const qint64 size = qint64(std::exp(low + at * (high - low)));
                const QString name = QStringLiteral("%1/%2%3.%4")
                                         .arg(QLatin1String(kind.folder), QLatin1String(kind.extension).left(1))
                                         .arg(i, 7, 10, QLatin1Char('0'))
                                         .arg(QLatin1String(kind.extension));
                const bool noise = kind.content == Content::Incompressible;
                WriteWholeFile(folder + QLatin1Char('/') + name,
                               noise ? NoiseBytes(size, seed) : SampleBytes(size, seed));
                ++files;
                bytes += size;
                incompressibleBytes += noise ? size : 0;
            }
        }
    }
    QString Path(const char* relative) const { return scratch.File(QLatin1String(relative)); }
};

GeneratedMod& Mod() {
    static GeneratedMod mod;
    return mod;
}

// --- The floors: plain POSIX calls and zlib, nothing of Qt. ---

void WriteAll(int fd, const unsigned char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw std::runtime_error("floor: write failed");
        data += written;
        size -= size_t(written);
    }
}

void ReadAll(int fd, unsigned char* data, size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t got = ::pread(fd, data, size, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            throw std::runtime_error("floor: read failed");
        data += got;
        size -= size_t(got);
        offset += got;
    }
}

// A buffer that grows and is never cleared: no zeroing of pages per file.
struct Buffer {
    std::unique_ptr<unsigned char[]> data;
    size_t capacity = 0;
    unsigned char* Of(size_t size) {
        if (size > capacity) {
            capacity = std::max(size, capacity * 2);
            data.reset(new unsigned char[capacity]);
        }
        return data.get();
    }
};

void ListFiles(const std::string& root, const std::string& relative, std::vector<std::string>& names) {
    DIR* dir = ::opendir((relative.empty() ? root : root + '/' + relative).c_str());
    if (!dir)
        throw std::runtime_error("floor: no folder");
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        const std::string name = relative.empty() ? std::string(entry->d_name) : relative + '/' + entry->d_name;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN) {
            struct stat info {};
            if (::stat((root + '/' + name).c_str(), &info) == 0)
                type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        if (type == DT_DIR)
            ListFiles(root, name, names);
        else if (type == DT_REG)
            names.push_back(name);
    }
    ::closedir(dir);
}

// The engine's order, as the pack sorts: bytes compared unsigned, A-Z folded to a-z.
bool EngineLess(const std::string& a, const std::string& b) {
    const auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : int(c); };
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i)
        if (fold(a[i]) != fold(b[i]))
            return fold(a[i]) < fold(b[i]);
    return a.size() < b.size();
}

void AppendLe32(std::vector<unsigned char>& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<unsigned char>(value >> shift));
}

std::uint32_t Le32(const unsigned char* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24;
}

// The same archive the pack writes, made durable the same way: one fsync at the end.
void FloorPack(const std::string& root, const std::string& output, int level) {
    std::vector<std::string> names;
    ListFiles(root, {}, names);
    for (std::string& name : names)
        std::replace(name.begin(), name.end(), '/', '\\');
    std::sort(names.begin(), names.end(), EngineLess);
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0)
        throw std::runtime_error("floor: cannot create the archive");
    Buffer content, packed;
    std::vector<unsigned char> directory;
    AppendLe32(directory, std::uint32_t(names.size()));
    std::uint32_t offset = 0;
    std::string path;
    for (const std::string& name : names) {
        path = root + '/' + name;
        std::replace(path.begin() + std::ptrdiff_t(root.size()), path.end(), '\\', '/');
        const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        if (in < 0 || ::fstat(in, &info) != 0)
            throw std::runtime_error("floor: cannot read a file");
        const size_t size = size_t(info.st_size);
        unsigned char* bytes = content.Of(size);
        ReadAll(in, bytes, size, 0);
        ::close(in);
        uLongf packedSize = compressBound(uLong(size));
        unsigned char* stream = packed.Of(packedSize);
        const bool compressed =
            size > 0 && compress2(stream, &packedSize, bytes, uLong(size), level) == Z_OK && packedSize < size;
        const size_t stored = compressed ? size_t(packedSize) : size;
        WriteAll(out, compressed ? stream : bytes, stored);
        AppendLe32(directory, std::uint32_t(name.size()));
        directory.insert(directory.end(), name.begin(), name.end());
        directory.push_back(compressed ? 1 : 0);
        AppendLe32(directory, std::uint32_t(size));
        AppendLe32(directory, std::uint32_t(stored));
        AppendLe32(directory, offset);
        offset += std::uint32_t(stored);
    }
    const std::uint32_t directorySize = std::uint32_t(directory.size());
    AppendLe32(directory, directorySize);
    AppendLe32(directory, offset + directorySize + 8);
    WriteAll(out, directory.data(), directory.size());
    if (::fsync(out) != 0 || ::close(out) != 0)
        throw std::runtime_error("floor: cannot finish the archive");
}

// How the floor makes its files last: not at all (the target's floor), as the unpack does now
// (each file to a temporary, synced, renamed, its folder synced), or with one sync at the end.
enum class Durability { None, EachFile, OnceAtEnd };

void WriteFile(const std::string& path, const std::string& folder, const unsigned char* bytes, size_t size,
               Durability durability) {
    const std::string temporary = durability == Durability::EachFile ? folder + "/.floor-temporary" : path;
    const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0)
        throw std::runtime_error("floor: cannot create a file");
    WriteAll(out, bytes, size);
    if (durability == Durability::EachFile && ::fsync(out) != 0)
        throw std::runtime_error("floor: cannot sync a file");
    ::close(out);
    if (durability != Durability::EachFile)
        return;
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        throw std::runtime_error("floor: cannot rename a file");
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::fsync(dir) != 0)
        throw std::runtime_error("floor: cannot sync a folder");
    ::close(dir);
}

void FloorUnpack(const std::string& archive, const std::string& outDir, Durability durability = Durability::None) {
    const int in = ::open(archive.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (in < 0 || ::fstat(in, &info) != 0 || info.st_size < 8)
        throw std::runtime_error("floor: cannot read the archive");
    unsigned char trailer[8];
    ReadAll(in, trailer, 8, info.st_size - 8);
    const std::uint32_t directorySize = Le32(trailer);
    std::vector<unsigned char> directory(directorySize);
    ReadAll(in, directory.data(), directorySize, info.st_size - 8 - directorySize);
    ::mkdir(outDir.c_str(), 0755);
    Buffer packed, content;
    std::string path, madeFolder;
    const std::uint32_t count = Le32(directory.data());
    for (size_t at = 4, n = 0; n < count; ++n) {
        const std::uint32_t nameSize = Le32(&directory[at]);
        const unsigned char* name = &directory[at + 4];
        const unsigned char* fields = name + nameSize;
        const bool compressed = fields[0] == 1;
        const std::uint32_t unpackedSize = Le32(fields + 1), packedSize = Le32(fields + 5), offset = Le32(fields + 9);
        at += 4 + nameSize + 13;
        path.assign(outDir).push_back('/');
        path.append(reinterpret_cast<const char*>(name), nameSize);
        std::replace(path.begin() + std::ptrdiff_t(outDir.size()), path.end(), '\\', '/');
        const std::string folder = path.substr(0, path.rfind('/'));
        if (folder != madeFolder) {
            for (size_t slash = outDir.size() + 1; (slash = folder.find('/', slash)) != std::string::npos; ++slash)
                ::mkdir(folder.substr(0, slash).c_str(), 0755);
            ::mkdir(folder.c_str(), 0755);
            madeFolder = folder;
        }
        unsigned char* stored = packed.Of(packedSize);
        ReadAll(in, stored, packedSize, offset);
        const unsigned char* bytes = stored;
        if (compressed) {
            uLongf size = unpackedSize;
            bytes = content.Of(unpackedSize);
            if (uncompress(content.data.get(), &size, stored, packedSize) != Z_OK || size != unpackedSize)
                throw std::runtime_error("floor: an entry does not inflate");
        }
        WriteFile(path, folder, bytes, unpackedSize, durability);
    }
    if (durability == Durability::OnceAtEnd) {
        const int dir = ::open(outDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0 || ::syncfs(dir) != 0)
            throw std::runtime_error("floor: cannot sync the files");
        ::close(dir);
    }
    ::close(in);
}

// --- Measuring ---

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           1e-6 * double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

long StatusKiB(const char* field) {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long value = -1;
    const size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, length) == 0 && line[length] == ':')
            value = std::strtol(line + length + 1, nullptr, 10);
    std::fclose(status);
    return value;
}

// The peak resident size starts again from the present one.
bool ResetPeak() {
    const int fd = ::open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
    const bool reset = fd >= 0 && ::write(fd, "5", 1) == 1;
    if (fd >= 0)
        ::close(fd);
    return reset;
}

// The mean time of a floor's runs, kept for the ratios of the benchmarks after it.
struct Mean {
    double sum = 0;
    long count = 0;
    double Value() const { return count ? sum / double(count) : 0; }
};
Mean floorPack, floorUnpack;

// Runs `work` timed, each run on what `prepare` laid out untimed; the first call untimed, so
// every benchmark meets caches and thread pools warmed alike, and each run starts with nothing
// of the runs before still waiting for the disk.
template <typename Prepare, typename Work>
double Measure(benchmark::State& state, Mean* mean, Prepare prepare, Work work) {
    prepare();
    work();
    double wall = 0, cpu = 0;
    long peakGrowth = 0;
    bool peakKnown = true;
    for (auto _ : state) {
        prepare();
        ::sync();
        ::malloc_trim(0); // what the runs before freed no longer counts as resident
        peakKnown = ResetPeak() && peakKnown;
        const long before = StatusKiB("VmRSS");
        const double cpuStart = CpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        work();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu += CpuSeconds() - cpuStart;
        peakGrowth = std::max(peakGrowth, StatusKiB("VmHWM") - before);
        wall += seconds;
        state.SetIterationTime(seconds);
        if (mean) {
            mean->sum += seconds;
            ++mean->count;
        }
    }
    const GeneratedMod& mod = Mod();
    state.counters["files"] = double(mod.files);
    state.counters["MB"] = double(mod.bytes) / 1e6;
    state.counters["incompressible_MB"] = double(mod.incompressibleBytes) / 1e6;
    state.counters["cores_busy"] = wall > 0 ? cpu / wall : 0;
    if (peakKnown)
        state.counters["peak_rss_growth_MiB"] = double(peakGrowth) / 1024.0;
    state.SetBytesProcessed(state.iterations() * mod.bytes);
    return state.iterations() > 0 ? wall / double(state.iterations()) : 0;
}

std::string Native(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

void BM_FloorPackLevel6(benchmark::State& state) {
    const GeneratedMod& mod = Mod();
    const std::string root = Native(mod.folder), output = Native(mod.Path("floor.dat"));
    const auto removeOld = [&] { ::unlink(output.c_str()); };
    Measure(state, &floorPack, removeOld, [&] { FloorPack(root, output, Level); });
}
BENCHMARK(BM_FloorPackLevel6)->UseManualTime()->Unit(benchmark::kMillisecond);

void PackOnce(const GeneratedMod& mod, const QString& output) {
    const PackResult result = PackFolder(mod.folder, output, Level);
    if (result.files != mod.files || result.unpackedBytes != mod.bytes)
        throw std::runtime_error("the pack left files out");
}

// The pack's archive against the floor's, byte for byte: both did the same work.
void CheckSameArchive(benchmark::State& state, const GeneratedMod& mod, const QString& output) {
    if (QFileInfo::exists(mod.Path("floor.dat")) && ReadWholeFile(output) != ReadWholeFile(mod.Path("floor.dat")))
        state.SkipWithError("the pack and the floor wrote different archives");
}

void BM_PackLevel6OneCore(benchmark::State& state) {
    const GeneratedMod& mod = Mod();
    const QString output = mod.Path("out/mod.dat");
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int threads = pool.maxThreadCount();
    pool.setMaxThreadCount(1);
    const auto removeOld = [&] { QFile::remove(output); };
    const double seconds = Measure(state, nullptr, removeOld, [&] { PackOnce(mod, output); });
    pool.setMaxThreadCount(threads);
    if (floorPack.count > 0)
        state.counters["x_floor"] = seconds / floorPack.Value();
    state.counters["target_x_floor"] = 1.2;
    CheckSameArchive(state, mod, output);
}
BENCHMARK(BM_PackLevel6OneCore)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PackLevel6AllCores(benchmark::State& state) {
    const GeneratedMod& mod = Mod();
    const QString output = mod.Path("out/mod.dat");
    const int cores = QThreadPool::globalInstance()->maxThreadCount();
    const auto removeOld = [&] { QFile::remove(output); };
    const double seconds = Measure(state, nullptr, removeOld, [&] { PackOnce(mod, output); });
    state.counters["cores"] = cores;
    if (floorPack.count > 0 && seconds > 0)
        state.counters["speedup_vs_floor"] = floorPack.Value() / seconds;
    state.counters["target_speedup"] = 0.7 * cores;
    CheckSameArchive(state, mod, output);
}
BENCHMARK(BM_PackLevel6AllCores)->UseManualTime()->Unit(benchmark::kMillisecond);

// The archive the unpacks take apart, made once by the pack.
const QString& UnpackInput() {
    static const QString archive = [] {
        const QString path = Mod().Path("input/mod.dat");
        PackOnce(Mod(), path);
        return path;
    }();
    return archive;
}

// Each run into a folder of its own, none removed before the end: this file system passes over
// the inodes of files deleted in the last seconds one by one when it makes a new file (without a
// journal, ext4 does), which made whichever run came after a removal pay for it.
QString FreshFolder(const char* name) {
    static int made = 0;
    struct statvfs space {};
    if (::statvfs(QFile::encodeName(Mod().scratch.Path()).constData(), &space) == 0 &&
        qint64(space.f_bavail) * qint64(space.f_frsize) < 2 * Mod().bytes)
        throw std::runtime_error("too little room left in the temporary folder for another unpack");
    return Mod().Path(name) + QString::number(++made);
}

// A floor's unpack as a benchmark, its ratio to the target's floor once that has run.
void MeasureFloorUnpack(benchmark::State& state, Mean* mean, Durability durability) {
    const std::string archive = Native(UnpackInput());
    std::string outDir;
    const auto newFolder = [&] { outDir = Native(FreshFolder("floor-unpacked")); };
    const double seconds = Measure(state, mean, newFolder, [&] { FloorUnpack(archive, outDir, durability); });
    if (!mean && floorUnpack.count > 0)
        state.counters["x_floor"] = seconds / floorUnpack.Value();
}

void BM_FloorUnpack(benchmark::State& state) {
    MeasureFloorUnpack(state, &floorUnpack, Durability::None);
}
BENCHMARK(BM_FloorUnpack)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Unpack(benchmark::State& state) {
    const GeneratedMod& mod = Mod();
    const QString archive = UnpackInput();
    QString outDir;
    const auto newFolder = [&] { outDir = FreshFolder("unpacked"); };
    const double seconds = Measure(state, nullptr, newFolder, [&] {
        if (UnpackArchive(archive, outDir).written.size() != mod.files)
            throw std::runtime_error("the unpack left entries out");
    });
    if (floorUnpack.count > 0)
        state.counters["x_floor"] = seconds / floorUnpack.Value();
    state.counters["target_x_floor"] = 1.5;
}
BENCHMARK(BM_Unpack)->UseManualTime()->Unit(benchmark::kMillisecond);

// Not a target's floor: what making each file last costs, the way the unpack does it and at once.
void BM_FloorUnpackEachFileSynced(benchmark::State& state) {
    MeasureFloorUnpack(state, nullptr, Durability::EachFile);
}
BENCHMARK(BM_FloorUnpackEachFileSynced)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FloorUnpackSyncedOnce(benchmark::State& state) {
    MeasureFloorUnpack(state, nullptr, Durability::OnceAtEnd);
}
BENCHMARK(BM_FloorUnpackSyncedOnce)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#else

#include <cstdio>

// The floors and the peak memory use Linux's calls.
int main() {
    std::puts("bench_pack runs on Linux only");
    return 0;
}

#endif
