/*
 * Holds the command table against two things that must agree with it: the bash completion script
 * and the manual page. For the completion, the tests work out from the table what should be
 * offered for a line of words, then let a real bash run the script and compare. For the manual,
 * the options printed in bold under each command are gathered and compared with those of the
 * table. So a command or option that is added to one place and forgotten in another fails here.
 * Bash has to be installed for the completion tests.
 */
#include "cli/CommandTable.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

namespace {

// All spellings count, short and long, since the completion and the manual name both.
QStringList OptionSpellings(const CommandSpec& command) {
    QStringList spellings;
    for (const OptionSpec& spec : command.options)
        spellings += Spellings(*spec.option);
    return spellings;
}

// The completion script driven in bash as the shell drives it on <Tab>: for each line of words
// (the last one being typed), the words it offers.
std::map<QString, QStringList> Offered(const QStringList& lines) {
    TempFolder folder;
    const QString script = folder.Write(QStringLiteral("quillon"), BashCompletion().toUtf8());
    QString driver = QStringLiteral("source '%1'\n").arg(script);
    // Each line sets the variables bash itself sets on Tab, with COMP_CWORD at the last word, and
    // clears COMPREPLY so no answer leaks into the next. The output is one row per line: its
    // number, a tab, then the words, each followed by a bar. Words with blanks in them stay whole
    // that way.
    for (qsizetype i = 0; i < lines.size(); ++i)
        driver += QStringLiteral("COMP_WORDS=(%1); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); COMPREPLY=(); _quillon\n"
                                 "printf '%2\\t'; printf '%s|' \"${COMPREPLY[@]}\"; echo\n")
                      .arg(lines[i])
                      .arg(i);
    QProcess bash;
    bash.start(QStringLiteral("bash"), {QStringLiteral("--norc"), QStringLiteral("-c"), driver});
    EXPECT_TRUE(bash.waitForFinished(30000));
    EXPECT_EQ(bash.exitCode(), 0) << bash.readAllStandardError().toStdString();
    std::map<QString, QStringList> offered;
    // The number leads back to the line that was asked. With no words offered, printf still writes
    // one bar, which SkipEmptyParts turns into an empty list.
    for (const QString& row : QString::fromUtf8(bash.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        offered[lines.value(row.section(QLatin1Char('\t'), 0, 0).toInt())] =
            row.section(QLatin1Char('\t'), 1).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    return offered;
}

// What the completion offers comes from the table the parsers are built from: every command, each
// command's options, and each option's values.
TEST(BashCompletion, OffersTheCommandsOptionsAndValuesOfTheParsersTable) {
    std::map<QString, QStringList> expected;
    QStringList names;
    for (const CommandSpec& command : Commands())
        names << command.name;
    // The empty quotes are a word not yet begun: two words, so COMP_CWORD is 1 and every command
    // fits.
    expected[QStringLiteral("quillon ''")] = names;
    expected[QStringLiteral("quillon ex")] = {QStringLiteral("export")};
    expected[QStringLiteral("quillon export --k")] = {QStringLiteral("--kind")};
    expected[QStringLiteral("quillon check --format g")] = {QStringLiteral("github")};
    for (const CommandSpec& command : Commands()) {
        // The table's options do not include --help, which the completion offers after them for
        // every command.
        expected[QStringLiteral("quillon %1 -").arg(command.name)] = OptionSpellings(command) << QStringLiteral("--help");
        for (const OptionSpec& spec : command.options) {
            QStringList values;
            for (QString value : ValuesOf(spec.value)) { // as the shell would need them typed
                // A value such as ladder up is expected with a backslash before the blank, as it
                // would otherwise become two words.
                for (const QChar special : {QLatin1Char(' '), QLatin1Char(','), QLatin1Char(';')})
                    value.replace(special, QStringLiteral("\\") + special);
                values << value;
            }
            // An option without a fixed list of values gets no line here; folders and files have
            // their own test below.
            if (!values.isEmpty())
                expected[QStringLiteral("quillon %1 %2 ''").arg(command.name, Spellings(*spec.option).back())] = values;
        }
    }
    QStringList lines;
    for (const auto& [line, words] : expected)
        lines << line;
    const std::map<QString, QStringList> offered = Offered(lines);
    // A line that gave no row is compared as "(nothing)", so the test names it instead of failing
    // inside at().
    for (const auto& [line, words] : expected)
        EXPECT_EQ(offered.count(line) ? offered.at(line) : QStringList{QStringLiteral("(nothing)")}, words)
            << line.toStdString();
}

TEST(BashCompletion, OffersFoldersForAFolderAndFilesForAFile) {
    TempFolder place;
    QDir().mkpath(place.File(QStringLiteral("games/fallout2")));
    place.Write(QStringLiteral("games/items.csv"), "file\r\n");
    const QString games = place.File(QStringLiteral("games/"));
    const std::map<QString, QStringList> offered =
        Offered({QStringLiteral("quillon dump --game '%1'").arg(games), QStringLiteral("quillon import '%1'").arg(games)});
    // The option takes a folder, so items.csv beside it must not be offered.
    EXPECT_EQ(offered.at(QStringLiteral("quillon dump --game '%1'").arg(games)), QStringList{games + QStringLiteral("fallout2")});
    QStringList files = offered.at(QStringLiteral("quillon import '%1'").arg(games));
    // The order in which bash lists files is not part of what is checked.
    files.sort();
    EXPECT_EQ(files, (QStringList{games + QStringLiteral("fallout2"), games + QStringLiteral("items.csv")}));
}

// The manual page documents each command with the options of its parser, no more and no fewer.
TEST(ManualPage, NamesEveryCommandWithTheOptionsOfItsParser) {
    QFile file(QStringLiteral(QUILLON_MANUAL_PAGE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    // Takes the text from the COMMANDS heading up to the next heading of the same level, so
    // options named elsewhere on the page do not count.
    const QString commands = page.section(QStringLiteral("\n# COMMANDS\n"), 1).section(QStringLiteral("\n# "), 0, 0);
    static const QRegularExpression heading(QStringLiteral("^\\*quillon ([a-z]+)\\*"), QRegularExpression::MultilineOption);
    static const QRegularExpression bold(QStringLiteral("\\*(--?[a-z][a-z-]*)\\*"));
    std::map<QString, QStringList> documented;
    QList<QRegularExpressionMatch> headings;
    for (auto it = heading.globalMatch(commands); it.hasNext();)
        headings << it.next();
    for (qsizetype i = 0; i < headings.size(); ++i) {
        // A command's block ends where the next one's heading starts, and the last one runs to the
        // end of the section.
        const qsizetype end = i + 1 < headings.size() ? headings[i + 1].capturedStart() : commands.size();
        const QString block = commands.mid(headings[i].capturedEnd(), end - headings[i].capturedEnd());
        // The entry is made even when the block names no option, so a command without options is
        // still compared.
        QStringList& options = documented[headings[i].captured(1)];
        for (auto it = bold.globalMatch(block); it.hasNext();)
            options << it.next().captured(1);
        // An option may be mentioned again in the running text, so it is counted once. Both sides
        // are sorted, as the manual may list options in another order.
        options.removeDuplicates();
        options.sort();
    }
    std::map<QString, QStringList> table;
    for (const CommandSpec& command : Commands()) {
        QStringList options = OptionSpellings(command);
        options.sort();
        table[command.name] = options;
    }
    EXPECT_EQ(documented, table);
    // These belong to no single command's table entry, so they are looked for on the whole page.
    for (const char* option : {"*-h*", "*--help*", "*-v*", "*--version*"})
        EXPECT_TRUE(page.contains(QLatin1String(option))) << option;
}

} // namespace
