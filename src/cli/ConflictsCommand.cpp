/*
 * Runs the two commands on files that several layers hold: one reports the conflicts, the other
 * merges them. Both begin in Read, which turns the arguments into either a finished error result
 * or the chosen game, its conflicts and a caching reader of item lists. Conflicts builds text and
 * JSON in one pass and returns the form asked for, while Merge hands the same conflicts and reader
 * to PatchOf and then writes or previews the patch. Merge owns the lock that Read fills, so a real
 * run holds it from before the read until after the write. A QuillonError ends either command with
 * the messages gathered so far.
 */
#include "cli/ConflictsCommand.h"

#include "cli/CommandSupport.h"
#include "cli/CommandTable.h"
#include "exchange/GameFolderItems.h"
#include "exchange/JsonWriter.h"
#include "game/LayerConflicts.h"
#include "game/LayerMerge.h"
#include "game/LayeredFiles.h"
#include "platform/Errors.h"
#include "platform/FolderLock.h"
#include "platform/Messages.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <map>
#include <memory>
#include <optional>
#include <variant>

namespace {

// An optional minus and then digits, nothing else: "-12" passes, while "", "+3" and "1.5" do not.
// The expression is static so that it is built once, not for each value.
bool IsWholeNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+$"));
    return number.match(text).hasMatch();
}

// A null string and an empty one differ here: null, a layer or base without a value, becomes JSON
// null, while "" stays a string. "12" is written as a number and "1.5" as a string.
void Value(JsonWriter& json, const QString& text) {
    if (text.isNull())
        json.Null();
    else if (IsWholeNumber(text))
        json.Number(text);
    else
        json.String(text);
}

// The text form's answer to a null value. An empty value is shown as it is, so the two stay
// distinguishable.
QString Shown(const QString& value) { return value.isNull() ? Msg::Text(Msg::ConflictNoValue) : value; }

// --format's, for the command that has it.
QString FormatOf(const QCommandLineParser& parser) {
    // optionNames() holds what was found on the command line, so a command without the option and
    // a run that leaves it out both get "text", and value() is not asked about an option the
    // parser was never given.
    return parser.optionNames().contains(FormatOption.names().first()) ? parser.value(FormatOption)
                                                                        : QStringLiteral("text");
}

// Contested is left out on purpose of the exit code: such a file is reported, and annotated as a
// warning for github, but does not fail the run.
bool Fails(ConflictVerdict verdict) { return verdict == ConflictVerdict::Lost || verdict == ConflictVerdict::Clash; }

// What both commands read: the game of the arguments and its conflicts of the kinds chosen; a
// writer's `lock` taken before the read, so that what is merged is what is written over.
struct ReadConflicts {
    GameFolder folder;
    QList<FileConflict> conflicts;
    // Returns references into a cache that its copies share, so they hold for as long as one copy
    // of this function lives. It also refers to the ErrorSink given to Read, which must outlive
    // it.
    std::function<const ItemLists&(ProtoKind)> listsOf;
};
// A CommandResult in the variant means the command is over and the caller returns it unchanged.
// `command` must be a name in the command table. The arguments are all checked before the game is
// chosen, and the costly reading comes last.
std::variant<CommandResult, ReadConflicts> Read(const char* command, const QStringList& arguments,
                                                const QString& configDirectory, QCommandLineParser& parser,
                                                ErrorSink& messages, std::optional<FolderLock>* lock = nullptr) {
    parser.addOptions(OptionsOf(CommandNamed(QLatin1String(command))));
    if (!parser.parse(arguments))
        return Usage(parser.errorText());
    if (const auto unexpected = UnexpectedArguments(parser.positionalArguments()))
        return *unexpected;
    const QList<ProtoKind> kinds = ChosenKinds(parser);
    if (kinds.isEmpty())
        return UnknownKind(parser);
    // A command called without --format passes here as "text".
    if (const QString format = FormatOf(parser); format != QLatin1String("text") && format != QLatin1String("json") &&
                                                 format != QLatin1String("github"))
        return Usage(Msg::Text(Msg::UnknownCheckFormat).arg(format));
    ReadConflicts read;
    // This fills read.folder, so it has to come before the lock, whose folder is asked of it.
    if (const auto problem = ChooseGame(parser, configDirectory, read.folder))
        return Usage(*problem);
    // The lock is built in the caller's optional, so it outlives this function. A dry run writes
    // nothing and leaves it empty.
    if (lock && !parser.isSet(DryRunOption))
        lock->emplace(read.folder.LockFolder());
    // The lambda below captures `folder` by value, which copies the GameFolder behind this
    // reference; capturing the reference would leave it dangling once `read` is returned. The map
    // sits behind a shared_ptr so that copies of the std::function fill one cache.
    const GameFolder& folder = read.folder;
    // Each kind read once, however many of its files are merged.
    read.listsOf = [folder, &messages, read = std::make_shared<std::map<int, ItemLists>>()](
                       ProtoKind kind) -> const ItemLists& {
        auto found = read->find(int(kind));
        if (found == read->end())
            found = read->emplace(int(kind), ReadGameListsOf(folder, messages, kind)).first;
        // Inserting into a std::map does not move its other elements, so references handed out for
        // earlier kinds stay valid when a new kind is read. A hash or vector would not promise
        // that.
        return found->second;
    };
    read.conflicts = GameConflicts(read.folder, kinds, read.listsOf, messages);
    return read;
}

} // namespace

// Text and JSON are both built for every format, and the choice between them is made at the end.
// The github format is the text with annotation lines added after the rows of a file.
CommandResult Conflicts(const QStringList& arguments, const QString& configDirectory) {
    QCommandLineParser parser;
    ErrorSink messages;
    try {
        auto read = Read("conflicts", arguments, configDirectory, parser, messages);
        if (auto* result = std::get_if<CommandResult>(&read))
            return *result;
        const QList<FileConflict>& conflicts = std::get<ReadConflicts>(read).conflicts;
        const QString format = FormatOf(parser);
        // Counts files, not units: a file with three lost fields adds one.
        qsizetype failing = 0;
        QByteArray out;
        JsonWriter json;
        json.BeginArray();
        for (const FileConflict& conflict : conflicts) {
            failing += Fails(conflict.verdict) ? 1 : 0;
            out += Line(Msg::Text(Msg::ConflictFile)
                            .arg(conflict.file, VerdictName(conflict.verdict),
                                 conflict.layers.join(QStringLiteral(" < ")), conflict.winner));
            json.BeginObject();
            json.Key(QStringLiteral("file"));
            json.String(conflict.file);
            json.Key(QStringLiteral("kind"));
            json.String(QLatin1String(InfoOf(conflict.kind).name));
            json.Key(QStringLiteral("verdict"));
            json.String(VerdictName(conflict.verdict));
            json.Key(QStringLiteral("layers"));
            json.BeginArray();
            for (const QString& layer : conflict.layers)
                json.String(layer);
            json.EndArray();
            json.Key(QStringLiteral("winner"));
            json.String(conflict.winner);
            json.Key(QStringLiteral("changes"));
            json.BeginArray();
            QStringList github; // the file's failing and disputed units, for its annotation
            for (const FieldConflict& change : conflict.changes) {
                QStringList values;
                for (const auto& [layer, value] : change.values)
                    values << QStringLiteral("%1 %2").arg(layer, Shown(value));
                const QString line = Msg::Text(Msg::ConflictField)
                                         .arg(ConflictRowName(conflict, change), Shown(change.base),
                                              values.join(QStringLiteral(", ")), VerdictName(change.verdict));
                out += Line(line);
                // This relies on the order of the ConflictVerdict values: Contested and those
                // after it go into the annotation. Reordering the enum changes what is annotated.
                if (change.verdict >= ConflictVerdict::Contested)
                    github << line.trimmed();
                json.BeginObject();
                // The key names the unit. A field goes by its name, as a string; messages and
                // lines go by number, which change.field holds as text and is written without
                // quotes.
                switch (conflict.unit) {
                case ConflictUnit::Field:
                    json.Key(QStringLiteral("field"));
                    json.String(change.field);
                    break;
                case ConflictUnit::Message:
                case ConflictUnit::Line:
                    json.Key(conflict.unit == ConflictUnit::Message ? QStringLiteral("message") : QStringLiteral("line"));
                    json.Number(change.field);
                    break;
                }
                json.Key(QStringLiteral("base"));
                Value(json, change.base);
                json.Key(QStringLiteral("values"));
                // An object keyed by layer name, so a reader can look up one layer's value
                // directly.
                json.BeginObject();
                for (const auto& [layer, value] : change.values) {
                    json.Key(layer);
                    Value(json, value);
                }
                json.EndObject();
                json.Key(QStringLiteral("verdict"));
                json.String(VerdictName(change.verdict));
                json.EndObject();
            }
            json.EndArray();
            json.EndObject();
            // A file without a unit from Contested up gets no annotation, though its rows are
            // printed. A Clash gives "::error file=...,title=...::rows" and a Contested file
            // "::warning ...". The four values go into one arg() call because chained calls would
            // take a "%1" inside a file name or value for a placeholder.
            if (format == QLatin1String("github") && !github.isEmpty())
                out += Line(QStringLiteral("::%1 file=%2,title=%3::%4")
                                .arg(Fails(conflict.verdict) ? QStringLiteral("error") : QStringLiteral("warning"),
                                     GithubProperty(conflict.file),
                                     GithubProperty(VerdictName(conflict.verdict) + QStringLiteral(": ") +
                                                    conflict.layers.join(QStringLiteral(" < "))),
                                     GithubData(github.join(QLatin1Char('\n')))));
        }
        json.EndArray();
        // JSON replaces the gathered text whole, so the output stays one parsable document without
        // a summary. Text and github end with the summary, which is also all they print when there
        // are no conflicts.
        if (format == QLatin1String("json"))
            out = json.Take();
        else
            out += Line(Msg::Text(Msg::ConflictSummary).arg(conflicts.size()).arg(failing));
        // A lower layer's change the game never sees fails the run, so CI can stop on it.
        return {failing > 0 ? ExitInputProblem : ExitDone, out, messages.err};
    } catch (const QuillonError& error) {
        // The partial output is dropped, but messages gathered before the error still come ahead
        // of it.
        return {ExitInputProblem, {}, messages.err + Line(error.Text())};
    }
}

CommandResult Merge(const QStringList& arguments, const QString& configDirectory) {
    QCommandLineParser parser;
    ErrorSink messages;
    try {
        // Declared ahead of the read and kept to the end of the try block, so that it still holds
        // while WritePatch runs.
        std::optional<FolderLock> lock;
        auto read = Read("merge", arguments, configDirectory, parser, messages, &lock);
        if (auto* result = std::get_if<CommandResult>(&read))
            return *result;
        ReadConflicts& game = std::get<ReadConflicts>(read);
        const bool dryRun = parser.isSet(DryRunOption);
        // PatchOf gets the same reader the conflicts were found with, so a kind already read comes
        // from the cache and both steps see the same data.
        const QList<PatchFile> patch = PatchOf(game.conflicts, game.listsOf, game.folder.codePage);
        CommandResult result;
        const QString layer = game.folder.Layers()->LooseLayerName();
        QStringList written;
        if (dryRun) {
            // WritePatch is not called in a dry run, so the layer is checked here and a problem
            // fails the preview. The list passed holds just the conflicts that the patch has a
            // file for, not all that were read.
            if (const auto problem = PatchLayerProblem(game.folder, [&] {
                    QList<FileConflict> merged;
                    for (const PatchFile& file : patch)
                        merged.append(*file.conflict);
                    return merged;
                }()))
                return {ExitInputProblem, {}, messages.err + Line(*problem)};
            for (const PatchFile& file : patch)
                written.append(file.file.archiveFolder + file.file.name);
        } else {
            written = WritePatch(game.folder, patch, messages);
        }
        for (const QString& file : written)
            result.out += Line(Msg::Text(dryRun ? Msg::MergeWouldWrite : Msg::MergeWrote).arg(file));
        // A clash is no merge: the lines kept are the winner's, and what that costs is said.
        for (const FileConflict& conflict : game.conflicts)
            for (const QString& loss : ClashLosses(conflict))
                messages.err += Line(loss);
        // Printed for an empty patch too, with a count of 0. Losses from clashes go to the error
        // text and leave the exit code alone.
        result.out += Line(Msg::Text(dryRun ? Msg::MergeWouldWriteCount : Msg::MergeWroteCount)
                               .arg(written.size())
                               .arg(layer));
        result.err = messages.err;
        return result;
    } catch (const QuillonError& error) {
        return {ExitInputProblem, {}, messages.err + Line(error.Text())};
    }
}
