#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The headless commands: `quillon export`, `quillon import`, `quillon changes`, `quillon --help`,
// `quillon --version`. They run without a display and link no widget code.

// Whether the arguments (the program's name first) ask for a command rather than the window:
// a first argument that is no option, or a help or version option. Qt's own options (such as
// "-platform offscreen") start the window.
bool IsCommandLineCall(const QStringList& arguments);

// Exit codes.
inline constexpr int ExitDone = 0;
inline constexpr int ExitInputProblem = 1;
inline constexpr int ExitUsage = 2;

struct CommandResult {
    int exitCode = ExitDone;
    QByteArray out; // standard output
    QByteArray err; // standard error
};

// Runs the command. `configDirectory` holds the quillon.ini whose game folder and attribute
// policy apply when no --game is given.
CommandResult RunCommandLine(const QStringList& arguments, const QString& configDirectory);
