#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

// The one table of the commands and their options: each command's parser is built from it, and
// so are the synopsis lines of --help and the shell completion, so the three never part ways.

// What an option's value (or a command's argument) is, for the completion to offer.
enum class ValueKind {
    None,           // a switch
    Folder,         // a folder name
    File,           // a file name
    Kind,           // a prototype kind
    KindOrAll,      // a prototype kind, or "all"
    Type,           // an item type or scenery subtype
    ExchangeFormat, // csv, json
    ChangesFormat,  // text, json
    CheckFormat,    // text, json, github
    Delimiter,      // ",", ";"
    Mod,            // a folder mod's name, or a folder
};

struct OptionSpec {
    const QCommandLineOption* option;
    ValueKind value;
};

struct CommandSpec {
    QString name;
    QList<OptionSpec> options;
    QString argument;                      // "FILE", "OUTDIR", "INDIR"; empty for none
    ValueKind argumentKind = ValueKind::None;
    QString help;                          // what --help says under its synopsis, a line each
};

extern const QCommandLineOption GameOption;
extern const QCommandLineOption ModOption;
extern const QCommandLineOption FormatOption;
extern const QCommandLineOption KindOption;
extern const QCommandLineOption TypeOption;
extern const QCommandLineOption OutputOption;
extern const QCommandLineOption DelimiterOption;
extern const QCommandLineOption DryRunOption;
extern const QCommandLineOption LevelOption;
extern const QCommandLineOption RulesOption;

// Every command, in the order --help lists them.
const QList<CommandSpec>& Commands();
// The command of that name; it must be one.
const CommandSpec& CommandNamed(const QString& name);
// Its options, to add to its parser.
QList<QCommandLineOption> OptionsOf(const CommandSpec& command);
// "quillon export [--game DIR] [--mod NAME|DIR] ... [-o FILE]".
QString Synopsis(const CommandSpec& command);
// Every name an option answers to on the command line ("-o", "--output").
QStringList Spellings(const QCommandLineOption& option);
// The values the completion offers for a kind of value; none for names of files and folders.
QStringList ValuesOf(ValueKind kind);

// The whole text of quillon --help.
QString HelpText();
// A bash completion script for quillon, defining and registering the function _quillon.
QString BashCompletion();
