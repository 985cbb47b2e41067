/*
 * Checks which item texts CheckedItemText() accepts for the game's message file and which bytes it
 * returns. A table of TextCase rows drives one parameterized test, where an empty message means
 * accepted and another must equal the ConversionError's text; a separate test compares the encoded
 * bytes.
 */
#include "formats/ItemTextCheck.h"
#include "formats/TextCodec.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* name;
    QString text;
    const char* message; // empty: accepted
};

// GoogleTest finds this by argument type and prints the name; without it a failure would dump the
// struct's raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class ItemTextCheckTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ItemTextCheckTest, RefusesWhatTheMessageFileCannotHold) {
    const TextCase& c = GetParam();
    if (*c.message == '\0') {
        EXPECT_NO_THROW(CheckedItemText(c.text, QStringLiteral("description"), GameCodePage()));
        return;
    }
    try {
        CheckedItemText(c.text, QStringLiteral("description"), GameCodePage());
        FAIL() << "accepted";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.Text(), QString::fromUtf8(c.message));
    }
}

// The limit counts bytes in the code page, where each Polish letter and the euro sign takes one:
// 1022 + 1 fits, 1020 + 4 does not. The names become parts of test names, so they must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Texts, ItemTextCheckTest,
    ::testing::Values(
        TextCase{"Plain", QStringLiteral("A knife."), ""}, TextCase{"Empty", QString(), ""},
        TextCase{"Longest", QString(1023, QLatin1Char('x')), ""},
        TextCase{"PolishAtTheLimit", QString(1022, QLatin1Char('x')) + QStringLiteral("ł"), ""},
        TextCase{"OneByteTooMany", QString(1020, QLatin1Char('x')) + QStringLiteral("łóź€"),
                 "Not saved: the description takes 1024 bytes; the game's message file takes at most 1023"},
        TextCase{"Opening", QStringLiteral("{"),
                 "Not saved: the description holds \"{\" or \"}\", which the game's message file uses to mark its "
                 "fields"},
        TextCase{"Closing", QStringLiteral("a}b"),
                 "Not saved: the description holds \"{\" or \"}\", which the game's message file uses to mark its "
                 "fields"},
        TextCase{"Cyrillic", QStringLiteral("ok Ж"),
                 "Not saved: the description holds \"Ж\", which the game's code page cannot store"},
        TextCase{"Emoji", QStringLiteral("a🙂"),
                 "Not saved: the description holds \"🙂\", which the game's code page cannot store"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ItemTextCheck, ReturnsTheTextInTheGamesCodePage) {
    // The literal is split before d because a hex escape swallows every hex digit after it, and
    // \xF3d would be one escape.
    EXPECT_EQ(CheckedItemText(QStringLiteral("Łódź €"), QStringLiteral("item name"), GameCodePage()), QByteArray("\xA3\xF3" "d\x9F \x80"));
}

} // namespace
