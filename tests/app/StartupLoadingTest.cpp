/*
 * Starts the main form on a sample game and checks both ends of a session: the lists filled from
 * the game's files at the start, and the edited item texts written back at the end. While the
 * program runs, the texts live in a session cache, the file SessionItemTexts() names. Closing the
 * form, or a fatal error, writes them into pro_item.msg and then removes the cache. If the
 * write-back fails on closing, the window and the cache both stay, so that closing can be tried
 * again.
 */
#include "editor/TForm_Main.h"
#include "game/MessageCache.h"
#include "game/unpack.h"
#include "platform/ErrorGuard.h"
#include "platform/Errors.h"
#include "session/AppContext.h"
#include "session/ProgramState.h"
#include "support/ProgramFixture.h"
#include "support/SampleGame.h"
#include "ui_Form_Main.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Keeps empty rows, so comparing the result with an expected list also finds a row that was
// skipped or shifted.
QStringList Rows(const QComboBox* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->itemText(i);
    return rows;
}

class StartupLoadingTest : public ::testing::Test {
protected:
    // The configuration and the game files must be on disk before Start(), which reads them while
    // it builds the form.
    void SetUp() override {
        f.WriteValidConfig();
        WriteSampleGame(f.GameFolder(), {.items = 14, .looseFiles = true});
    }
    QString Text(const char* name) const { return f.GameFolder() + QStringLiteral("/data/text/english/game/") + QLatin1String(name); }
    // The form works on the context held by the fixture, so call this once in a test: a second
    // call would destroy the context under the first form.
    std::unique_ptr<TForm_Main> Start() {
        m_context = std::make_unique<AppContext>(f.ProgramFolder(), f.GuardName(), f.ui);
        return std::make_unique<TForm_Main>(*m_context);
    }

    // Declared before the context, and so destroyed after it, because the context is given f.ui.
    ProgramFixture f;
    std::unique_ptr<AppContext> m_context;
};

TEST_F(StartupLoadingTest, FillsEveryListFromTheGameFilesWithoutSkippingARow) {
    // Rows stand for numbers in the prototypes, so a gap in a file must leave an empty row, or
    // every later row would mean the wrong value.
    const QByteArray longScript(70, 'x');
    // Tries a name longer than the 64 characters a row shows, an empty line, and a last line
    // without a line end.
    WriteWholeFile(f.GameFolder() + QStringLiteral("/data/scripts/scripts.lst"), longScript + "\r\n\r\nshort.int");
    QByteArray perks = "# perks\r\n{101}{}{\xA3\xF3" "d\x9F}\r\n"; // "Łódź" in code page 1250
    // Message n belongs in row n - 101, which puts 199 in row 98. Rows 99 to 118 have no message,
    // and "None" follows in row 119.
    for (int n = 102; n < 200; ++n)
        perks += "{" + QByteArray::number(n) + "}{}{Perk " + QByteArray::number(n) + "}\r\n";
    WriteWholeFile(Text("perk.msg"), perks);
    QByteArray proto = "{100}{}{Glass}\r\n{250}{}{normal}\r\n";
    for (int n = 300; n <= 318; ++n)
        proto += "{" + QByteArray::number(n) + "}{}{Cal " + QByteArray::number(n) + "}\r\n";
    // The calibers are messages 300 to 318, rows 0 to 18. Number 320 lies beyond them and must not
    // add a row.
    proto += "{320}{}{After the gap}\r\n";
    WriteWholeFile(Text("proto.msg"), proto);

    auto form = Start();
    Ui::TForm_Main& ui = form->Form();
    EXPECT_TRUE(f.ui.messages.isEmpty());

    const QStringList scripts = Rows(ui.ComboBox_Scripts);
    EXPECT_EQ(scripts, QStringList({"Script not assigned", QString(64, QLatin1Char('x')), "", "short.int"}));

    for (const QComboBox* list : {ui.ComboBox_Perk, ui.ComboBox_Armor_Perk, ui.ComboBox_WD_effect}) {
        const QStringList rows = Rows(list);
        ASSERT_EQ(rows.size(), 120) << list->objectName().toStdString();
        EXPECT_EQ(rows[0], QStringLiteral("Łódź"));
        EXPECT_EQ(rows[98], QStringLiteral("Perk 199"));
        EXPECT_EQ(rows[99], QString()); // 200-219 missing: empty rows in their places
        EXPECT_EQ(rows[119], QStringLiteral("None"));
    }
    EXPECT_EQ(ui.ComboBoxFiringFrame->count(), 51);
    EXPECT_EQ(ui.ComboBoxFiringFrame->itemText(1), QStringLiteral("Projectile 1"));
    EXPECT_EQ(Rows(ui.ComboBoxDmgType), QStringList({"normal", "", "", "", "", "", ""}));
    EXPECT_EQ(Rows(ui.ComboBox_Material_Type), QStringList({"Glass", "", "", "", "", "", "", ""}));
    for (const QComboBox* list : {ui.ComboBoxAmmoType, ui.ComboBoxCaliberType}) {
        EXPECT_EQ(list->count(), 19);
        EXPECT_EQ(list->itemText(18), QStringLiteral("Cal 318"));
    }
    EXPECT_EQ(ui.ComboBoxInventoryFrame->count(), 24);
    EXPECT_EQ(ui.ComboBoxGroundFrame->itemText(3), QStringLiteral("ground03.frm"));
    EXPECT_EQ(ui.ComboBoxDefaultAmmo->count(), 26);
    EXPECT_EQ(ui.ComboBoxDefaultAmmo->itemText(25), QStringLiteral("None"));
    EXPECT_EQ(ItemCount, 14);
    EXPECT_FALSE(ui.BitBtnSave->isEnabled());
    EXPECT_FALSE(ui.Save1->isEnabled());
    EXPECT_TRUE(QFile::exists(SessionItemTexts()));
}

// Puts an edited name straight into the cache, makes the first close fail, then clears the
// obstacle and closes again.
TEST_F(StartupLoadingTest, AWriteBackThatFailsKeepsTheWindowOpenAndTheCacheForAnotherTry) {
    auto form = Start();
    ASSERT_TRUE(f.ui.messages.isEmpty());
    WriteMessageText(SessionItemTexts(), 100, "Edited name");
    const QByteArray original = ReadWholeFile(Text("pro_item.msg"));
    // A folder where pro_item.msg should be: the write-back cannot replace it.
    ASSERT_TRUE(QFile::rename(Text("pro_item.msg"), Text("pro_item.msg.kept")));
    ASSERT_TRUE(QDir().mkpath(Text("pro_item.msg")));

    form->close();
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(f.ui.messages.size(), 1);
    EXPECT_TRUE(f.ui.messages[0].contains(QStringLiteral("/pro_item.msg"))) << f.ui.messages[0].toStdString();
    EXPECT_TRUE(QFile::exists(SessionItemTexts()));

    // rmdir() removes only an empty folder, so this also shows that the failed attempt left
    // nothing inside.
    ASSERT_TRUE(QDir().rmdir(Text("pro_item.msg")));
    ASSERT_TRUE(QFile::rename(Text("pro_item.msg.kept"), Text("pro_item.msg")));
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(QFile::exists(SessionItemTexts()));
    QByteArray expected = original;
    // Only this one name may differ; the rest of the file must come back byte for byte.
    expected.replace("{100}{}{Patchwork Vest}", "{100}{}{Edited name}");
    EXPECT_EQ(ReadWholeFile(Text("pro_item.msg")), expected);
}

TEST_F(StartupLoadingTest, AnArchiveMissWhileInUseWritesTheSavedItemTextsBackFirst) {
    auto form = Start();
    WriteMessageText(SessionItemTexts(), 101, "Saved description");
    // RunGuarded() catches the error and ends the program through f.ui, which here merely counts
    // the end, so the test can go on and look at the files.
    RunGuarded(f.ui, [] { throw FatalError(QStringLiteral("Nie mogę wypakowac pliku \"art\\inven\\x.frm\" z master.dat")); });
    // Clears the hook that runs before a fatal end, so that it cannot be called once this test's
    // form is gone.
    SetBeforeFatalEnd({});
    EXPECT_EQ(f.ui.processEnds, 1);
    EXPECT_TRUE(ReadWholeFile(Text("pro_item.msg")).contains("{101}{}{Saved description}\r\n"));
    EXPECT_FALSE(QFile::exists(SessionItemTexts()));
}

} // namespace
