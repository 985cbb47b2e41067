/*
 * Runs the check rules over the chosen kinds of prototypes and renders the findings as text, a
 * JSON array or GitHub workflow commands. The options are settled first, and a wrong one ends the
 * call before the prototypes are read. One loop then builds the lines and the JSON side by side,
 * and only the format asked for is returned. The exit code reports a problem when a finding is an
 * error, when a mod held nothing to check or when a QuillonError was thrown; warnings alone leave
 * it at ExitDone.
 */
#include "cli/CheckCommand.h"

#include "cli/CommandSupport.h"
#include "exchange/JsonWriter.h"
#include "exchange/PrototypeCheck.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

namespace {

QString SeverityName(CheckSeverity severity) {
    return severity == CheckSeverity::Error ? QStringLiteral("error") : QStringLiteral("warning");
}

// Names are padded to 18 characters and severities to 8, so the descriptions line up; a longer
// name is not cut but pushes the rest of its line along.
QString Rules() {
    QString text;
    for (const CheckRule& rule : CheckRules())
        text += QStringLiteral("%1 %2 %3\n")
                    .arg(QString::fromLatin1(rule.name).leftJustified(18), SeverityName(rule.severity).leftJustified(8),
                         QLatin1String(rule.description));
    return text;
}

// GitHub's workflow commands end a value at a line end, and a property at ":" or ",".
QString Where(const CheckFinding& finding) {
    return finding.field.isEmpty() ? finding.problem : finding.field + QStringLiteral(": ") + finding.problem;
}

} // namespace

CommandResult Check(const QStringList& arguments, const QString& configDirectory) {
    QCommandLineParser parser;
    parser.addOptions(OptionsOf(CommandNamed(QStringLiteral("check"))));
    const QCommandLineOption& rules = RulesOption;
    if (!parser.parse(arguments))
        return Usage(parser.errorText());
    if (const auto unexpected = UnexpectedArguments(parser.positionalArguments()))
        return *unexpected;
    // Answered before kinds, format and game folder are looked at, so the rules can be listed
    // without a game.
    if (parser.isSet(rules))
        return {ExitDone, Rules().toUtf8(), {}};
    const QList<ProtoKind> kinds = ChosenKinds(parser);
    if (kinds.isEmpty())
        return UnknownKind(parser);
    const QString format = parser.isSet(FormatOption) ? parser.value(FormatOption) : QStringLiteral("text");
    if (format != QLatin1String("text") && format != QLatin1String("json") && format != QLatin1String("github"))
        return Usage(Msg::Text(Msg::UnknownCheckFormat).arg(format));
    GameFolder folder;
    if (const auto problem = ChooseGame(parser, configDirectory, folder))
        return Usage(*problem);

    ErrorSink messages;
    try {
        // Each kind is read once, however many rules ask for it. The map holds plain pointers, so
        // what ReadForCommand refers to must stay in place until the checks are done.
        QHash<ProtoKind, const GameFolderItems*> read;
        const KindReader reader = [&](ProtoKind kind) -> const GameFolderItems& {
            auto it = read.find(kind);
            if (it == read.end())
                it = read.insert(kind, &ReadForCommand(folder, messages, kind));
            return **it;
        };
        QList<SkippedRule> skipped;
        qsizetype checked = 0;
        const QList<CheckFinding> findings = CheckPrototypes(folder, kinds, reader, messages, &skipped, &checked);
        qsizetype errors = 0;
        QByteArray out;
        JsonWriter json;
        json.BeginArray();
        for (const CheckFinding& finding : findings) {
            const bool error = finding.rule->severity == CheckSeverity::Error;
            // Only errors are counted; the warnings are the remainder. Five findings with two
            // errors are summed up as 2 and 3.
            errors += error ? 1 : 0;
            const QString rule = QLatin1String(finding.rule->name);
            if (format == QLatin1String("github")) {
                // The four values go in with a single arg call, so a "%1" inside a file name or a
                // problem is not taken for a place to fill.
                out += Line(QStringLiteral("::%1 file=%2,title=%3::%4")
                                .arg(SeverityName(finding.rule->severity), GithubProperty(finding.file),
                                     GithubProperty(rule), GithubData(Where(finding))));
            } else if (format == QLatin1String("text")) {
                out += Line(QStringLiteral("%1: %2 [%3 %4]")
                                .arg(finding.file, Where(finding), SeverityName(finding.rule->severity), rule));
            }
            json.BeginObject();
            for (const auto& [key, value] : {std::pair{"file", finding.file}, {"field", finding.field},
                                             {"rule", rule}, {"severity", SeverityName(finding.rule->severity)},
                                             {"problem", finding.problem}}) {
                json.Key(QLatin1String(key));
                json.String(value);
            }
            json.EndObject();
        }
        json.EndArray();
        // The JSON takes the place of whatever the loop put in `out`, and has no summary line,
        // which would break the array for a parser.
        if (format == QLatin1String("json"))
            out = json.Take();
        else
            out += Line(Msg::Text(Msg::CheckSummary).arg(errors).arg(findings.size() - errors));
        // Said where a reader of each format looks: beside the summary, or as a notice on the
        // run's page; the JSON array stays the findings alone.
        if (!skipped.isEmpty()) {
            QString text = Msg::Text(Msg::CheckSkippedHeading);
            for (const SkippedRule& rule : skipped)
                text += QStringLiteral("\n  %1: %2").arg(QLatin1String(rule.rule->name), rule.reason);
            if (format == QLatin1String("github"))
                out += Line(QStringLiteral("::notice title=quillon check::") + GithubData(text));
            else if (format == QLatin1String("text"))
                out += Line(text);
            else
                messages.err += Line(text);
        }
        // A mod that holds nothing to check is no pass: its folder may be given wrong.
        if (!folder.mod.isEmpty() && checked == 0) {
            messages.err += Line(NoModPrototypes(folder, kinds));
            return {ExitInputProblem, out, messages.err};
        }
        return {errors > 0 ? ExitInputProblem : ExitDone, out, messages.err};
    } catch (const QuillonError& error) {
        // The output built so far is dropped, so a reader never gets half a report; the messages
        // gathered before the failure are kept.
        return {ExitInputProblem, {}, messages.err + Line(error.Text())};
    }
}
