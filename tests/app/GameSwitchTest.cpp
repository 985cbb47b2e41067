// File > "Open game folder..." and "Recent game folders": another game in the same window, the
// game left closed as a close closes it, each game writing into the layer chosen for it.
#include "app/ItemWindowFixture.h"
#include "game/MainSettings.h"
#include "platform/IniProfile.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QLabel>
#include <QMenu>

namespace {

class GameSwitchTest : public ItemWindowTest {
protected:
    void SetUp() override {
        // The first game writes into data\, the second (all in its archives) into its folder mod.
        WriteSampleGame(m_second, {.items = 3});
        QDir().mkpath(m_second + QStringLiteral("/mods/modB"));
        WriteWholeFile(m_second + QStringLiteral("/mods/mods_order.txt"), "modB\r\n");
        RememberWriteInto(f.ConfigPath(), m_second, QStringLiteral("modB"));
        Start();
        ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    }
    QString WritingInto() { return Window().findChild<QLabel*>(QStringLiteral("LabelWriteInto"))->text(); }
    QAction* RecentEntry(int entry) {
        QMenu* recent = Form().RecentGames1;
        emit recent->aboutToShow();
        return recent->findChild<QAction*>(QStringLiteral("RecentGame%1").arg(entry));
    }

    TempFolder m_folders;
    const QString m_second = m_folders.File(QStringLiteral("second"));
};

TEST_F(GameSwitchTest, SwitchingToAnotherGameAndBackKeepsEachOnesWriteInto) {
    EXPECT_EQ(WritingInto(), QStringLiteral("Writing into: data"));
    EXPECT_EQ(Form().ListViewFiles->topLevelItemCount(), 14);
    // A name saved in the first game: written back into its layer as the game is left.
    SelectFile(QStringLiteral("00000002.pro"));
    Form().Edit_item_name->setText(QStringLiteral("Crate of the first game"));
    Window().BitBtnSaveClick();
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();

    f.ui.folderAnswers = {m_second};
    Choose("OpenGameFolder1");
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(GameDirectory, m_second);
    EXPECT_EQ(Form().ListViewFiles->topLevelItemCount(), 3);
    EXPECT_EQ(WritingInto(), QStringLiteral("Writing into: mods\\modB"));
    EXPECT_TRUE(ReadWholeFile(f.GameFolder() + QStringLiteral("/data/text/english/game/pro_item.msg"))
                    .contains("}{}{Crate of the first game}\r\n"));
    EXPECT_EQ(MainSetting(f.ConfigPath(), GameDirectoryKey, ""), m_second); // the next start opens it
    EXPECT_EQ(RecentGameFolders(f.ConfigPath()), (QStringList{m_second, f.GameFolder()}));

    EXPECT_EQ(RecentEntry(2), nullptr); // the game on view is not offered
    QAction* first = RecentEntry(1); // the menu is filled anew each time it opens
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), QDir::toNativeSeparators(f.GameFolder()));
    first->trigger();
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(GameDirectory, f.GameFolder());
    EXPECT_EQ(Form().ListViewFiles->topLevelItemCount(), 14);
    EXPECT_EQ(WritingInto(), QStringLiteral("Writing into: data"));
    SelectFile(QStringLiteral("00000002.pro"));
    EXPECT_EQ(Form().Edit_item_name->text(), QStringLiteral("Crate of the first game"));
}

// A folder that is no game: the start-up's message, and the game on view stays.
TEST_F(GameSwitchTest, AFolderWithoutTheGameIsRefusedWithTheStartUpsMessage) {
    const QString empty = m_folders.File(QStringLiteral("empty"));
    QDir().mkpath(empty);
    f.ui.folderAnswers = {empty};
    Choose("OpenGameFolder1");
    EXPECT_EQ(f.ui.messages, QStringList{QStringLiteral("Brakuje pliku Fallout2.exe")});
    EXPECT_EQ(GameDirectory, f.GameFolder());
    EXPECT_EQ(Form().ListViewFiles->topLevelItemCount(), 14);
    EXPECT_EQ(MainSetting(f.ConfigPath(), GameDirectoryKey, ""), f.GameFolder());
    EXPECT_TRUE(Window().View().item.IsOnView());
}

} // namespace
