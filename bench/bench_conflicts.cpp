// quillon conflicts on games of many layers: the prototypes two or more layers hold, field by
// field. Targets: on a copy of the real game plus two folder mods of 400 prototypes each, the
// run at most 1 s; on a generated game the size of the real one plus twenty folder mods of 400
// prototypes each, the time grows with the files held by more than one layer (100 to 4,000),
// and with 1,000 such files it stays roughly flat while the files held by one layer alone grow
// (10,000 to 80,000 prototypes in all).
#include "cli/CommandLine.h"
#include "cli/CommandSupport.h"
#include "cli/ConflictsCommand.h"
#include "formats/DatDirectory.h"
#include "formats/ProtoKinds.h"
#include "game/GameFolder.h"
#include "game/unpack.h"
#include "items/NewItemFile.h"
#include "support/DatBuilder.h"
#include "support/ProtoBuilder.h"
#include "support/RecordingUiServices.h"
#include "support/SampleGame.h"
#include "support/SampleGameKinds.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QRegularExpression>

#include <array>
#include <cerrno>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#ifdef __linux__
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

constexpr int ModCount = 20;
// The prototypes the real game lists, kind by kind in ProtoKinds' order.
constexpr std::array<int, 6> RealGameCounts = {596, 549, 2300, 1944, 3891, 50};
constexpr int RealGameTotal = 596 + 549 + 2300 + 1944 + 3891 + 50;

const QByteArray CrLf = QByteArrayLiteral("\r\n");

QString Folder(ProtoKind kind) {
    return QLatin1String(InfoOf(kind).folder);
}

qint64 Be32(const QByteArray& bytes, int at) {
    return qint32(quint32(quint8(bytes[at])) << 24 | quint32(quint8(bytes[at + 1])) << 16 |
                  quint32(quint8(bytes[at + 2])) << 8 | quint32(quint8(bytes[at + 3])));
}

void PutBe32(QByteArray& bytes, int at, qint64 value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(quint64(value) >> (8 * (3 - i)));
}

// Two plain fields every kind has, so a changed copy changes exactly that column: the light
// intensity and the light radius; a tile, which has no light, its extended flags and material.
QByteArray Changed(QByteArray bytes, ProtoKind kind, bool second, int delta) {
    if (kind == ProtoKind::Tiles && second)
        PutBe32(bytes, 0x18, (Be32(bytes, 0x18) + delta) % 8); // a material the game names
    else {
        const int at = second ? 0x0C : 0x10;
        PutBe32(bytes, at, Be32(bytes, at) + delta);
    }
    return bytes;
}

// How the copies above the base of an overlapping file differ from it, and what the command
// should find: one mod changing one field or two (override); two mods, the upper one without
// the lower one's change (lost), with its own value for it (contested), or with it (merged).
enum class Clash { OneField, TwoFields, Lost, Contested, Merged };
constexpr int ClashCount = 5;

const char* VerdictOf(Clash clash) {
    switch (clash) {
    case Clash::OneField:
    case Clash::TwoFields:
        return "override";
    case Clash::Lost:
        return "lost";
    case Clash::Contested:
        return "contested";
    case Clash::Merged:
        return "merged";
    }
    return "";
}

bool TwoMods(Clash clash) {
    return clash >= Clash::Lost;
}

// The copies of `base` the mods hold for `clash`: the lower mod's first.
std::pair<QByteArray, QByteArray> Copies(const QByteArray& base, ProtoKind kind, Clash clash) {
    switch (clash) {
    case Clash::OneField:
        return {Changed(base, kind, false, 1), {}};
    case Clash::TwoFields:
        return {Changed(Changed(base, kind, false, 1), kind, true, 1), {}};
    case Clash::Lost:
        return {Changed(base, kind, false, 1), Changed(base, kind, true, 1)};
    case Clash::Contested:
        return {Changed(base, kind, false, 1), Changed(Changed(base, kind, false, 2), kind, true, 1)};
    case Clash::Merged:
        return {Changed(base, kind, false, 1), Changed(Changed(base, kind, false, 1), kind, true, 1)};
    }
    return {};
}

void WriteModFile(const QString& game, const QString& mod, ProtoKind kind, const QString& name,
                  const QByteArray& bytes) {
    WriteWholeFile(game + QStringLiteral("/mods/") + mod + QStringLiteral("/proto/") + Folder(kind) + QLatin1Char('/') +
                       name,
                   bytes);
}

// A prototype a mod adds, for line `line` of its kind's list.
QByteArray AddedPrototype(ProtoKind kind, int line) {
    return kind == ProtoKind::Items
               ? NewPrototypeBytes(ProtoLayout::AllItemTypes[size_t(line % ProtoLayout::ItemTypeCount)], line)
               : NewKindPrototypeBytes(kind, line);
}

// A game folder made for the benchmark, and the verdicts the command must give on it.
struct PreparedGame {
    std::unique_ptr<TempFolder> folder;
    QString game;
    QString error; // why it could not be made
    QMap<QString, int> verdicts;
    int files = 0; // prototype files in all layers
};

struct OverlapFile {
    ProtoKind kind;
    QString name;
    QByteArray base;
    Clash clash;
};

// What a run got wrong, empty when its text output names exactly the prototypes the game was
// made with, by verdict; message and list files it may report too are not counted.
QString Mismatch(const CommandResult& result, const PreparedGame& prepared) {
    if (result.exitCode == ExitUsage || result.out.isEmpty())
        return QString::fromUtf8(result.err.left(500));
    static const QRegularExpression fileLine(QStringLiteral("^proto\\\\[^:]+\\.pro: (\\w+) \\("));
    QMap<QString, int> found;
    for (const QByteArray& line : result.out.split('\n')) {
        const QRegularExpressionMatch match = fileLine.match(QString::fromUtf8(line));
        if (match.hasMatch())
            ++found[match.captured(1)];
    }
    if (found == prepared.verdicts)
        return {};
    QString text = QStringLiteral("expected");
    for (auto it = prepared.verdicts.cbegin(); it != prepared.verdicts.cend(); ++it)
        text += QStringLiteral(" %1 %2").arg(it.value()).arg(it.key());
    text += QStringLiteral(", found");
    for (auto it = found.cbegin(); it != found.cend(); ++it)
        text += QStringLiteral(" %1 %2").arg(it.value()).arg(it.key());
    return text + QStringLiteral("; ") + QString::fromUtf8(result.err.left(300));
}

// One run of the command as the command line makes it, and its time.
struct Run {
    CommandResult result;
    double seconds = 0;
    QString failure; // the run could not be made
};

Run RunConflicts(const QString& game, const QString& config) {
    ForgetDatDirectories();
    const auto start = std::chrono::steady_clock::now();
    Run run{Conflicts({QStringLiteral("conflicts"), QStringLiteral("--game"), game, QStringLiteral("--kind"),
                       QStringLiteral("all")},
                      config),
            0,
            {}};
    FinishLeftoverSweep();
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

#ifdef __linux__
// The run in a child forked from here, timed there. The command keeps what it read to the end
// of its process: runs one after another in this process would pile that up (gigabytes after a
// few dozen) and slow down every later run.
Run RunConflictsInChild(const QString& game, const QString& config) {
    int pipe[2] = {-1, -1};
    if (::pipe(pipe) != 0)
        return {{}, 0, QStringLiteral("no pipe")};
    const pid_t child = fork();
    if (child < 0) {
        close(pipe[0]);
        close(pipe[1]);
        return {{}, 0, QStringLiteral("no child")};
    }
    if (child == 0) {
        close(pipe[0]);
        const Run run = RunConflicts(game, config);
        QByteArray report;
        QDataStream stream(&report, QIODevice::WriteOnly);
        stream << qint32(run.result.exitCode) << run.seconds << run.result.out << run.result.err;
        for (qsizetype at = 0; at < report.size();) {
            const ssize_t written = write(pipe[1], report.constData() + at, size_t(report.size() - at));
            if (written < 0 && errno != EINTR)
                _exit(1);
            at += std::max<ssize_t>(written, 0);
        }
        _exit(0); // what it read goes with the process, as at the end of the command line
    }
    close(pipe[1]);
    QByteArray report;
    char buffer[1 << 16];
    for (ssize_t got; (got = read(pipe[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            report.append(buffer, got);
        else if (errno != EINTR)
            break;
    }
    close(pipe[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    Run run;
    qint32 exitCode = -1;
    QDataStream stream(report);
    stream >> exitCode >> run.seconds >> run.result.out >> run.result.err;
    run.result.exitCode = exitCode;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || stream.status() != QDataStream::Ok)
        run.failure = QStringLiteral("the child running the command ended badly");
    return run;
}
#else
Run RunConflictsInChild(const QString& game, const QString& config) {
    return RunConflicts(game, config);
}
#endif

// A generated game: master.dat holding the sample game's files with `masterTotal` prototypes
// shared among the kinds as the real game shares them, and twenty folder mods of `perMod`
// prototypes each, of which `overlap` files override master.dat's (some in two mods); the
// others are the mods' own. The highest mod carries the lists, every prototype on them.
void Generate(PreparedGame& prepared, int masterTotal, int perMod, int overlap) {
    const QString game = prepared.game;
    std::array<int, 6> counts{};
    for (size_t kind = 0; kind < counts.size(); ++kind)
        counts[kind] = std::max(1, int(qint64(RealGameCounts[kind]) * masterTotal / RealGameTotal));
    WriteSampleGame(game, {.items = counts[0], .looseFiles = true});

    // The sample's files, with each kind's list grown to its count: the sample's own prototypes
    // first, new ones after them, each named in its message file.
    QMap<QString, QByteArray> master;
    const QString data = game + QStringLiteral("/data/");
    for (QDirIterator it(data, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        const QString entry = path.mid(data.size());
        if (!entry.startsWith(QLatin1String("art/critters/"))) // critter.dat's
            master.insert(QString(entry).replace(QLatin1Char('/'), QLatin1Char('\\')), ReadWholeFile(path));
    }
    QDir(data).removeRecursively();
    std::vector<std::pair<ProtoKind, int>> sequence; // every prototype of master.dat, kind by kind
    for (const ProtoKindInfo& info : ProtoKinds) {
        const int count = counts[size_t(info.kind)];
        const QString folder = QStringLiteral("proto\\") + Folder(info.kind) + QLatin1Char('\\');
        if (info.kind != ProtoKind::Items) {
            const QString list = folder + Folder(info.kind) + QStringLiteral(".lst");
            const int sampleLines = int(master.value(list).count('\n'));
            QByteArray lines;
            QByteArray& messages = master[QStringLiteral("text\\english\\game\\") + QLatin1String(info.messageFile) +
                                          QStringLiteral(".msg")];
            for (int line = 1; line <= count; ++line) {
                lines += ProtoFileName(line).toLatin1() + CrLf;
                if (line > sampleLines) {
                    master.insert(folder + ProtoFileName(line), NewKindPrototypeBytes(info.kind, line));
                    messages += SampleMessage(100 * line, QByteArray(info.name) + ' ' + QByteArray::number(line));
                }
            }
            for (int line = count + 1; line <= sampleLines; ++line)
                master.remove(folder + ProtoFileName(line));
            master.insert(list, lines);
        }
        for (int line = 1; line <= count; ++line)
            sequence.emplace_back(info.kind, line);
    }
    DatBuilder dat;
    for (auto it = master.cbegin(); it != master.cend(); ++it)
        dat.Add(it.key().toLatin1(), it.value());
    dat.WriteTo(game + QStringLiteral("/master.dat"));

    // The overlapping files, spread over the whole of master.dat.
    const int total = int(sequence.size());
    std::array<int, ModCount> held{};
    const auto modName = [](int mod) { return QStringLiteral("mod%1").arg(mod, 2, 10, QLatin1Char('0')); };
    for (int i = 0; i < overlap; ++i) {
        const auto [kind, line] = sequence[size_t(qint64(i) * total / overlap)];
        const QString name = ProtoFileName(line);
        const QByteArray base = master.value(QStringLiteral("proto\\") + Folder(kind) + QLatin1Char('\\') + name);
        const Clash clash = Clash(i % ClashCount);
        const auto [lowerCopy, upperCopy] = Copies(base, kind, clash);
        const int first = i % ModCount;
        if (!TwoMods(clash)) {
            WriteModFile(game, modName(first), kind, name, lowerCopy);
            ++held[size_t(first)];
        } else {
            const int second = (i + 1 + (i / ModCount) % (ModCount - 1)) % ModCount;
            const int lower = std::min(first, second), upper = std::max(first, second);
            WriteModFile(game, modName(lower), kind, name, lowerCopy);
            WriteModFile(game, modName(upper), kind, name, upperCopy);
            ++held[size_t(lower)];
            ++held[size_t(upper)];
        }
        ++prepared.verdicts[QLatin1String(VerdictOf(clash))];
    }

    // Each mod's own prototypes, of the kinds in about master.dat's shares.
    std::array<int, 6> added{};
    int unique = 0;
    for (int mod = 0; mod < ModCount; ++mod) {
        if (held[size_t(mod)] > perMod) {
            prepared.error = QStringLiteral("%1 overlapping files do not fit into mods of %2").arg(overlap).arg(perMod);
            return;
        }
        for (int k = held[size_t(mod)]; k < perMod; ++k) {
            const ProtoKind kind = sequence[size_t((qint64(unique++) * 7919) % total)].first;
            const int line = counts[size_t(kind)] + ++added[size_t(kind)];
            WriteModFile(game, modName(mod), kind, ProtoFileName(line), AddedPrototype(kind, line));
        }
    }
    for (const ProtoKindInfo& info : ProtoKinds) {
        QByteArray list;
        for (int line = 1; line <= counts[size_t(info.kind)] + added[size_t(info.kind)]; ++line)
            list += ProtoFileName(line).toLatin1() + CrLf;
        WriteModFile(game, modName(ModCount - 1), info.kind, Folder(info.kind) + QStringLiteral(".lst"), list);
    }
    QByteArray order;
    for (int mod = 0; mod < ModCount; ++mod)
        order += modName(mod).toLatin1() + CrLf;
    WriteWholeFile(game + QStringLiteral("/mods/mods_order.txt"), order);
    prepared.files = total + ModCount * perMod;
}

// One game per shape, made once: writing thousands of files takes a while.
const PreparedGame& GeneratedGame(int masterTotal, int perMod, int overlap) {
    static std::map<std::array<int, 3>, PreparedGame> games;
    PreparedGame& prepared = games[{masterTotal, perMod, overlap}];
    if (!prepared.folder) {
        prepared.folder = std::make_unique<TempFolder>();
        prepared.game = prepared.folder->File(QStringLiteral("game"));
        Generate(prepared, masterTotal, perMod, overlap);
    }
    return prepared;
}

void RunOn(benchmark::State& state, const PreparedGame& prepared) {
    if (!prepared.error.isEmpty()) {
        state.SkipWithError(prepared.error.toStdString().c_str());
        return;
    }
    const TempFolder config;
    // Once untimed: what the run reports must be what the game holds.
    const Run first = RunConflictsInChild(prepared.game, config.Path());
    const QString mismatch = first.failure.isEmpty() ? Mismatch(first.result, prepared) : first.failure;
    if (!mismatch.isEmpty()) {
        state.SkipWithError(mismatch.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        const Run run = RunConflictsInChild(prepared.game, config.Path());
        // Some change is lost in every game here: exit code 1.
        if (!run.failure.isEmpty() || run.result.exitCode != ExitInputProblem || run.result.out.isEmpty()) {
            state.SkipWithError((run.failure.toUtf8() + run.result.err.left(500)).constData());
            break;
        }
        state.SetIterationTime(run.seconds);
    }
    int conflicts = 0;
    for (const int count : prepared.verdicts)
        conflicts += count;
    state.counters["conflicts"] = conflicts;
    state.counters["files"] = prepared.files;
}

// The real game's size, twenty mods of 400 each; the overlapping files grow.
void BM_ConflictsOfTwentyLayers(benchmark::State& state) {
    RunOn(state, GeneratedGame(RealGameTotal, 400, int(state.range(0))));
}
BENCHMARK(BM_ConflictsOfTwentyLayers)->Arg(100)->Arg(1000)->Arg(4000)->UseManualTime()->Unit(benchmark::kMillisecond);

// 1,000 overlapping files; the game grows, master.dat and the mods in the shares above.
void BM_ConflictsOfTwentyLayersWholeGame(benchmark::State& state) {
    const int total = int(state.range(0));
    const int masterTotal = int(qint64(total) * RealGameTotal / (RealGameTotal + ModCount * 400));
    RunOn(state, GeneratedGame(masterTotal, (total - masterTotal) / ModCount, 1000));
}
BENCHMARK(BM_ConflictsOfTwentyLayersWholeGame)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(80000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A copy of the real game with two folder mods on top of its mods_order.txt, 400 prototypes
// each: 300 of master.dat's in the lower one, 150 of those and 150 others in the upper one, and
// 100 prototypes of their own each, named by their own lists.
void MakeRealGameWithTwoMods(PreparedGame& prepared) {
    const QString real = QStringLiteral(QUILLON_REALDATA_DIR);
    CopyFolder(real, prepared.game);
    const GameFolder folder{prepared.game};
    RecordingUiServices ui;
    std::vector<OverlapFile> prototypes; // every listed prototype of the game
    std::array<QList<QByteArray>, 6> lists;
    for (const ProtoKindInfo& info : ProtoKinds) {
        const QString archiveFolder = QStringLiteral("proto\\") + Folder(info.kind) + QLatin1Char('\\');
        const QByteArray list =
            ReadGameFile(folder, archiveFolder, Folder(info.kind) + QStringLiteral(".lst"), ui).value_or(QByteArray());
        for (const QByteArray& line : list.split('\n')) {
            const QByteArray name = line.trimmed().split(' ').first();
            if (name.isEmpty())
                continue;
            lists[size_t(info.kind)].append(name);
            if (const auto bytes = ReadGameFile(folder, archiveFolder, QString::fromLatin1(name), ui))
                prototypes.push_back({info.kind, QString::fromLatin1(name), *bytes, Clash::OneField});
        }
    }
    if (prototypes.size() < 1000) {
        prepared.error = QStringLiteral("the real game lists %1 prototypes").arg(prototypes.size());
        return;
    }
    const QString lower = QStringLiteral("mod_a"), upper = QStringLiteral("mod_b");
    const auto pick = [&](int k, int of, int shift) -> OverlapFile& {
        return prototypes[(size_t(k) * prototypes.size() / size_t(of) + size_t(shift)) % prototypes.size()];
    };
    for (int k = 0; k < 300; ++k) {
        OverlapFile& file = pick(k, 300, 0);
        file.clash = k % 2 == 0 ? Clash(k / 2 % 2) : Clash(int(Clash::Lost) + k / 2 % 3); // every other one in both
        const auto [lowerCopy, upperCopy] = Copies(file.base, file.kind, file.clash);
        WriteModFile(prepared.game, lower, file.kind, file.name, lowerCopy);
        if (TwoMods(file.clash))
            WriteModFile(prepared.game, upper, file.kind, file.name, upperCopy);
        ++prepared.verdicts[QLatin1String(VerdictOf(file.clash))];
    }
    for (int k = 0, written = 0; written < 150; ++k) {
        OverlapFile& file = pick(k, 150, 7); // between the lower mod's
        if (QFileInfo::exists(prepared.game + QStringLiteral("/mods/") + lower + QStringLiteral("/proto/") +
                              Folder(file.kind) + QLatin1Char('/') + file.name))
            continue;
        WriteModFile(prepared.game, upper, file.kind, file.name,
                     Copies(file.base, file.kind, Clash(written % 2)).first);
        ++prepared.verdicts[QLatin1String(VerdictOf(Clash(written % 2)))];
        ++written;
    }
    // The new ones after the highest number each list names (scenery.lst's line k names k + 1);
    // the upper mod builds on the lower one, so its list holds the lower one's additions too.
    std::array<int, 6> highest{};
    for (size_t kind = 0; kind < lists.size(); ++kind)
        for (const QByteArray& name : lists[kind])
            highest[kind] = std::max(highest[kind], name.left(8).toInt());
    std::array<QList<QByteArray>, 6> own = lists;
    for (const QString& mod : {lower, upper}) {
        for (int k = 0; k < 100; ++k) {
            const ProtoKind kind = pick(k, 100, mod == lower ? 3 : 5).kind;
            QList<QByteArray>& list = own[size_t(kind)];
            const int line = int(list.size()) + 1;
            const QString name = ProtoFileName(highest[size_t(kind)] + line - int(lists[size_t(kind)].size()));
            list.append(name.toLatin1());
            WriteModFile(prepared.game, mod, kind, name, AddedPrototype(kind, line));
        }
        for (const ProtoKindInfo& info : ProtoKinds)
            if (own[size_t(info.kind)].size() > lists[size_t(info.kind)].size())
                WriteModFile(prepared.game, mod, info.kind, Folder(info.kind) + QStringLiteral(".lst"),
                             own[size_t(info.kind)].join(CrLf) + CrLf);
    }
    const QString order = prepared.game + QStringLiteral("/mods/mods_order.txt");
    QByteArray lines = ReadWholeFile(order);
    if (!lines.isEmpty() && !lines.endsWith('\n'))
        lines += '\n';
    WriteWholeFile(order, lines + lower.toLatin1() + '\n' + upper.toLatin1() + '\n');
    prepared.files = int(prototypes.size()) + 800;
}

void BM_ConflictsOfRealGameWithTwoMods(benchmark::State& state) {
    if (!QDir(QStringLiteral(QUILLON_REALDATA_DIR)).exists()) {
        state.SkipWithError("no real game data");
        return;
    }
    static PreparedGame prepared;
    if (!prepared.folder) {
        prepared.folder = std::make_unique<TempFolder>();
        prepared.game = prepared.folder->File(QStringLiteral("game"));
        MakeRealGameWithTwoMods(prepared);
    }
    RunOn(state, prepared);
}
BENCHMARK(BM_ConflictsOfRealGameWithTwoMods)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
