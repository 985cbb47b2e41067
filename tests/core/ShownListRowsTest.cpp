// The lists' rows under a translation: the program's own rows are shown in the user's language
// and taken in it, the game's rows as they are; what a file names a row by never changes.
#include "formats/ProtoLayout.h"
#include "game/BuiltInLists.h"
#include "game/GameLists.h"
#include "items/ItemFields.h"
#include "platform/Translation.h"
#include "support/ProtoBuilder.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using namespace ProtoLayout;

constexpr char Sounds[] = "ComboBox_FireSoundID";
constexpr char Perks[] = "ComboBox_Perk";
const QString BozarSource =
    QString::fromUtf8("76   L   Bozar, minigany, lekka broń wpsarcia, podwójne działka obrotowe");
const QString BozarEnglish = QStringLiteral("76   L   Bozar, miniguns, light support weapon, twin rotary cannons");

const QLocale English(QLocale::English, QLocale::UnitedStates);
const QLocale Polish(QLocale::Polish, QLocale::Poland);

// The built-in lists, then the perks and scripts of a game whose own texts hold "None" and
// "Brak" (a Polish game's word for it) as perks 0 and 1.
ItemLists GameLists() {
    ItemLists lists = BuiltInItemLists(GameCodePage());
    const auto messages = [](const char* baseName) -> std::optional<MessageTexts> {
        if (qstrcmp(baseName, "perk") != 0)
            return std::nullopt;
        return MessageTexts::OfMessageFile("{101}{}{None}\r\n{102}{}{Brak}\r\n{103}{}{Awareness}\r\n");
    };
    const auto file = [](const QString& folder, const QString& name) -> std::optional<QByteArray> {
        if (folder == QLatin1String("scripts\\") && name == QLatin1String("scripts.lst"))
            return QByteArray("none.int\r\n");
        return std::nullopt;
    };
    const GameListSources sources{messages, file};
    LoadGameLists(lists, sources);
    return lists;
}

const ItemField& SoundChar() { return *FieldOfType(QStringLiteral("SoundChar"), int(ItemType::Weapon)); }

QByteArray WeaponSounding(char code) { return ProtoBuilder(ItemType::Weapon).Set(Weapon::SoundChar, code).Bytes(); }

class ShownListRowsTest : public ::testing::Test {
protected:
    void TearDown() override { InstallTranslation(QLocale::c()); }
};

TEST_F(ShownListRowsTest, OwnRowsAreShownInTheUsersLanguageAndTheGamesRowsAsTheyAre) {
    const ItemLists lists = GameLists();
    const struct {
        const char* name;
        QLocale locale;
        QString sound44;
        QString ownNone;    // the program's last perk row
        QString scriptNone; // the program's first script row
    } cases[] = {
        {"C", QLocale::c(), BozarSource, QStringLiteral("None"), QStringLiteral("Script not assigned")},
        {"English", English, BozarEnglish, QStringLiteral("None"), QStringLiteral("Script not assigned")},
        {"Polish", Polish, BozarSource, QStringLiteral("Brak"), QStringLiteral("Skrypt nieprzypisany")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InstallTranslation(c.locale);
        EXPECT_EQ(lists.ShownRows(Sounds)[44], c.sound44);
        EXPECT_EQ(lists.ShownRow(Sounds, 44), c.sound44);
        EXPECT_EQ(lists.ShownRows(Sounds)[2], QStringLiteral("34   don't use !"));
        const QStringList perks = lists.ShownRows(Perks);
        EXPECT_EQ(perks[0], QStringLiteral("None")); // the game's text, never translated
        EXPECT_EQ(perks[1], QStringLiteral("Brak"));
        EXPECT_EQ(perks.last(), c.ownNone);
        EXPECT_EQ(lists.ShownRows("ComboBox_Scripts"), (QStringList{c.scriptNone, QStringLiteral("none.int")}));
        // A worn picture's row is a file name.
        EXPECT_EQ(lists.ShownRow("ComboBox1", 1), QStringLiteral("hapowr,21,1"));
        // The rows themselves stay the source texts.
        EXPECT_EQ(lists.Rows(Sounds)[44], BozarSource);
        EXPECT_EQ(lists.TextNamingRow(Sounds, 44), BozarSource);
    }
}

TEST_F(ShownListRowsTest, ARowIsFoundByItsSourceTextAndByItsTranslation) {
    const ItemLists lists = GameLists();
    const struct {
        const char* name;
        QLocale locale;
        const char* list;
        QString text;
        int row;
    } cases[] = {
        {"SourceUntranslated", QLocale::c(), Sounds, BozarSource, 44},
        {"EnglishUntranslated", QLocale::c(), Sounds, BozarEnglish, -1},
        {"SourceUnderEnglish", English, Sounds, BozarSource, 44},
        {"EnglishUnderEnglish", English, Sounds, BozarEnglish, 44},
        {"EnglishAnyCaseAndBlanks", English, Sounds,
         QStringLiteral("  ") + BozarEnglish.toUpper() + QStringLiteral(" "), 44},
        {"EnglishUnderPolish", Polish, Sounds, BozarEnglish, -1},
        {"OwnTranslationUnderPolish", Polish, "ComboBox_Scripts", QStringLiteral("Skrypt nieprzypisany"), 0},
        // The game's own "Brak" comes first, before the program's "None" that reads the same.
        {"GameTextWinsOverATranslation", Polish, Perks, QStringLiteral("Brak"), 1},
        {"GameRowsAreNotTranslated", Polish, Perks, QStringLiteral("None"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InstallTranslation(c.locale);
        EXPECT_EQ(lists.RowNamed(c.list, c.text), c.row);
    }
}

// Export writes the source text whatever the language; a cell typed or imported in English
// stores the very byte its source text does, and the cell a widget shows is English.
TEST_F(ShownListRowsTest, ACellIsWrittenAsItsSourceTextAndTakenInEitherLanguage) {
    const ItemLists lists = GameLists();
    ASSERT_TRUE(InstallTranslation(English));
    const QByteArray bozar = WeaponSounding('L');
    const CellValue cell = ColumnValue(SoundChar(), bozar, lists);
    EXPECT_EQ(cell.text, BozarSource);
    EXPECT_FALSE(cell.isNumber);
    EXPECT_EQ(ShownColumnText(SoundChar(), bozar, lists), BozarEnglish);
    EXPECT_EQ(ShownColumnText(SoundChar(), WeaponSounding(char(200)), lists), QStringLiteral("200"));

    const QByteArray other = WeaponSounding('A');
    for (const QString& text : {BozarSource, BozarEnglish, BozarEnglish.toLower(), QStringLiteral("76")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(WithColumnValue(SoundChar(), other, text, lists).toHex(' '), bozar.toHex(' '));
        // Naming the row the bytes hold changes nothing.
        EXPECT_EQ(WithColumnValue(SoundChar(), bozar, text, lists), bozar);
    }
}

} // namespace
