/*
 * Keeps one table of the commands with their options, arguments and help, and derives from it the
 * help text, the option list for a parser and the bash completion script, so that these agree.
 * Each option is a single global object which the table's rows point to, and the same object is
 * what other code passes to the parser to ask for its value. A row pairs the option with a
 * ValueKind, which decides both the values the synopsis prints and what the completion offers. The
 * table is built on the first call of Commands(), and everything else here walks it in its order.
 */
#include "cli/CommandTable.h"

#include "items/KindFields.h"
#include "platform/Messages.h"

// Made before any translation is installed: --help and the completion describe the options in
// their source texts.
const QCommandLineOption GameOption(QStringLiteral("game"), Msg::Source(Msg::GameOptionHelp), QStringLiteral("DIR"));
// The value name is printed as it stands in a synopsis, [--mod NAME|DIR], because a mod has no
// fixed list of values.
const QCommandLineOption ModOption(QStringLiteral("mod"), Msg::Source(Msg::ModOptionHelp), QStringLiteral("NAME|DIR"));
// One option for all commands, though the formats differ: the ValueKind in a command's row says
// which it takes. The synopsis therefore prints that list, such as csv|json for export, in place
// of FORMAT.
const QCommandLineOption FormatOption(QStringLiteral("format"), Msg::Source(Msg::FormatOptionHelp),
                                      QStringLiteral("FORMAT"));
const QCommandLineOption KindOption(QStringLiteral("kind"), Msg::Source(Msg::KindOptionHelp), QStringLiteral("KIND"));
const QCommandLineOption TypeOption(QStringLiteral("type"), Msg::Source(Msg::TypeOptionHelp), QStringLiteral("TYPE"));
// The order of the names matters: SynopsisOf prints the first one, giving [-o FILE], while the
// completion offers both -o and --output.
const QCommandLineOption OutputOption(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                      Msg::Source(Msg::OutputOptionHelp), QStringLiteral("FILE"));
const QCommandLineOption DelimiterOption(QStringLiteral("delimiter"), Msg::Source(Msg::DelimiterOptionHelp),
                                         QStringLiteral("CHAR"));
// Without a value name the parser takes the option as a flag and consumes no word after it.
const QCommandLineOption DryRunOption(QStringLiteral("dry-run"), Msg::Source(Msg::DryRunOptionHelp));
// The table gives this option ValueKind::None although it takes a value. The synopsis still shows
// [--level 0-9], from the value name, but the completion has no branch for the word after it.
const QCommandLineOption LevelOption(QStringLiteral("level"), Msg::Source(Msg::LevelOptionHelp), QStringLiteral("0-9"));
const QCommandLineOption RulesOption(QStringLiteral("rules"), Msg::Source(Msg::RulesOptionHelp));

namespace {

// Shared by the rows below. A spec holds the option's address, not a copy, so what it points to
// must last as long as the table; the options above have static storage and do.
const OptionSpec Game{&GameOption, ValueKind::Folder};
const OptionSpec Mod{&ModOption, ValueKind::Mod};

} // namespace

// Built once and never changed, so references into it, such as those CommandNamed returns, stay
// valid. A row gives the name, the options, the argument as the synopsis prints it, the kind by
// which that argument is completed, and the help. An empty argument goes with ValueKind::None.
const QList<CommandSpec>& Commands() {
    // The order of the rows is the order of the commands in the help and the completion, and the
    // order of a row's options is that of its synopsis. Help texts carry their own line breaks and
    // end without one, since HelpText indents and ends each line itself.
    static const QList<CommandSpec> commands = {
        {QStringLiteral("export"),
         {Game, Mod, {&KindOption, ValueKind::Kind}, {&TypeOption, ValueKind::Type},
          {&FormatOption, ValueKind::ExchangeFormat}, {&DelimiterOption, ValueKind::Delimiter},
          {&OutputOption, ValueKind::File}},
         {},
         ValueKind::None,
         QStringLiteral("Writes the items (all, or those of one type) as CSV or JSON, to standard output\n"
                        "or to FILE. TYPE: armor, container, drug, weapon, ammo, misc, key; of scenery:\n"
                        "door, stairs, elevator, ladder up, ladder down, generic. CSV cells are separated\n"
                        "by commas, or by semicolons with --delimiter ';'; import reads either.")},
        {QStringLiteral("import"),
         {Game, Mod, {&KindOption, ValueKind::Kind}, {&FormatOption, ValueKind::ExchangeFormat},
          {&DryRunOption, ValueKind::None}},
         QStringLiteral("FILE"),
         ValueKind::File,
         QStringLiteral("Checks every cell of FILE, then writes the fields and texts that differ. With a\n"
                        "problem nothing is written; --dry-run lists the changes and writes nothing.\n"
                        "Without --kind the kind is the file's own (its columns and its types).")},
        {QStringLiteral("changes"),
         {Game, Mod, {&KindOption, ValueKind::KindOrAll}, {&FormatOption, ValueKind::ChangesFormat}},
         {},
         ValueKind::None,
         QStringLiteral("Lists every item that differs from the game's original (the copy the layers below\n"
                        "data\\ give: mods, patches, master.dat) or that the game does not have, with the\n"
                        "fields that changed and the layers of the two copies.")},
        {QStringLiteral("dump"),
         {Game, Mod, {&KindOption, ValueKind::KindOrAll}},
         QStringLiteral("OUTDIR"),
         ValueKind::Folder,
         QStringLiteral("Writes every prototype of the kinds (all without --kind) as a JSON file of its own,\n"
                        "OUTDIR/<kind>/<file>.json: one field a line, the bytes no field reads as \"rest\".\n"
                        "A file whose prototype did not change is left as it is.")},
        {QStringLiteral("build"),
         {Game, Mod, {&KindOption, ValueKind::KindOrAll}, {&DryRunOption, ValueKind::None}},
         QStringLiteral("INDIR"),
         ValueKind::Folder,
         QStringLiteral("Writes the JSON files of INDIR/<kind>/ back as the game's prototypes, with import's\n"
                        "checks: only what differs, and nothing at all when a file has a problem.")},
        {QStringLiteral("check"),
         {Game, Mod, {&KindOption, ValueKind::KindOrAll}, {&FormatOption, ValueKind::CheckFormat},
          {&RulesOption, ValueKind::None}},
         {},
         ValueKind::None,
         QStringLiteral("Reports every problem of the prototypes the game would trip on, each under its rule\n"
                        "(--rules lists them). Exit code 1 when an error is found; warnings alone give 0.")},
        {QStringLiteral("conflicts"),
         {Game, Mod, {&KindOption, ValueKind::KindOrAll}, {&FormatOption, ValueKind::CheckFormat}},
         {},
         ValueKind::None,
         QStringLiteral("Lists the files two or more layers hold (prototypes field by field, the kinds' message\n"
                        "files by number, their lists by line): clash (one list line naming different files),\n"
                        "lost (a lower layer's change the copy the game loads lacks), contested, merged,\n"
                        "override, identical, the worst first. Exit code 1 on a clash or a lost change.")},
        {QStringLiteral("merge"),
         {Game, Mod, {&KindOption, ValueKind::KindOrAll}, {&DryRunOption, ValueKind::None}},
         {},
         ValueKind::None,
         QStringLiteral("Writes a compatibility patch into data\\ (or the mod of --mod), which must load above\n"
                        "the layers it merges: each file conflicts lists, the winner's copy with every lower\n"
                        "layer's change it lost. All or nothing; a clash keeps the winner's line and says\n"
                        "which PIDs lose their prototype. --dry-run lists the files.")},
        {QStringLiteral("layers"),
         {Game, Mod},
         {},
         ValueKind::None,
         QStringLiteral("Lists where the game reads its files from, highest priority first (data\\, mods of\n"
                        "mods\\mods_order.txt, extra patches, patch archives, critter.dat, master.dat), with the\n"
                        "prototypes each holds, its unchanged copies and an archive's entries the game cannot find,\n"
                        "and the entries named but not installed.")},
        {QStringLiteral("pack"),
         {Game, Mod, {&OutputOption, ValueKind::File}, {&LevelOption, ValueKind::None}},
         {},
         ValueKind::None,
         QStringLiteral("Packs every file of the folder mod of --mod (hidden ones left out) into one DAT2 archive\n"
                        "the game reads, mods\\<name>.dat beside it or FILE: its directory in the engine's order,\n"
                        "each file compressed at --level (6 without it) or stored where that is no smaller.\n"
                        "Refused, writing nothing, on names that differ only in case, non-ASCII names, links\n"
                        "out of the folder or sizes beyond 4 GiB; an existing archive is replaced only when named.")},
        {QStringLiteral("unpack"),
         {},
         QStringLiteral("FILE.dat OUTDIR [PATTERN...]"),
         ValueKind::File,
         QStringLiteral("Writes the archive's entries (or those a PATTERN of * and ? matches, whatever the case)\n"
                        "under OUTDIR, each file whole or not at all. An entry whose name leads outside OUTDIR,\n"
                        "a damaged directory or data beyond the archive is refused with the reason.")},
        {QStringLiteral("tidy"),
         {Game, Mod, {&DryRunOption, ValueKind::None}},
         {},
         ValueKind::None,
         QStringLiteral("Removes from data\\ (or the mod's folder of --mod) every file whose bytes equal the copy\n"
                        "the layers below give: it changes nothing in the game and hides every later version of\n"
                        "the mods below. Each is compared again just before it goes; --dry-run lists them.")},
    };
    return commands;
}

// The name must be one of the table's, in the same case. There is no result for an unknown name:
// check a name the user typed before passing it here.
const CommandSpec& CommandNamed(const QString& name) {
    for (const CommandSpec& command : Commands())
        if (command.name == name)
            return command;
    // Reaching this point is undefined behaviour, not an error the caller could catch.
    Q_UNREACHABLE();
}

// Copies the options in table order into the form QCommandLineParser::addOptions takes. The list
// is empty for a command without options, such as unpack.
QList<QCommandLineOption> OptionsOf(const CommandSpec& command) {
    QList<QCommandLineOption> options;
    for (const OptionSpec& spec : command.options)
        options.append(*spec.option);
    return options;
}

// The fixed words a value can be, used by both the synopsis and the completion. An empty list
// means the value is free, as a folder or a file is, and the callers then fall back on the value
// name or on completing paths.
QStringList ValuesOf(ValueKind kind) {
    switch (kind) {
    case ValueKind::Kind:
        return ProtoKindNames();
    case ValueKind::KindOrAll:
        return ProtoKindNames() << QStringLiteral("all");
    // The types of items and of scenery together, whatever --kind says. A name that both lists
    // hold is kept once, at its first place.
    case ValueKind::Type: {
        QStringList types = SubtypeNames(ProtoKind::Items);
        types += SubtypeNames(ProtoKind::Scenery);
        types.removeDuplicates();
        return types;
    }
    case ValueKind::ExchangeFormat:
        return {QStringLiteral("csv"), QStringLiteral("json")};
    case ValueKind::ChangesFormat:
        return {QStringLiteral("text"), QStringLiteral("json")};
    case ValueKind::CheckFormat:
        return {QStringLiteral("text"), QStringLiteral("json"), QStringLiteral("github")};
    case ValueKind::Delimiter:
        return {QStringLiteral(","), QStringLiteral(";")};
    // Named one by one rather than under a default, so that a compiler can warn when a ValueKind
    // added later is not handled here.
    case ValueKind::None:
    case ValueKind::Folder:
    case ValueKind::File:
    case ValueKind::Mod:
        break;
    }
    return {};
}

namespace {

// The option as the synopsis writes it: its shortest name, and its value or the values it takes.
QString SynopsisOf(const OptionSpec& spec) {
    // Kept in a variable because names() returns a list by value: the reference taken from it
    // below would otherwise dangle.
    const QStringList names = spec.option->names();
    const QString& name = names.front();
    QString text = (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    const QStringList values = ValuesOf(spec.value);
    // The order of the cases matters, since KindOrAll and Delimiter also have lists of values and
    // would be caught by the third. The kinds and types are too many to list, so they show as
    // KIND|all, KIND or TYPE. A check format shows as [--format text|json|github], and a flag as
    // its bare name, [--dry-run].
    if (spec.value == ValueKind::KindOrAll)
        text += QStringLiteral(" KIND|all");
    else if (spec.value == ValueKind::Delimiter)
        text += QStringLiteral(" ';'");
    else if (!values.isEmpty() && spec.value != ValueKind::Kind && spec.value != ValueKind::Type)
        text += QLatin1Char(' ') + values.join(QLatin1Char('|'));
    else if (!spec.option->valueName().isEmpty())
        text += QLatin1Char(' ') + spec.option->valueName();
    return QLatin1Char('[') + text + QLatin1Char(']');
}

// A bash word list, each word single-quoted.
QString Words(const QStringList& words) {
    QStringList quoted;
    // Each word is taken by value because replace() changes it. A quote inside a word closes the
    // string, adds an escaped quote and opens it again: it's becomes 'it'\''s'. The quoting keeps
    // ladder up one word and stops bash from reading the delimiter ; as the end of a command.
    for (QString word : words)
        quoted << QLatin1Char('\'') + word.replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\'');
    return quoted.join(QLatin1Char(' '));
}

// The completion of a value of `kind` for the word being typed, $cur.
QString Completion(ValueKind kind) {
    switch (kind) {
    case ValueKind::Folder:
        // compopt makes readline treat the replies as file names, with a slash after a folder. Its
        // errors are dropped, so a bash without compopt still completes, only less neatly.
        return QStringLiteral("compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -d -- \"$cur\"))");
    case ValueKind::File:
        return QStringLiteral("compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -f -- \"$cur\"))");
    case ValueKind::Mod:
        return QStringLiteral("_quillon_mods");
    // The kinds with a fixed list of values. ValueKind::None would offer nothing; BashCompletion
    // sorts it out before calling.
    default:
        return QStringLiteral("_quillon_offer ") + Words(ValuesOf(kind));
    }
}

} // namespace

// Every name with its dashes, one for a single letter and two for a longer name: the output option
// gives -o and --output.
QStringList Spellings(const QCommandLineOption& option) {
    QStringList spellings;
    for (const QString& name : option.names())
        spellings << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    return spellings;
}

// One line, with the argument after all the options. For tidy it is: quillon tidy [--game DIR]
// [--mod NAME|DIR] [--dry-run].
QString Synopsis(const CommandSpec& command) {
    QString text = QStringLiteral("quillon ") + command.name;
    for (const OptionSpec& spec : command.options)
        text += QLatin1Char(' ') + SynopsisOf(spec);
    if (!command.argument.isEmpty())
        text += QLatin1Char(' ') + command.argument;
    return text;
}

QString HelpText() {
    QString text = QStringLiteral("Usage: quillon [COMMAND [OPTIONS]]\n"
                                  "Without a command Quillon opens its window.\n"
                                  "\n"
                                  "Commands:\n");
    for (const CommandSpec& command : Commands()) {
        text += QStringLiteral("  ") + Synopsis(command) + QLatin1Char('\n');
        for (const QString& line : command.help.split(QLatin1Char('\n')))
            text += QStringLiteral("      ") + line + QLatin1Char('\n');
    }
    // Written by hand, unlike the part above: a new prototype kind or a changed exit code has to
    // be entered here too. The codes are those of ExitDone, ExitInputProblem and ExitUsage.
    text += QStringLiteral(
        "\n"
        "Options:\n"
        "  --game DIR   the game folder (default: the one Quillon is configured with)\n"
        "  --kind KIND  the prototypes: items (the default), critters, scenery, walls, tiles, misc\n"
        "  --mod NAME|DIR  the layer to read as the loose files and write into: a folder mod of\n"
        "               mods\\mods_order.txt, or a folder elsewhere put on top (default: data); with\n"
        "               no game folder, a mod's folder worked on alone\n"
        "  -h, --help   this text\n"
        "  -v, --version  the version\n"
        "\n"
        "Exit codes: 0 done, 1 a problem with the input or the files, 2 a usage error.\n");
    return text;
}

// Makes one case branch for each command and sets them into a fixed script. Within a branch the
// word before the cursor is looked at first: after an option with a value, that value is
// completed. Otherwise a word that begins with a dash gets the command's options, and any other
// word its argument.
QString BashCompletion() {
    QStringList names;
    for (const CommandSpec& command : Commands())
        names << command.name;
    QString commands;
    for (const CommandSpec& command : Commands()) {
        QStringList spellings;
        QString values;
        for (const OptionSpec& spec : command.options) {
            spellings += Spellings(*spec.option);
            // Flags get no line, so the word after one is completed as if the flag were not there:
            // after import --dry-run comes the file. The return in the line keeps the completed
            // value from being overwritten by the option or argument step that follows.
            if (spec.value != ValueKind::None)
                values += QStringLiteral("            %1) %2; return ;;\n")
                              .arg(Spellings(*spec.option).join(QLatin1Char('|')), Completion(spec.value));
        }
        // No row of the table lists --help, so it is added to each command's options here.
        spellings << QStringLiteral("--help");
        // One kind serves every position of the argument, so for unpack the OUTDIR is completed
        // with files as well as folders. A command without an argument clears the replies.
        const QString argument =
            command.argumentKind == ValueKind::None ? QStringLiteral("COMPREPLY=()") : Completion(command.argumentKind);
        // All four texts go into one arg() call, which fills the places in a single pass, so a
        // percent sign in an inserted text is not taken for a place. For unpack the second is
        // empty, and bash accepts a case without branches.
        commands += QStringLiteral("        %1)\n"
                                   "            case $prev in\n"
                                   "%2"
                                   "            esac\n"
                                   "            if [[ $cur == -* ]]; then _quillon_offer %3; else %4; fi ;;\n")
                        .arg(command.name, values, Words(spellings), argument);
    }
    // The helper functions read cur, a local of _quillon, through bash's dynamic scoping, so they
    // work only when called from it. arg() leaves the %q of printf alone, as no digit follows;
    // that %q escapes a reply such as ladder up so it is inserted as one word. _quillon_mods uses
    // the last --game on the line, and skips empty lines of mods_order.txt, those with a ; or #
    // and .dat archives. Its IFS strips a carriage return at the line's end, and the second test
    // of the loop keeps a last line without a line break.
    return QStringLiteral(
               "# bash completion for quillon -*- shell-script -*-\n"
               "# Made by quillon itself from its table of commands and options.\n"
               "\n"
               "# Offers those of the words given that begin with what is typed.\n"
               "_quillon_offer() {\n"
               "    local word\n"
               "    COMPREPLY=()\n"
               "    for word in \"$@\"; do\n"
               "        [[ $word == \"$cur\"* ]] && COMPREPLY+=(\"$(printf '%q' \"$word\")\")\n"
               "    done\n"
               "}\n"
               "\n"
               "# A mod: a folder, or a folder entry of mods_order.txt of the game folder given.\n"
               "_quillon_mods() {\n"
               "    local game=\"\" i order\n"
               "    for ((i = 1; i < ${#COMP_WORDS[@]} - 1; i++)); do\n"
               "        [[ ${COMP_WORDS[i]} == --game ]] && game=${COMP_WORDS[i + 1]}\n"
               "    done\n"
               "    compopt -o filenames 2>/dev/null\n"
               "    COMPREPLY=($(compgen -d -- \"$cur\"))\n"
               "    order=\"$game/mods/mods_order.txt\"\n"
               "    if [[ -n $game && -r $order ]]; then\n"
               "        local line\n"
               "        while IFS=$' \\t\\r' read -r line || [[ -n $line ]]; do\n"
               "            [[ -z $line || $line == *[\\;#]* || $line == *.[dD][aA][tT] ]] && continue\n"
               "            [[ $line == \"$cur\"* ]] && COMPREPLY+=(\"$line\")\n"
               "        done <\"$order\"\n"
               "    fi\n"
               "}\n"
               "\n"
               "_quillon() {\n"
               "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
               "    if ((COMP_CWORD == 1)); then\n"
               "        if [[ $cur == -* ]]; then _quillon_offer '--help' '--version'; else _quillon_offer %1; fi\n"
               "        return\n"
               "    fi\n"
               "    case ${COMP_WORDS[1]} in\n"
               "%2"
               "    esac\n"
               "}\n"
               "complete -F _quillon quillon\n")
        .arg(Words(names), commands);
}
