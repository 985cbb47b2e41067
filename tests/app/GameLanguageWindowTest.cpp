/*
 * Checks that the item window follows the language set in fallout2.cfg: names are listed from
 * text\german, and an edited name ends up there too.
 */
#include "app/ItemWindowFixture.h"

namespace {

// A game whose fallout2.cfg says language=german and whose texts lie under text\german alone.
class GameLanguageWindowTest : public ItemWindowTest {
protected:
    // Works in the constructor, which runs before SetUp() and after the base class is built; the
    // rename needs the English texts to exist by then.
    GameLanguageWindowTest() {
        const QString text = f.GameFolder() + QStringLiteral("/data/text/");
        EXPECT_TRUE(QDir().rename(text + QStringLiteral("english"), text + QStringLiteral("german")));
        WriteWholeFile(f.GameFolder() + QStringLiteral("/fallout2.cfg"), "[system]\r\nlanguage=german\r\n");
    }
    QString German(const char* name) const { return f.GameFolder() + QStringLiteral("/data/text/german/game/") + name; }
};

TEST_F(GameLanguageWindowTest, StartsListsAndSavesNamesInTheLanguagesFolder) {
    Start();
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Rows().contains(QStringLiteral("00000004.pro|Rusty Cleaver")));
    SelectFile(QStringLiteral("00000004.pro"));
    Form().Edit_item_name->setText(QStringLiteral("Schartiges Hackmesser"));
    Window().BitBtnSaveClick();
    // Saving puts the name into the session's text cache; pro_item.msg is checked after the window
    // has closed.
    EXPECT_TRUE(ReadWholeFile(ItemTextCache()).contains("400=Schartiges Hackmesser\r\n"));
    ASSERT_TRUE(Window().close());
    EXPECT_TRUE(ReadWholeFile(German("pro_item.msg")).contains("{400}{}{Schartiges Hackmesser}"));
    EXPECT_FALSE(QFileInfo::exists(f.GameFolder() + QStringLiteral("/data/text/english")));
}

} // namespace
