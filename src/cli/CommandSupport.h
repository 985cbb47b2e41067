#pragma once

#include "cli/CommandLine.h"
#include "cli/CommandTable.h"
#include "exchange/GameFolderItems.h"
#include "platform/UiServices.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <optional>

// What the commands share: their options, the usage and failure results, and the reading of
// the game folder they work on.

QByteArray Line(const QString& text);

CommandResult Usage(const QString& problem);
CommandResult Failure(const QString& problem);

// The first ListedImportProblems of `problems`, a line each, then how many more of `count` there are.
QByteArray ListedProblems(const QStringList& problems, qsizetype count);

// A text as a GitHub workflow command carries it: its message, and a property's value.
QString GithubData(QString text);
QString GithubProperty(const QString& text);

// Messages the archive readers give on the way (a damaged archive passed over) go to standard error.
class ErrorSink : public MessageSink {
public:
    void ShowMessage(const QString& text) override { err += Line(text); }
    QByteArray err;
};

// Removes what killed runs left in `game` (RemoveLeftoversOfKilledRuns) beside the command: the
// temporaries are no file a command reads, and listing the folders again would cost it a tenth of
// an export. Said done by FinishLeftoverSweep, which the command line calls before it returns.
void StartLeftoverSweep(const GameFolder& game);
void FinishLeftoverSweep();

// The game's prototypes of `kind`, kept to the end of the process.
const GameFolderItems& ReadForCommand(const GameFolder& folder, MessageSink& messages, ProtoKind kind);

// The kind of --kind (items without it), or nothing for a name that is no kind.
std::optional<ProtoKind> ChosenKind(const QCommandLineParser& parser);
// The kinds of --kind, where "all" is every kind; without --kind, `fallback`, or every kind when
// there is none. Empty for a name that is no kind.
QList<ProtoKind> ChosenKinds(const QCommandLineParser& parser, std::optional<ProtoKind> fallback = std::nullopt);
CommandResult UnknownKind(const QCommandLineParser& parser);

// The game folder of --game, else of quillon.ini, and the mod of --mod into `game`. An error text,
// or nothing; a folder the window's start-up check would find no game in is refused with its reason.
std::optional<QString> ChooseGame(const QCommandLineParser& parser, const QString& configDirectory, GameFolder& game);

// That the mod's folder holds no prototype of `kinds`: where a command works on the mod's own
// prototypes, finding none is a problem (exit code 1), so that a folder given wrong fails a
// script instead of passing with nothing done.
QString NoModPrototypes(const GameFolder& folder, const QList<ProtoKind>& kinds);

// A usage error for the first positional argument, when there is one.
std::optional<CommandResult> UnexpectedArguments(const QStringList& arguments);
