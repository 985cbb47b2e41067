#include "cli/ConflictsCommand.h"

#include "cli/CommandSupport.h"
#include "cli/CommandTable.h"
#include "exchange/GameFolderItems.h"
#include "exchange/JsonWriter.h"
#include "game/LayerConflicts.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <algorithm>

namespace {

bool IsWholeNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+$"));
    return number.match(text).hasMatch();
}

void Value(JsonWriter& json, const QString& text) {
    if (IsWholeNumber(text))
        json.Number(text);
    else
        json.String(text);
}

} // namespace

CommandResult Conflicts(const QStringList& arguments, const QString& configDirectory) {
    QCommandLineParser parser;
    parser.addOptions(OptionsOf(CommandNamed(QStringLiteral("conflicts"))));
    if (!parser.parse(arguments))
        return Usage(parser.errorText());
    if (const auto unexpected = UnexpectedArguments(parser.positionalArguments()))
        return *unexpected;
    const QList<ProtoKind> kinds = ChosenKinds(parser);
    if (kinds.isEmpty())
        return UnknownKind(parser);
    const QString format = parser.isSet(FormatOption) ? parser.value(FormatOption) : QStringLiteral("text");
    if (format != QLatin1String("text") && format != QLatin1String("json"))
        return Usage(Msg::Text(Msg::UnknownChangesFormat).arg(format));
    GameFolder folder;
    if (const auto problem = ChooseGame(parser, configDirectory, folder))
        return Usage(*problem);

    ErrorSink messages;
    try {
        QList<FileConflict> conflicts;
        for (const ProtoKind kind : kinds)
            conflicts += PrototypeConflicts(folder, kind, ReadForCommand(folder, messages, kind).lists, messages);
        // The worst first: what the game loses, then what two mods dispute.
        std::stable_sort(conflicts.begin(), conflicts.end(),
                         [](const FileConflict& a, const FileConflict& b) { return a.verdict > b.verdict; });
        qsizetype lost = 0;
        QByteArray out;
        JsonWriter json;
        json.BeginArray();
        for (const FileConflict& conflict : conflicts) {
            lost += conflict.verdict == ConflictVerdict::Lost ? 1 : 0;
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
            for (const FieldConflict& change : conflict.changes) {
                QStringList values;
                for (const auto& [layer, value] : change.values)
                    values << QStringLiteral("%1 %2").arg(layer, value);
                out += Line(Msg::Text(Msg::ConflictField)
                                .arg(change.field, change.base, values.join(QStringLiteral(", ")),
                                     VerdictName(change.verdict)));
                json.BeginObject();
                json.Key(QStringLiteral("field"));
                json.String(change.field);
                json.Key(QStringLiteral("base"));
                Value(json, change.base);
                json.Key(QStringLiteral("values"));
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
        }
        json.EndArray();
        if (format == QLatin1String("json"))
            out = json.Take();
        else
            out += Line(Msg::Text(Msg::ConflictSummary).arg(conflicts.size()).arg(lost));
        // A lower layer's change the game never sees fails the run, so CI can stop on it.
        return {lost > 0 ? ExitInputProblem : ExitDone, out, messages.err};
    } catch (const QuillonError& error) {
        return {ExitInputProblem, {}, messages.err + Line(error.Text())};
    }
}
