/*
 * Drives the whole program through a single text edit on a copy of the game files. The fixture
 * fills a folder and a configuration, then starts the program; the test keeps the original message
 * bytes, edits them in the editor window, and compares both the main window's lists and the saved
 * file with what it expects.
 */
#include "AuxWindowFixture.h"

#include "ui_Form_Main.h"
#include "windows/TForm_edit_msg.h"

#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// The real program on a copy of the real game folder: a caliber renamed in proto.msg.
class RealDataEditMsgTest : public AuxWindowTest {
protected:
    void SetUp() override {
        const QString source = QStringLiteral(QUILLON_REALDATA_DIR);
        if (!QDir(source).exists())
            GTEST_SKIP() << "no real game data at " << QUILLON_REALDATA_DIR;
        // Without the Subdirectories flag only the top-level files are copied, so loose files in
        // the source's subfolders stay out of the test.
        QDirIterator files(source, QDir::Files);
        while (files.hasNext()) {
            const QString file = files.next();
            ASSERT_TRUE(QFile::copy(file, f.GameFolder() + QLatin1Char('/') + QFileInfo(file).fileName()))
                << file.toStdString();
        }
        WriteWholeFile(f.ConfigPath(),
                       "[Main]\r\nFallout2_Directory=" + f.GameFolder().toUtf8() + "\r\nReadOnlyAttr=1\r\n");
        StartProgram();
    }
    // Runs after a skipped SetUp too, when no program was started.
    void TearDown() override { FreeClosedWindows(); }
};

TEST_F(RealDataEditMsgTest, ARenamedCaliberShowsInTheWeaponsListAndTheRestOfTheFileIsUntouched) {
    const QString protoMsg = GameText("proto.msg");
    // The game's own copy, in master.dat: the save writes it into data\ with the change alone.
    ASSERT_FALSE(QFile::exists(protoMsg));
    const GameFolder game = SessionGame();
    // A failed read becomes an empty array, which the check for "# " below then rejects.
    const QByteArray original =
        ReadGameFile(game, game.ArchivedTextFolder(), QStringLiteral("proto.msg"), f.ui).value_or(QByteArray());
    ASSERT_TRUE(original.contains("# ")); // the file's comment lines are part of what must survive
    QComboBox* calibers = m_main->Form().ComboBoxCaliberType;
    ASSERT_EQ(calibers->count(), 19);
    ASSERT_EQ(calibers->itemText(18), QStringLiteral("7.62mm"));

    Choose("Editprotomsg1");
    TForm_edit_msg* editor = EditMsgReference;
    ASSERT_NE(editor, nullptr);
    QPlainTextEdit* box = editor->RichEdit_msg();
    const QTextCursor found = box->document()->find(QStringLiteral("{318}{}{7.62mm}"));
    ASSERT_FALSE(found.isNull());
    QTextCursor name = found;
    // With the match ending at E, the anchor moves from E-1 to E-7, selecting the six characters
    // of "7.62mm"; typing then replaces them and leaves the braces.
    name.setPosition(found.selectionEnd() - 1); // inside the braces, after "7.62mm"
    name.setPosition(found.selectionEnd() - 7, QTextCursor::KeepAnchor);
    box->setTextCursor(name);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("7.62x51mm NATO"));
    editor->BitBtn1()->click();

    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    // The same count shows that the row was renamed in place, not added a second time.
    EXPECT_EQ(calibers->count(), 19);
    EXPECT_EQ(calibers->itemText(18), QStringLiteral("7.62x51mm NATO"));
    EXPECT_EQ(m_main->Form().ComboBoxAmmoType->itemText(18), QStringLiteral("7.62x51mm NATO"));
    QByteArray expected = original;
    // The replace below changes every match, so the expected bytes are right only if there is
    // exactly one.
    ASSERT_EQ(expected.count("{318}{}{7.62mm}"), 1);
    expected.replace("{318}{}{7.62mm}", "{318}{}{7.62x51mm NATO}");
    EXPECT_EQ(ReadWholeFile(protoMsg), expected);
    EXPECT_TRUE(m_main->isEnabled());
}

} // namespace
