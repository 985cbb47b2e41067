// The command line at 1,000, 10,000 and 50,000 items: each run starts the real quillon process
// (start-up and library loading included) on a generated game whose files are all loose. The
// floor is what a minimal program spends listing and reading every prototype file once.
// Targets: every operation's 50k figure at most 6x its 10k figure. At 10k: export at most 2x
// the floor; importing the unchanged export at most 0.4 s with a peak memory at most 2x
// export's; changes at most 0.25 s; 1,000 changed rows with 1,000 changed names at most 1 s.
// At 50k: importing with 10% of the items changed at most 10 s.
#ifdef __linux__

#include "support/SampleGame.h"
#include "support/TempFolder.h"

#include <QByteArray>
#include <QString>

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Children are started by a helper forked while this process is still small: a child's
// ru_maxrss also counts the peak of the process it was spawned from, and this one outgrows
// quillon while it writes the games. A request is the arguments, each ended by '\0', in one
// atomic pipe write; the answer is a Report.
struct Report {
    int exitCode{};
    int spawnError{};
    long peakKiB{};
};
struct Spawner {
    pid_t helper{-1};
    int requests{-1};
    int reports{-1};
    std::vector<std::string> env{};
    std::string out{};
    std::string err{};
} spawner;

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

[[noreturn]] void Serve() {
    char request[PIPE_BUF];
    while (read(spawner.requests, request, sizeof request) == ssize_t(sizeof request)) {
        std::vector<std::string> arguments;
        for (const char* at = request; *at; at += arguments.back().size() + 1)
            arguments.push_back(at);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, spawner.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, spawner.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        Report report;
        report.spawnError = posix_spawn(&pid, arguments[0].c_str(), &actions, nullptr, Pointers(arguments).data(),
                                        Pointers(spawner.env).data());
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        rusage usage{};
        while (report.spawnError == 0 && wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
        }
        report.exitCode = report.spawnError == 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        report.peakKiB = usage.ru_maxrss; // KiB on Linux
        if (write(spawner.reports, &report, sizeof report) != ssize_t(sizeof report))
            break;
    }
    _exit(0);
}

void StartSpawner(const std::string& scratch) {
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (name != "QT_QPA_PLATFORM" && name != "XDG_RUNTIME_DIR" && name != "XDG_CONFIG_HOME")
            spawner.env.push_back(text);
    }
    // Qt complains about a runtime folder that others can read.
    ::mkdir((scratch + "/runtime").c_str(), 0700);
    ::mkdir((scratch + "/config").c_str(), 0700);
    spawner.env.push_back("QT_QPA_PLATFORM=offscreen");
    spawner.env.push_back("XDG_RUNTIME_DIR=" + scratch + "/runtime");
    spawner.env.push_back("XDG_CONFIG_HOME=" + scratch + "/config");
    spawner.out = scratch + "/out";
    spawner.err = scratch + "/err";
    int requests[2] = {-1, -1}, reports[2] = {-1, -1};
    if (pipe2(requests, O_CLOEXEC) != 0 || pipe2(reports, O_CLOEXEC) != 0)
        return;
    spawner.helper = fork();
    const bool helper = spawner.helper == 0;
    close(requests[helper ? 1 : 0]);
    close(reports[helper ? 0 : 1]);
    spawner.requests = requests[helper ? 0 : 1];
    spawner.reports = reports[helper ? 1 : 0];
    if (helper)
        Serve();
    signal(SIGPIPE, SIG_IGN); // a helper gone is a failed run, not the end of this program
}

struct Child {
    Report report{};
    QByteArray out{};
    QByteArray err{};
};

Child RunQuillon(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), QUILLON_BINARY);
    char request[PIPE_BUF] = {};
    size_t at = 0;
    for (const std::string& argument : arguments) {
        if (at + argument.size() + 2 > sizeof request) // room for the empty string that ends them
            return {{-1, 0, 0}, {}, "the arguments are too long"};
        std::memcpy(request + at, argument.c_str(), argument.size() + 1);
        at += argument.size() + 1;
    }
    Child child{{-1, 0, 0}, {}, "the spawner is gone"};
    if (write(spawner.requests, request, sizeof request) != ssize_t(sizeof request) ||
        read(spawner.reports, &child.report, sizeof child.report) != ssize_t(sizeof child.report))
        return child;
    child.out = ReadWholeFile(QString::fromStdString(spawner.out));
    child.err = child.report.spawnError != 0 ? QByteArray(std::strerror(child.report.spawnError))
                                             : ReadWholeFile(QString::fromStdString(spawner.err));
    return child;
}

// A run that ended well and, when asked, whose last line of output is `lastLine`.
bool Succeeded(benchmark::State& state, const Child& child, const QByteArray& lastLine = {}) {
    const QByteArray& out = child.out;
    if (child.report.exitCode == 0 && (lastLine.isEmpty() || out == lastLine || out.endsWith('\n' + lastLine)))
        return true;
    state.SkipWithError((child.err + out.right(200)).constData());
    return false;
}

// One copy per size, shared by every benchmark of that size: copying 50,000 files takes a while.
std::string Game(int items) {
    static std::map<int, std::unique_ptr<TempFolder>> games;
    std::unique_ptr<TempFolder>& game = games[items];
    if (!game) {
        game = std::make_unique<TempFolder>();
        CopyFolder(LooseSampleGameTemplate(items), game->Path());
    }
    return game->Path().toStdString();
}

void BM_Floor(benchmark::State& state) {
    const std::string folder = Game(int(state.range(0))) + "/data/proto/items/";
    std::vector<char> buffer(1 << 16);
    for (auto _ : state) {
        DIR* dir = opendir(folder.c_str());
        if (!dir) {
            state.SkipWithError("cannot list the prototype folder");
            break;
        }
        size_t bytes = 0;
        while (const dirent* entry = readdir(dir)) {
            const size_t length = std::strlen(entry->d_name);
            if (length <= 4 || std::strcmp(entry->d_name + length - 4, ".pro") != 0)
                continue;
            const int file = open((folder + entry->d_name).c_str(), O_RDONLY);
            if (file < 0)
                continue;
            for (ssize_t got; (got = read(file, buffer.data(), buffer.size())) > 0;)
                bytes += size_t(got);
            close(file);
        }
        closedir(dir);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["items"] = double(state.range(0));
}

// What export cannot do without, as a plain C program would do it: list the prototypes folder and
// read every prototype, read the item list and the item texts, and write a file of the export's
// size durably (written, synced, renamed over the old one, the folder synced). Export's target:
// at most 1.5x this at 10,000 items.
void BM_FloorOfExport(benchmark::State& state) {
    const std::string game = Game(int(state.range(0)));
    const std::string folder = game + "/data/proto/items/";
    const std::string output = game + "/floor.csv";
    // As much as export writes: its own output of the same game, made once.
    if (!Succeeded(state, RunQuillon({"export", "--game", game, "-o", output})))
        return;
    struct stat exported {};
    stat(output.c_str(), &exported);
    const std::vector<char> csv(size_t(exported.st_size), 'x');
    std::vector<char> buffer(1 << 16);
    const auto readWhole = [&buffer](const std::string& path) {
        size_t bytes = 0;
        const int file = open(path.c_str(), O_RDONLY);
        if (file < 0)
            return bytes;
        for (ssize_t got; (got = read(file, buffer.data(), buffer.size())) > 0;)
            bytes += size_t(got);
        close(file);
        return bytes;
    };
    for (auto _ : state) {
        size_t bytes = readWhole(folder + "items.lst") + readWhole(game + "/data/text/english/game/pro_item.msg");
        DIR* dir = opendir(folder.c_str());
        if (!dir) {
            state.SkipWithError("cannot list the prototype folder");
            break;
        }
        while (const dirent* entry = readdir(dir)) {
            const size_t length = std::strlen(entry->d_name);
            if (length > 4 && std::strcmp(entry->d_name + length - 4, ".pro") == 0)
                bytes += readWhole(folder + entry->d_name);
        }
        closedir(dir);
        const std::string temporary = output + ".tmp";
        const int out = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || write(out, csv.data(), csv.size()) != ssize_t(csv.size()) || fsync(out) != 0 ||
            close(out) != 0 || rename(temporary.c_str(), output.c_str()) != 0) {
            state.SkipWithError("cannot write the floor's file");
            break;
        }
        const int parent = open(game.c_str(), O_RDONLY | O_DIRECTORY);
        fsync(parent);
        close(parent);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["items"] = double(state.range(0));
}

// Runs quillon with `arguments` once per iteration, keeping the largest peak memory of the runs.
void RunEach(benchmark::State& state, const std::vector<std::string>& arguments, const QByteArray& lastLine = {}) {
    double peakMiB = 0;
    for (auto _ : state) {
        const Child child = RunQuillon(arguments);
        if (!Succeeded(state, child, lastLine))
            break;
        peakMiB = std::max(peakMiB, double(child.report.peakKiB) / 1024);
    }
    state.counters["items"] = double(state.range(0));
    state.counters["peak_MiB"] = peakMiB;
}

void BM_Export(benchmark::State& state) {
    const std::string game = Game(int(state.range(0)));
    RunEach(state, {"export", "--game", game, "-o", game + "/all.csv"});
}

void BM_Changes(benchmark::State& state) {
    const std::string game = Game(int(state.range(0)));
    RunEach(state, {"changes", "--game", game});
}

void BM_ImportUnchanged(benchmark::State& state) {
    const std::string game = Game(int(state.range(0)));
    const std::string exported = game + "/unchanged.csv";
    if (Succeeded(state, RunQuillon({"export", "--game", game, "-o", exported})))
        RunEach(state, {"import", "--game", game, exported}, "0 item(s) changed.\n");
}

void BM_ImportTenPercentChanged(benchmark::State& state) {
    const int items = int(state.range(0));
    const std::string game = Game(items);
    // Items 1, 11, 21, ...: the two files give each another name and cost, so every run changes them all.
    const std::string files[2] = {game + "/renamed-a.csv", game + "/renamed-b.csv"};
    for (int k = 0; k < 2; ++k) {
        QByteArray csv = "file,name,Cost\r\n";
        for (int n = 1; n <= items; n += 10)
            csv += QString::asprintf("%08d.pro,Renamed item %d %c,%d\r\n", n, n, 'a' + k, 7000 + 2 * n + k).toUtf8();
        WriteWholeFile(QString::fromStdString(files[k]), csv);
    }
    const QByteArray changed = QByteArray::number(items / 10) + " item(s) changed.\n";
    static int run = 0; // the framework may call this more than once: keep alternating
    for (auto _ : state)
        if (!Succeeded(state, RunQuillon({"import", "--game", game, files[run++ % 2]}), changed))
            break;
    state.counters["items"] = double(items);
}

#define SCALE(function) \
    BENCHMARK(function)->Arg(1000)->Arg(10000)->Arg(50000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime()
SCALE(BM_Floor);
SCALE(BM_FloorOfExport);
SCALE(BM_Export);
SCALE(BM_Changes);
SCALE(BM_ImportUnchanged);
SCALE(BM_ImportTenPercentChanged);

} // namespace

int main(int argc, char** argv) {
    const TempFolder scratch; // the children's runtime and configuration folders and output
    StartSpawner(scratch.Path().toStdString()); // before the games are written
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    close(spawner.requests); // the helper ends at the end of its requests
    if (spawner.helper > 0)
        waitpid(spawner.helper, nullptr, 0);
    return 0;
}

#else

#include <cstdio>

// The children are started and measured with Linux's calls.
int main() {
    std::puts("bench_scale runs on Linux only");
    return 0;
}

#endif
