// The translation a locale chooses: its language's, English for a language Quillon has none of,
// none for the C locale; the source texts stay what they are.
#include "platform/Messages.h"
#include "platform/Translation.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// One row of the parameterised test. The two texts are what Msg::Text must give once the locale is
// installed, not the messages' own sources, despite the field names.
struct LocaleCase {
    const char* name;
    QLocale locale;
    bool installed;
    const char* polishSource;  // Msg::MissingFallout2Exe
    const char* englishSource; // Msg::UndoEntry
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LocaleCase; a failure then shows the row's name.
void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

class TranslationTest : public ::testing::TestWithParam<LocaleCase> {
protected:
    // An installed translation outlasts the test that installed it, so the C locale is put back
    // for whichever test runs next.
    void TearDown() override { InstallTranslation(QLocale::c()); }
};

TEST_P(TranslationTest, TheLocaleChoosesTheTexts) {
    const LocaleCase& c = GetParam();
    EXPECT_EQ(InstallTranslation(c.locale), c.installed);
    EXPECT_EQ(Msg::Text(Msg::MissingFallout2Exe), QString::fromUtf8(c.polishSource));
    EXPECT_EQ(Msg::Text(Msg::UndoEntry), QString::fromUtf8(c.englishSource));
    // Looked up by source text instead of by message, the answer must be the same.
    EXPECT_EQ(Msg::Translated(QStringLiteral("Brakuje pliku Fallout2.exe")), QString::fromUtf8(c.polishSource));
    // The source stays Polish even in the rows where Text gives English.
    EXPECT_EQ(Msg::Source(Msg::MissingFallout2Exe), QStringLiteral("Brakuje pliku Fallout2.exe"));
}

// One message has a Polish source and the other an English one, so each translation shows in just
// one of them: English changes the first, Polish the second. The names become part of the test
// names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Locales, TranslationTest,
    ::testing::Values(LocaleCase{"C", QLocale::c(), false, "Brakuje pliku Fallout2.exe", "Undo"},
                      LocaleCase{"AmericanEnglish", QLocale(QLocale::English, QLocale::UnitedStates), true,
                                 "Missing file Fallout2.exe", "Undo"},
                      LocaleCase{"BritishEnglish", QLocale(QLocale::English, QLocale::UnitedKingdom), true,
                                 "Missing file Fallout2.exe", "Undo"},
                      LocaleCase{"Polish", QLocale(QLocale::Polish, QLocale::Poland), true,
                                 "Brakuje pliku Fallout2.exe", "Cofnij"},
                      LocaleCase{"GermanReadsEnglish", QLocale(QLocale::German, QLocale::Germany), true,
                                 "Missing file Fallout2.exe", "Undo"}),
    [](const auto& info) { return std::string(info.param.name); });

// One translation at a time: the one installed before goes, and the C locale takes the last away.
TEST(TranslationSwitchTest, AnotherLocaleReplacesTheTranslationAndCRemovesIt) {
    ASSERT_TRUE(InstallTranslation(QLocale(QLocale::Polish, QLocale::Poland)));
    ASSERT_EQ(Msg::Text(Msg::UndoEntry), QStringLiteral("Cofnij"));
    ASSERT_TRUE(InstallTranslation(QLocale(QLocale::English, QLocale::UnitedStates)));
    EXPECT_EQ(Msg::Text(Msg::UndoEntry), QStringLiteral("Undo"));
    EXPECT_EQ(Msg::Text(Msg::MissingFallout2Exe), QStringLiteral("Missing file Fallout2.exe"));
    EXPECT_FALSE(InstallTranslation(QLocale::c()));
    // English was installed last, so reading Polish here means the source text is back.
    EXPECT_EQ(Msg::Text(Msg::MissingFallout2Exe), QStringLiteral("Brakuje pliku Fallout2.exe"));
}

} // namespace
