#include "app/ItemWindowFixture.h"
#include "formats/TextCodec.h"
#include "platform/IniProfile.h"
#include "session/ProgramState.h"

namespace {

// Item 4's name starts with byte C0: "Ŕ" in code page 1250, "А" in 1251, "À" in 1252.
class CodePageTest : public ItemWindowTest {
protected:
    CodePageTest() {
        const QString msg = f.GameFolder() + QStringLiteral("/data/text/english/game/pro_item.msg");
        QByteArray text = ReadWholeFile(msg);
        text.replace("{400}{}{Rusty Cleaver}", "{400}{}{\xC0xe}");
        WriteWholeFile(msg, text);
    }
    ~CodePageTest() override { TextCodePage = DefaultGameCodePage; }
};

TEST_F(CodePageTest, TheChosenCodePageDecodesTheTextsKeepsTheBytesAndIsRemembered) {
    Start();
    EXPECT_TRUE(Rows().contains(QStringLiteral("00000004.pro|Ŕxe")));
    EXPECT_TRUE(Window().findChild<QAction*>(QStringLiteral("CodePage1250"))->isChecked());
    const struct {
        const char* action;
        QString shown;
        const char* stored;
    } pages[] = {
        {"CodePage1251", QStringLiteral("Аxe"), "1251"},
        {"CodePage1252", QStringLiteral("Àxe"), "1252"},
    };
    for (const auto& page : pages) {
        Choose(page.action);
        EXPECT_TRUE(Rows().contains(QStringLiteral("00000004.pro|") + page.shown)) << page.action;
        EXPECT_TRUE(Window().findChild<QAction*>(QLatin1String(page.action))->isChecked());
        EXPECT_EQ(IniProfile::ReadString(f.ConfigPath(), "Main", "CodePage", ""), QByteArray(page.stored));
    }
    // A name typed in Cyrillic is stored in 1251; the one nobody edited keeps its byte.
    Choose("CodePage1251");
    SelectFile(QStringLiteral("00000011.pro"));
    Form().Edit_item_name->setText(QStringLiteral("Пистолет"));
    Window().BitBtnSaveClick();
    EXPECT_EQ(ReadMessageText(ItemTextCache(), 1100), QByteArray("\xCF\xE8\xF1\xF2\xEE\xEB\xE5\xF2"));
    EXPECT_EQ(ReadMessageText(ItemTextCache(), 400), QByteArray("\xC0xe"));
    ASSERT_TRUE(Window().close());
    m_window.reset();
    TextCodePage = DefaultGameCodePage; // as a new process starts
    Start(); // the next start takes the code page from quillon.ini
    EXPECT_TRUE(Rows().contains(QStringLiteral("00000004.pro|Аxe")));
}

} // namespace
