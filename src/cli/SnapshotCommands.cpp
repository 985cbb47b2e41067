/*
 * Writes a game's prototypes out as JSON files, one folder per kind, and reads such folders back
 * into the game. Dump and Build share the argument parsing and the naming of the kind folders, so
 * that Build finds what Dump wrote. Dump goes prototype by prototype and carries on past those it
 * cannot write. Build works in stages: it reads all files, takes the lock, plans all kinds, and
 * starts writing only if no plan has a problem.
 */
#include "cli/SnapshotCommands.h"

#include "cli/CommandSupport.h"
#include "exchange/ItemExchange.h"
#include "items/KindFields.h"
#include "platform/AtomicWrite.h"
#include "platform/Errors.h"
#include "platform/FileContent.h"
#include "platform/FolderLock.h"
#include "platform/GamePath.h"
#include "platform/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <optional>

namespace {

// "00000387.pro" -> "00000387.json": lower case, as lines differing in case alone are one file.
QString SnapshotFileName(const QString& listLine) {
    // Lowering the case first lets ".PRO" match too. A line without the suffix is kept whole, so
    // "a.pro" and "a" both become "a.json", a clash that Dump has to handle.
    QString name = listLine.toLower();
    if (name.endsWith(QLatin1String(".pro")))
        name.chop(4);
    return name + QStringLiteral(".json");
}

// Serves as folder name on disk and as prefix of the labels in messages, such as
// "critters/00000001.pro".
QString KindFolderName(ProtoKind kind) { return QLatin1String(InfoOf(kind).name); }

// What dump and build are given: the kinds, the folder of JSON files and the game.
struct SnapshotArguments {
    // Not empty once parsing has succeeded.
    QList<ProtoKind> kinds;
    QString folder;
    GameFolder game;
};

// Parses `arguments` with the options of `command`; a usage error, or nothing.
std::optional<CommandResult> ParseSnapshotArguments(QCommandLineParser& parser, const QString& command,
                                                    const QStringList& arguments, const QString& configDirectory,
                                                    const char* noFolder, SnapshotArguments& parsed) {
    parser.addOptions(OptionsOf(CommandNamed(command)));
    if (!parser.parse(arguments))
        return Usage(parser.errorText());
    parsed.kinds = ChosenKinds(parser);
    if (parsed.kinds.isEmpty())
        return UnknownKind(parser);
    const QStringList folders = parser.positionalArguments();
    // An empty argument, as a shell gives for an unset quoted variable, counts as no folder;
    // otherwise paths would resolve against the current directory.
    if (folders.isEmpty() || folders.front().isEmpty())
        return Usage(Msg::Text(noFolder));
    // Exactly one folder is taken; whatever follows it is refused.
    if (const auto unexpected = UnexpectedArguments(folders.mid(1)))
        return unexpected;
    parsed.folder = folders.front();
    if (const auto problem = ChooseGame(parser, configDirectory, parsed.game))
        return Usage(*problem);
    return std::nullopt;
}

} // namespace

// A prototype that cannot be dumped adds a line to `problems` and the loop goes on, so the result
// may report written files and still have a failing exit code.
CommandResult Dump(const QStringList& arguments, const QString& configDirectory) {
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("OUTDIR"), Msg::Text(Msg::DumpFolderHelp));
    SnapshotArguments parsed;
    if (const auto usage = ParseSnapshotArguments(parser, QStringLiteral("dump"), arguments, configDirectory,
                                                  Msg::NoDumpFolder, parsed))
        return *usage;
    const GameFolder& folder = parsed.game;

    ErrorSink messages;
    QByteArray problems; // of the prototypes not written; the others are
    qsizetype written = 0;
    qsizetype unchanged = 0;
    qsizetype found = 0; // prototypes of the game folder, or of the mod worked on alone
    try {
        // Shared by the writes of all kinds, so that folders are synced together at the end and
        // not after each file.
        FolderSyncs syncs;
        for (const ProtoKind kind : parsed.kinds) {
            const GameFolderItems& game = ReadForCommand(folder, messages, kind);
            const QString outFolder = QDir(parsed.folder).filePath(KindFolderName(kind));
            // The folder is made only for a kind that has items, so an empty kind leaves no folder
            // behind. mkpath() also succeeds if the folder exists.
            if (!game.items.isEmpty() && !QDir().mkpath(outFolder))
                throw IoError(Msg::Text(Msg::UnableToWrite).arg(outFolder));
            PrototypeSnapshots snapshots(kind, game.lists);
            QHash<QString, QString> lineOfFile; // the snapshot's name, the list line it holds
            for (const GameItem& item : game.items) {
                const QString name = SnapshotFileName(item.fileName);
                const QString label = KindFolderName(kind) + QLatin1Char('/') + item.fileName;
                // The first line to claim a name keeps it. The same line again, case aside, is
                // passed over silently, while a different line, such as "a" after "a.pro", is
                // reported because its snapshot would overwrite the first.
                if (lineOfFile.contains(name)) {
                    if (lineOfFile.value(name).compare(item.fileName, Qt::CaseInsensitive) != 0)
                        problems += Line(Msg::Text(Msg::SnapshotNameTaken).arg(label, name, lineOfFile.value(name)));
                    continue; // a line given twice is one prototype
                }
                // Entered before the checks below, so a broken prototype listed twice is reported
                // once.
                lineOfFile.insert(name, item.fileName);
                if (item.nowhere && !game.folder.HasGame())
                    continue; // the game's, which a mod worked on alone does not hold
                ++found;
                if (!item.IsLoaded() || item.path.isEmpty()) {
                    problems += Line(label + QStringLiteral(": ") + item.problem);
                    continue;
                }
                const QByteArray data = snapshots.Of(item);
                const QString path = QDir(outFolder).filePath(name);
                // A file that already holds these bytes is not rewritten, so repeating a dump of
                // an unchanged game counts everything as unchanged.
                if (SameContent(path, data)) {
                    ++unchanged;
                    continue;
                }
                AtomicWriteOptions options;
                options.folderSyncs = &syncs;
                options.within = parsed.folder; // a link in the dump's folder leads nowhere else
                WriteFileAtomically(path, data, options);
                ++written;
            }
        }
        syncs.Sync();
        // With a mod alone, prototypes it does not hold were passed over without a word, so
        // finding none is said here. The line also makes the exit code a failing one.
        if (found == 0 && !folder.HasGame())
            problems += Line(NoModPrototypes(folder, parsed.kinds));
    } catch (const QuillonError& error) {
        // The counts are lost here, but files written before the error stay on disk.
        return {ExitInputProblem, {}, messages.err + problems + Line(error.Text())};
    }
    return {problems.isEmpty() ? ExitDone : ExitInputProblem,
            Line(Msg::Text(Msg::DumpWritten).arg(written).arg(unchanged)), messages.err + problems};
}

CommandResult Build(const QStringList& arguments, const QString& configDirectory) {
    QCommandLineParser parser;
    const QCommandLineOption& dryRun = DryRunOption;
    parser.addPositionalArgument(QStringLiteral("INDIR"), Msg::Text(Msg::BuildFolderHelp));
    SnapshotArguments parsed;
    if (const auto usage = ParseSnapshotArguments(parser, QStringLiteral("build"), arguments, configDirectory,
                                                  Msg::NoBuildFolder, parsed))
        return *usage;
    const GameFolder& folder = parsed.game;
    if (!QFileInfo(parsed.folder).isDir())
        return Usage(Msg::Text(Msg::NoSuchBuildFolder).arg(parsed.folder));

    // Every file first: a file that cannot be read stops the build before anything is written.
    QList<std::pair<ProtoKind, QList<ImportObject>>> files;
    // Set by readFolder, whose return leaves only the lambda and not Build; it is checked after
    // both ways of finding files.
    std::optional<QString> unreadable;
    const auto readFolder = [&](ProtoKind kind, const QDir& kindFolder) {
        QList<ImportObject> objects;
        // Sorted by name, so objects are planned in the same order whatever order the file system
        // lists them in.
        for (const QString& name : kindFolder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            QFile input(kindFolder.filePath(name));
            if (!input.open(QIODevice::ReadOnly)) {
                unreadable = input.fileName();
                return;
            }
            objects.append({KindFolderName(kind) + QLatin1Char('/') + name, input.readAll()});
        }
        // Added even when the folder has no JSON files. Such a folder still counts as found, so
        // neither the fallback below nor the failure for missing folders applies.
        files.append({kind, objects});
    };
    for (const ProtoKind kind : parsed.kinds) {
        const QDir kindFolder(QDir(parsed.folder).filePath(KindFolderName(kind)));
        if (kindFolder.exists())
            readFolder(kind, kindFolder);
    }
    // INDIR may be one kind's folder of a dump ("protos/critters"): its name says the kind.
    const std::optional<ProtoKind> folderKind = ProtoKindNamed(QDir(parsed.folder).dirName());
    // The fallback is for when no kind folder was found inside INDIR. `files` is also empty when
    // the first folder failed to read, hence the test of `unreadable`. The kind must be among
    // those chosen: "protos/critters" with only items chosen is not read.
    if (files.isEmpty() && !unreadable && folderKind && parsed.kinds.contains(*folderKind))
        readFolder(*folderKind, QDir(parsed.folder));
    if (unreadable)
        return Failure(Msg::Text(Msg::UnableToRead).arg(*unreadable));
    if (files.isEmpty())
        return Failure(Msg::Text(Msg::NoSnapshotFolders).arg(parsed.folder, ProtoKindNames().join(QStringLiteral(", "))));
    const bool writes = !parser.isSet(dryRun);
    // Concerns only a run that writes and has items among its files; a dry run, or a build of
    // other kinds, goes on.
    for (const auto& [kind, objects] : files)
        if (writes && kind == ProtoKind::Items && ItemTextsInUse(folder))
            return Failure(Msg::Text(Msg::ItemTextsInUse).arg(folder.LockFolder()));

    ErrorSink messages;
    try {
        // Taken before the game is read, so that the plans are made against what will be written
        // over. It is held until the try block ends.
        std::optional<FolderLock> lock;
        if (writes)
            lock.emplace(folder.LockFolder());
        // The pointers are used in the second loop, after each round's `game` reference is gone,
        // so what ReadForCommand refers to must live on until the writing is done.
        QList<std::pair<const GameFolderItems*, ImportPlan>> plans;
        QStringList problems;
        qsizetype problemCount = 0;
        // All kinds are planned before the first is written: one problem among the critters also
        // keeps the items from being written.
        for (const auto& [kind, objects] : files) {
            const GameFolderItems& game = ReadForCommand(folder, messages, kind);
            ImportPlan plan = PlanImportObjects(game.items, objects, game.lists, kind);
            problems += plan.problems;
            problemCount += plan.ProblemCount();
            plans.append({&game, std::move(plan)});
        }
        CommandResult result;
        // The count comes from the plans and not from the length of `problems`, and it is what
        // decides here.
        if (problemCount > 0) {
            result.err = messages.err + ListedProblems(problems, problemCount);
            result.err += Line(Msg::Text(Msg::NothingBuilt).arg(problemCount));
            result.exitCode = ExitInputProblem;
            return result;
        }
        qsizetype changed = 0;
        QStringList failures;
        for (const auto& kindPlan : plans) {
            const GameFolderItems* game = kindPlan.first; // named: a lambda cannot take a structured binding
            const ImportPlan& plan = kindPlan.second;
            // Gives one line per changed field, with change.item as an index into the items the
            // plan was made from.
            const auto listChange = [&](const ItemChange& change) {
                for (const QString& field : change.fields)
                    result.out += Line(KindFolderName(game->kind) + QLatin1Char('/') + game->items[change.item].fileName +
                                       QStringLiteral(": ") + field);
            };
            // A dry run refuses what the real run would, and writes nothing.
            const ImportWritten written =
                writes ? WriteImport(*game, plan, messages) : PreviewImport(*game, plan, messages);
            // written.changes holds indexes into plan.changes, so the listing and the count follow
            // what came back from the write or preview, not all that was planned.
            for (const qsizetype change : written.changes)
                listChange(plan.changes[change]);
            changed += written.changes.size();
            // Failures are gathered and the next kind still goes ahead, so a failing exit code can
            // come with changes already made.
            failures += written.failures;
        }
        result.err = messages.err;
        for (const QString& failure : failures)
            result.err += Line(failure);
        result.out += Line(Msg::Text(writes ? Msg::ImportChanged : Msg::ImportWouldChange).arg(changed));
        result.exitCode = failures.isEmpty() ? ExitDone : ExitInputProblem;
        return result;
    } catch (const QuillonError& error) {
        return {ExitInputProblem, {}, messages.err + Line(error.Text())};
    }
}
