#include "formats/MessageFileCheck.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct LineCase {
    const char* line;
    const char* reason; // null: the game loads it
};

class MessageLineCheckTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(MessageLineCheckTest, FindsWhatTheGameCannotLoad) {
    const LineCase& c = GetParam();
    // The line sits between two good ones, so its number is 2.
    const QByteArray file = QByteArray("{100}{}{Knife}\r\n") + c.line + "\r\n{101}{}{A blade.}\r\n";
    const QList<MessageLineProblem> problems = UnloadableMessageLines(file);
    if (!c.reason) {
        EXPECT_TRUE(problems.isEmpty()) << problems.value(0).reason.toStdString();
        return;
    }
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0].line, 2);
    EXPECT_EQ(problems[0].reason, QString::fromUtf8(c.reason));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MessageLineCheckTest,
    ::testing::Values(LineCase{"{102}{}{Spear}", nullptr}, LineCase{"# a comment", nullptr}, LineCase{"", nullptr},
                      LineCase{"   ", nullptr}, LineCase{"{102}{snd01}{Spear}  ", nullptr},
                      LineCase{"{ 102 }{}{}", nullptr}, LineCase{"{-1}{}{x}", nullptr},
                      // A field open at a line end goes on at the next line, as the game reads it.
                      LineCase{"{102}{}{Upper half\r\nlower half}", nullptr},
                      LineCase{"{102}{}{First line,\nsecond line,\r\n\r\nlast line}  ", nullptr},
                      LineCase{"{102}{\r\n}{Spear}", nullptr},
                      LineCase{"{102}{}{Upper half\r\nlower} half}", "a brace out of place"},
                      LineCase{"{102}{}{Upper half\r\nlower half}{more}", "not the three fields {number}{sound}{text}"},
                      LineCase{"{1\r\no2}{}{Spear}", "the number \"1o2\" is not a number"},
                      LineCase{"{102}{}{Spear} the end}", "a brace out of place"},
                      LineCase{"{102}{}{Sp{ear}", "a brace out of place"},
                      LineCase{"{102}{}{Spear", "a brace out of place"},
                      LineCase{"# {102} in a comment", "not the three fields {number}{sound}{text}"},
                      LineCase{"{102}{}", "not the three fields {number}{sound}{text}"},
                      LineCase{"{102}{}{Spear}{more}", "not the three fields {number}{sound}{text}"},
                      LineCase{"{1o2}{}{Spear}", "the number \"1o2\" is not a number"},
                      LineCase{"{}{}{Spear}", "the number \"\" is not a number"}));

TEST(MessageFileCheckTest, AFieldMayHold1023BytesNotMore) {
    const QByteArray longest(MaxMessageFieldBytes, 'x');
    EXPECT_TRUE(UnloadableMessageLines("{100}{}{" + longest + "}").isEmpty());
    const QList<MessageLineProblem> problems = UnloadableMessageLines("{100}{}{" + longest + "y}\n");
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0].reason, QStringLiteral("a field of 1024 bytes; the game takes at most 1023"));
}

TEST(MessageFileCheckTest, AFieldOfSeveralLinesMayHold1023BytesWithoutItsLineEnds) {
    const QByteArray upper(600, 'x');
    EXPECT_TRUE(UnloadableMessageLines("{100}{}{" + upper + "\r\n" + QByteArray(423, 'y') + "}\r\n").isEmpty());
    const QList<MessageLineProblem> problems =
        UnloadableMessageLines("{100}{}{" + upper + "\r\n" + QByteArray(424, 'y') + "}\r\n");
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0].line, 1);
    EXPECT_EQ(problems[0].reason, QStringLiteral("a field of 1024 bytes; the game takes at most 1023"));
}

struct FileCase {
    const char* name;
    const char* file;
    QList<int> lines; // the lines named, in order
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class MessageFileLinesTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(MessageFileLinesTest, NamesEachProblemByItsLine) {
    QList<int> lines;
    for (const MessageLineProblem& problem : UnloadableMessageLines(GetParam().file))
        lines.append(problem.line);
    EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MessageFileLinesTest,
    ::testing::Values(
        // A field never closed: named by the line it opens on, the rest of the file being its text.
        FileCase{"OpenToTheEnd", "{1}{}{a}\r\n{2}{}{never closed\r\nmore text\r\n", {2}},
        FileCase{"OpenToTheEndWithoutLineEnd", "{1}{}{a}\n{2}{}{b}\n{3}{}{never closed", {3}},
        FileCase{"OpenedOnALaterLineOfItsMessage", "{1}{}{a\nb}{c\nd", {2}},
        // Messages of several lines before them move no later problem to another line.
        FileCase{"LaterLinesKeepTheirNumbers",
                 "{1}{}{two\r\nlines}\r\n{x}{}{c}\r\n{3}{}{three\nline\nmessage}\n# comment\n{4}{}\n{5}{}{d}",
                 {3, 8}},
        // A field from an earlier line meeting "{" most likely lacks its "}": that line begins the
        // next message and is checked as one.
        FileCase{"NextMessageAfterAnUnclosedField", "{1}{}{a\r\n\r\n{2}{}{b}\r\n{3}{}{c\r\n{y}{}{d}\r\n", {1, 4, 5}},
        // A stray "}" after a message of several lines is named once, by the message's first line.
        FileCase{"StrayBraceOnAContinuationLine", "{1}{}{a\r\nb} c}\r\n{2}{}{e}\r\n{3}", {1, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessageFileCheckTest, EveryBadLineIsNamedInOrderWhateverTheLineEnds) {
    const QList<MessageLineProblem> problems =
        UnloadableMessageLines("{1}{}{a}\n{2}{}{b\r\n\r\n{x}{}{c}\r\n{4}{}{d}\n{5}{}");
    QList<int> lines;
    for (const MessageLineProblem& problem : problems)
        lines.append(problem.line);
    EXPECT_EQ(lines, (QList<int>{2, 4, 6}));
}

} // namespace
