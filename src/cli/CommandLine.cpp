/*
 * Recognises a command line, runs the command it names and returns the exit code with the bytes
 * for standard output and standard error, which the caller writes. Export, import and changes are
 * carried out here; the others are handed to their own functions. These three parse their options,
 * settle the kind and the game folder, and only then read the prototypes through ReadForCommand. A
 * QuillonError thrown from there on becomes an ExitInputProblem result that keeps the messages
 * gathered so far. FinishLeftoverSweep runs once the command has returned.
 */
#include "cli/CommandLine.h"

#include "cli/CheckCommand.h"
#include "cli/CommandSupport.h"
#include "cli/ConflictsCommand.h"
#include "cli/PackCommand.h"
#include "cli/LayersCommand.h"
#include "cli/SnapshotCommands.h"
#include "cli/TidyCommand.h"
#include "exchange/GameFolderItems.h"
#include "exchange/ImportKind.h"
#include "exchange/ItemExchange.h"
#include "exchange/JsonWriter.h"
#include "game/ItemOriginals.h"
#include "items/KindFields.h"
#include "platform/OutputFile.h"
#include "platform/Errors.h"
#include "platform/FolderLock.h"
#include "platform/GamePath.h"
#include "platform/Messages.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>

#include <variant>

namespace {

// Looked up in two places: as the first argument, and directly after a command's name.
const QStringList HelpOptions = {QStringLiteral("-h"), QStringLiteral("--help"), QStringLiteral("-?"),
                                 QStringLiteral("--help-all")};
const QStringList VersionOptions = {QStringLiteral("-v"), QStringLiteral("--version")};
// Prints the bash completion script the package installs, made from the command table.
const QString CompletionOption = QStringLiteral("--bash-completion");

CommandResult Export(const QStringList& arguments, const QString& configDirectory) {
    QCommandLineParser parser;
    parser.addOptions(OptionsOf(CommandNamed(QStringLiteral("export"))));
    const QCommandLineOption& type = TypeOption;
    const QCommandLineOption& output = OutputOption;
    const QCommandLineOption& delimiter = DelimiterOption;
    if (!parser.parse(arguments))
        return Usage(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return Usage(Msg::Text(Msg::UnexpectedArgument).arg(parser.positionalArguments().front()));
    const std::optional<ProtoKind> kind = ChosenKind(parser);
    if (!kind)
        return UnknownKind(parser);
    // -1 is what ExportItems gets when no type was asked for. An unknown name also comes back
    // negative, so it has to be refused here or it would pass as "no type".
    int typeCode = -1;
    if (parser.isSet(type)) {
        typeCode = SubtypeOfName(*kind, parser.value(type));
        if (typeCode < 0)
            return Usage(Msg::Text(Msg::UnknownItemType)
                             .arg(parser.value(type), SubtypeNames(*kind).join(QStringLiteral(", "))));
    }
    // The format option wins, then the output file's name if it tells a format, then CSV. Only an
    // unknown value of the option leaves this empty; an unknown file ending quietly stays CSV.
    std::optional<ExchangeFormat> format = ExchangeFormat::Csv;
    if (parser.isSet(FormatOption))
        format = ExchangeFormatNamed(parser.value(FormatOption));
    else if (parser.isSet(output) && ExchangeFormatOfFile(parser.value(output)))
        format = ExchangeFormatOfFile(parser.value(output));
    if (!format)
        return Usage(Msg::Text(Msg::UnknownFormat).arg(parser.value(FormatOption)));
    // Past this check the separator is exactly one character, which the `separator[0]` handed to
    // ExportItems relies on.
    const QString separator = parser.isSet(delimiter) ? parser.value(delimiter) : QStringLiteral(",");
    if (separator != QLatin1String(",") && separator != QLatin1String(";"))
        return Usage(Msg::Text(Msg::UnknownDelimiter).arg(separator));
    GameFolder folder;
    if (const auto problem = ChooseGame(parser, configDirectory, folder))
        return Usage(*problem);

    ErrorSink messages;
    try {
        const GameFolderItems& game = ReadForCommand(folder, messages, *kind);
        // A mod given without a game and holding no prototypes is reported as a problem. With a
        // game, an export without items is a valid result.
        if (!folder.HasGame() && game.OwnItems().isEmpty())
            return {ExitInputProblem, {}, messages.err + Line(NoModPrototypes(folder, {*kind}))};
        const QByteArray data =
            ExportItems(game.OwnItems(), typeCode, game.lists, *format, char(separator[0].unicode()), *kind);
        // The data goes to the file or to standard output, not to both.
        if (parser.isSet(output)) {
            WriteOutputFile(parser.value(output), data);
            return {ExitDone, {}, messages.err};
        }
        return {ExitDone, data, messages.err};
    } catch (const QuillonError& error) {
        return {ExitInputProblem, {}, messages.err + Line(error.Text())};
    }
}

// Settles options and format, parses the whole import file, plans the changes against the
// prototypes as they are now, and writes them only if the plan has no problem. The planning is the
// same for a dry run, which then goes through PreviewImport in place of WriteImport.
CommandResult Import(const QStringList& arguments, const QString& configDirectory) {
    QCommandLineParser parser;
    parser.addOptions(OptionsOf(CommandNamed(QStringLiteral("import"))));
    const QCommandLineOption& dryRun = DryRunOption;
    parser.addPositionalArgument(QStringLiteral("FILE"), Msg::Text(Msg::ImportFileHelp));
    if (!parser.parse(arguments))
        return Usage(parser.errorText());
    // This checks the kind option. Without that option the value is provisional and is replaced
    // below by what the file itself holds.
    std::optional<ProtoKind> kind = ChosenKind(parser);
    if (!kind)
        return UnknownKind(parser);
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        return Usage(Msg::Text(Msg::NoImportFile));
    if (files.size() > 1)
        return Usage(Msg::Text(Msg::UnexpectedArgument).arg(files[1]));
    const QString file = files.front();
    // The file's name decides first, with CSV for an unknown ending, and the option overrides it.
    // As value_or fills the gap, the test for an empty format below can only meet an unknown
    // option value.
    std::optional<ExchangeFormat> format = ExchangeFormatOfFile(file).value_or(ExchangeFormat::Csv);
    if (parser.isSet(FormatOption))
        format = ExchangeFormatNamed(parser.value(FormatOption));
    if (!format)
        return Usage(Msg::Text(Msg::UnknownFormat).arg(parser.value(FormatOption)));
    GameFolder folder;
    if (const auto problem = ChooseGame(parser, configDirectory, folder))
        return Usage(*problem);

    // Read and closed before the lock is taken, so an unreadable file fails without holding up
    // anyone else.
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return Failure(Msg::Text(Msg::UnableToRead).arg(file));
    const QByteArray data = input.readAll();
    input.close();
    const QString label = QFileInfo(file).fileName();
    // Parsed ahead of the game, since the table is needed to tell the kind, and the kind decides
    // which prototypes are read.
    const ImportTable table = ReadImportFile(data, *format, label);
    if (!parser.isSet(KindOption)) {
        // The file says what it holds: an export of critters imports as critters.
        const auto found = KindOfImportFile(table, label);
        if (const QString* problem = std::get_if<QString>(&found))
            return Failure(*problem);
        kind = std::get<ProtoKind>(found);
    }
    // This has to wait until the kind is final: without the kind option, only the file shows that
    // items are meant. A dry run writes no texts and may go ahead.
    if (!parser.isSet(dryRun) && *kind == ProtoKind::Items && ItemTextsInUse(folder))
        return Failure(Msg::Text(Msg::ItemTextsInUse).arg(folder.LockFolder()));

    ErrorSink messages;
    try {
        // Held from the read to the last write, so that a second import reads what this one wrote.
        std::optional<FolderLock> lock;
        if (!parser.isSet(dryRun))
            lock.emplace(folder.LockFolder());
        const GameFolderItems& game = ReadForCommand(folder, messages, *kind);
        const ImportPlan plan = PlanImport(game.items, table, game.lists, label, *kind);
        CommandResult result;
        result.err = messages.err;
        // All or nothing: one problem anywhere in the file and none of its changes is written, the
        // good ones included.
        if (!plan.problems.isEmpty()) {
            result.err += ListedProblems(plan.problems, plan.ProblemCount());
            result.err += Line(Msg::Text(Msg::NothingImported).arg(plan.ProblemCount()));
            result.exitCode = ExitInputProblem;
            return result;
        }
        // One line per changed field, so an item with three changed fields gives three lines, each
        // opening with its file name.
        const auto listChange = [&](const ItemChange& change) {
            for (const QString& field : change.fields)
                result.out += Line(game.items[change.item].fileName + QStringLiteral(": ") + field);
        };
        // A dry run refuses what the real run would, and writes nothing.
        const bool writes = !parser.isSet(dryRun);
        const ImportWritten written = writes ? WriteImport(game, plan, messages) : PreviewImport(game, plan, messages);
        // Only what was written is listed and counted.
        for (const qsizetype change : written.changes)
            listChange(plan.changes[change]);
        // Taken again because the same sink went to the write, which may have added to it. It is
        // assigned, not appended, or the messages of the read would appear twice.
        result.err = messages.err;
        // Failures here do not undo the rest. If two of three changes are written and one fails,
        // the two are listed and counted, the failure goes to standard error, and the exit code
        // still reports a problem.
        for (const QString& failure : written.failures)
            result.err += Line(failure);
        result.out += Line(Msg::Text(writes ? Msg::ImportChanged : Msg::ImportWouldChange).arg(written.changes.size()));
        result.exitCode = written.failures.isEmpty() ? ExitDone : ExitInputProblem;
        return result;
    } catch (const QuillonError& error) {
        return {ExitInputProblem, {}, messages.err + Line(error.Text())};
    }
}

// Called only after unchanged items have been skipped, so two answers are enough; an unchanged
// mark would come out as "changed".
QString MarkName(ItemMark mark) {
    return mark == ItemMark::New ? QStringLiteral("new") : QStringLiteral("changed");
}

// Compares each own prototype of the chosen kinds with its original copy and reports the new and
// changed ones. The text and the JSON are built side by side in one pass, so both cover the same
// items, and the format picks one at the end.
CommandResult Changes(const QStringList& arguments, const QString& configDirectory) {
    QCommandLineParser parser;
    parser.addOptions(OptionsOf(CommandNamed(QStringLiteral("changes"))));
    if (!parser.parse(arguments))
        return Usage(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return Usage(Msg::Text(Msg::UnexpectedArgument).arg(parser.positionalArguments().front()));
    const QList<ProtoKind> kinds = ChosenKinds(parser, ProtoKind::Items);
    if (kinds.isEmpty())
        return UnknownKind(parser);
    // Of several kinds, each item says its kind: a file name alone is in every kind's folder.
    const bool several = kinds.size() > 1;
    const QString format = parser.isSet(FormatOption) ? parser.value(FormatOption) : QStringLiteral("text");
    if (format != QLatin1String("text") && format != QLatin1String("json"))
        return Usage(Msg::Text(Msg::UnknownChangesFormat).arg(format));
    GameFolder folder;
    if (const auto problem = ChooseGame(parser, configDirectory, folder))
        return Usage(*problem);

    ErrorSink messages;
    try {
        QByteArray text;
        JsonWriter json;
        json.BeginArray();
        qsizetype found = 0;
        for (const ProtoKind kind : kinds) {
            const GameFolderItems& game = ReadForCommand(folder, messages, kind);
            const GameOriginals originals = GameOriginals::Read(folder, kind);
            const QString kindName = QLatin1String(InfoOf(kind).name);
            const QList<GameItem> items = game.OwnItems();
            // Counted before unchanged items are skipped, so a mod whose files all equal their
            // originals is not taken for an empty one.
            found += items.size();
            for (const GameItem& item : items) {
                if (item.path.isEmpty())
                    continue; // a line that leads elsewhere is no item of the game folder
                // Without an original copy, MarkOf is given nothing to compare with, and no
                // original layer is named in either output.
                const auto originalCopy = originals.PrototypeWithLayer(item.fileName);
                const std::optional<QByteArray> original =
                    originalCopy ? std::optional(originalCopy->bytes) : std::nullopt;
                const ItemMark mark = MarkOf(original, item.item.bytes, item.name, item.description, originals);
                if (mark == ItemMark::Unchanged)
                    continue;
                QList<FieldChange> fields;
                // Only a changed item that loaded can be compared field by field. The dereferences
                // below rely on MarkOf answering Changed only where an original exists.
                if (mark == ItemMark::Changed && item.IsLoaded()) {
                    // The name is the text at this number and the description the one after it:
                    // for 100, texts 100 and 101. The number is the original's own, and 0 is used
                    // if it cannot be read.
                    const qint32 number = MessageNumberIn(*original).value_or(0);
                    fields = ChangedFields(*original, originals.Text(number), originals.Text(number + 1),
                                           item.item.bytes, item.name, item.description, game.lists, kind);
                }
                // Which copies were compared: the one the game loads now, and the original below it.
                QString heading = (several ? kindName + QLatin1Char('/') : QString()) + item.fileName +
                                  QStringLiteral(": ") + MarkName(mark);
                // Both layers are named when there is an original, else just the item's own; if
                // that is empty, the heading goes without brackets.
                const QString layers =
                    originalCopy ? Msg::Text(Msg::ChangesLayers).arg(item.layer, originalCopy->layer) : item.layer;
                if (!layers.isEmpty())
                    heading += QStringLiteral(" (") + layers + QLatin1Char(')');
                if (!item.IsLoaded())
                    heading += QStringLiteral(" (") + item.problem + QLatin1Char(')');
                text += Line(heading);
                json.BeginObject();
                if (several) {
                    json.Key(QStringLiteral("kind"));
                    json.String(kindName);
                }
                json.Key(QStringLiteral("file"));
                json.String(item.fileName);
                json.Key(QStringLiteral("mark"));
                json.String(MarkName(mark));
                json.Key(QStringLiteral("layer"));
                json.String(item.layer);
                if (originalCopy) {
                    json.Key(QStringLiteral("originalLayer"));
                    json.String(originalCopy->layer);
                }
                // The array is opened and closed under the same test, on either side of the loop,
                // and the two must stay in step or the JSON breaks. A new item has no "fields"
                // key; a changed one that could not be loaded has an empty array.
                if (mark == ItemMark::Changed) {
                    // Named as export's columns, so that a script finds them in an exported file.
                    json.Key(QStringLiteral("fields"));
                    json.BeginArray();
                }
                for (const FieldChange& field : fields) {
                    // Read by a person in their language; the JSON names rows as export does.
                    text += Line(QStringLiteral("  ") + ShownChangeLine(field, game.lists));
                    json.BeginObject();
                    for (const auto& [key, value] : {std::pair{"field", field.name}, {"caption", field.caption},
                                                     {"original", field.original}, {"now", field.now}}) {
                        json.Key(QLatin1String(key));
                        json.String(value);
                    }
                    json.EndObject();
                }
                if (mark == ItemMark::Changed)
                    json.EndArray();
                json.EndObject();
            }
        }
        json.EndArray();
        // Nothing found is a problem only for a mod given without a game. With a game folder the
        // answer is an empty text or an empty array, and ExitDone.
        if (found == 0 && !folder.HasGame())
            return {ExitInputProblem, {}, messages.err + Line(NoModPrototypes(folder, kinds))};
        if (format == QLatin1String("json"))
            return {ExitDone, json.Take(), messages.err};
        return {ExitDone, text, messages.err};
    } catch (const QuillonError& error) {
        // What was listed for earlier kinds is dropped, so a failure on the second kind leaves
        // standard output empty.
        return {ExitInputProblem, {}, messages.err + Line(error.Text())};
    }
}

} // namespace

bool IsCommandLineCall(const QStringList& arguments) {
    // The first argument is the program itself, so a plain start has one entry and opens the
    // window.
    if (arguments.size() < 2)
        return false;
    const QString& first = arguments[1];
    // A word without a dash counts as a command even if unknown, so a mistyped one gets an error
    // message instead of a window. Other dash options, such as Qt's own -platform, leave the call
    // to the window.
    return !first.startsWith(QLatin1Char('-')) || HelpOptions.contains(first) || VersionOptions.contains(first) ||
           first == CompletionOption;
}

namespace {
CommandResult RunNamedCommand(const QStringList& arguments, const QString& configDirectory) {
    // IsCommandLineCall already turns such a call away; the test keeps the indexing below within
    // bounds for a caller that did not ask it first.
    if (arguments.size() < 2)
        return Usage(Msg::Text(Msg::NoCommand));
    const QString& command = arguments[1];
    if (HelpOptions.contains(command))
        return {ExitDone, HelpText().toUtf8(), {}};
    if (command == CompletionOption)
        return {ExitDone, BashCompletion().toUtf8(), {}};
    if (VersionOptions.contains(command))
        return {ExitDone, Line(QStringLiteral("quillon ") + QStringLiteral(QUILLON_VERSION_TEXT)), {}};
    QStringList rest = arguments.mid(1); // the command stands where the parser expects the program
    // Only help directly after the command is caught here: `quillon export --help` prints the
    // general help text without running the export. Further along, the option is left to the
    // command's own parser.
    if (rest.size() > 1 && HelpOptions.contains(rest[1]))
        return {ExitDone, HelpText().toUtf8(), {}};
    if (command == QLatin1String("export"))
        return Export(rest, configDirectory);
    if (command == QLatin1String("import"))
        return Import(rest, configDirectory);
    if (command == QLatin1String("changes"))
        return Changes(rest, configDirectory);
    if (command == QLatin1String("dump"))
        return Dump(rest, configDirectory);
    if (command == QLatin1String("build"))
        return Build(rest, configDirectory);
    if (command == QLatin1String("check"))
        return Check(rest, configDirectory);
    if (command == QLatin1String("layers"))
        return Layers(rest, configDirectory);
    if (command == QLatin1String("conflicts"))
        return Conflicts(rest, configDirectory);
    if (command == QLatin1String("merge"))
        return Merge(rest, configDirectory);
    if (command == QLatin1String("pack"))
        return Pack(rest, configDirectory);
    if (command == QLatin1String("unpack"))
        return Unpack(rest);
    if (command == QLatin1String("tidy"))
        return Tidy(rest, configDirectory);
    // Reached when no name above matched; names are compared exactly, so "Export" ends here too.
    return Usage(Msg::Text(Msg::UnknownCommand).arg(command));
}
} // namespace

CommandResult RunCommandLine(const QStringList& arguments, const QString& configDirectory) {
    // Held in a variable so that the sweep follows whichever return the command left by, usage
    // errors included.
    CommandResult result = RunNamedCommand(arguments, configDirectory);
    FinishLeftoverSweep();
    return result;
}
