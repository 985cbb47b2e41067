/*
 * Checks that UnloadableMessageLines reports the message lines the game cannot load, each with its
 * line number and a reason. A parameterised test places one line at a time between two good ones,
 * and two further tests cover the length limit of a field and the numbering across mixed line
 * ends.
 */
#include "gamedata/MessageFileCheck.h"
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
    // ASSERT ends the test when the list is empty, since problems[0] below would then be out of
    // range.
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0].line, 2);
    EXPECT_EQ(problems[0].reason, QString::fromUtf8(c.reason));
}

// A comment passes only while it holds no braces: "# {102} in a comment" is judged as a message
// line and fails. Spaces around the number, a negative number and an empty text are all accepted.
INSTANTIATE_TEST_SUITE_P(
    Lines, MessageLineCheckTest,
    ::testing::Values(LineCase{"{102}{}{Spear}", nullptr}, LineCase{"# a comment", nullptr}, LineCase{"", nullptr},
                      LineCase{"   ", nullptr}, LineCase{"{102}{snd01}{Spear}  ", nullptr},
                      LineCase{"{ 102 }{}{}", nullptr}, LineCase{"{-1}{}{x}", nullptr},
                      LineCase{"{102}{}{Spear} the end}", "a brace out of place"},
                      LineCase{"{102}{}{Sp{ear}", "a brace out of place"},
                      LineCase{"{102}{}{Spear", "a brace out of place"},
                      LineCase{"# {102} in a comment", "not the three fields {number}{sound}{text}"},
                      LineCase{"{102}{}", "not the three fields {number}{sound}{text}"},
                      LineCase{"{102}{}{Spear}{more}", "not the three fields {number}{sound}{text}"},
                      LineCase{"{1o2}{}{Spear}", "the number \"1o2\" is not a number"},
                      LineCase{"{}{}{Spear}", "the number \"\" is not a number"}));

TEST(MessageFileCheckTest, AFieldMayHold1023BytesNotMore) {
    // The limit counts the bytes between the braces of one field: 1023 pass, and the added y makes
    // 1024.
    const QByteArray longest(MaxMessageFieldBytes, 'x');
    EXPECT_TRUE(UnloadableMessageLines("{100}{}{" + longest + "}").isEmpty());
    const QList<MessageLineProblem> problems = UnloadableMessageLines("{100}{}{" + longest + "y}\n");
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0].reason, QStringLiteral("a field of 1024 bytes; the game takes at most 1023"));
}

TEST(MessageFileCheckTest, EveryBadLineIsNamedInOrderWhateverTheLineEnds) {
    const QList<MessageLineProblem> problems =
        UnloadableMessageLines("{1}{}{a}\n{2}{}{b\r\n\r\n{x}{}{c}\r\n{4}{}{d}\n{5}{}");
    QList<int> lines;
    for (const MessageLineProblem& problem : problems)
        lines.append(problem.line);
    EXPECT_EQ(lines, (QList<int>{2, 4, 6}));
}

} // namespace
