/*
 * Drives the proto.msg editor from the main window's menu and checks what each way of leaving it
 * does to the file on disk, to the lists filled from it and to the main window's enabled state.
 * SetUp keeps the loose file's bytes in m_original, and expected files are built from them by byte
 * replacement. Edits go in as key events through TypeOver and TypeText; messages and questions are
 * then read back from f.ui. A closed editor can outlive its closing until FreeClosedWindows runs,
 * which must come before a test expects EditMsgReference to be null.
 */
#include "AuxWindowFixture.h"

#include "platform/FileStamp.h"
#include "ui_Form_Main.h"
#include "windows/PlainTextFile.h"
#include "windows/TForm_edit_msg.h"

#include <QComboBox>
#include <QPointer>
#include <QFile>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// The sample game's proto.msg as a loose file of the user's.
class EditMsgWindowTest : public AuxWindowTest {
protected:
    void SetUp() override {
        f.WriteValidConfig();
        StartProgram();
        m_original = PutLooseText("proto.msg");
        // Many edits below search for this prefix. Without it, a replace on the expected bytes
        // would change nothing, so a fatal failure here keeps the test body from running at all.
        ASSERT_TRUE(m_original.contains("{300}{}{"));
    }
    // Runs while the fixture's members still exist, so an editor closed by the test's last step is
    // freed before the main window it belongs to.
    void TearDown() override { FreeClosedWindows(); }

    QString ProtoMsg() const { return GameText("proto.msg"); }
    // Returns with the editor still showing: it holds the main window off by disabling it, not by
    // running a loop of its own. The result is the shared EditMsgReference, so callers check it
    // for null.
    TForm_edit_msg* Open() {
        Choose("Editprotomsg1");
        return EditMsgReference;
    }
    // Selects the first occurrence of `text` in the editor and types `replacement` over it.
    static void TypeOver(TForm_edit_msg* editor, const QString& text, const QString& replacement) {
        QPlainTextEdit* box = editor->RichEdit_msg();
        const QTextCursor found = box->document()->find(text);
        // The search starts at the top and matches within one line only, so `text` must not span a
        // line end. A failed assertion leaves just this helper; the calling test goes on with the
        // text unedited.
        ASSERT_FALSE(found.isNull()) << text.toStdString();
        // The found cursor has the match selected, so the first key typed replaces it and the rest
        // follow it.
        box->setTextCursor(found);
        box->setFocus();
        TypeText(box, replacement);
    }
    // Types the text key by key, letters beyond ASCII included (QTest::keyClicks knows ASCII only).
    static void TypeText(QWidget* widget, const QString& text) {
        // The box inserts the event's text and not its key code, which is why Key_unknown serves
        // for every letter.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Takes a pointer to a member of the generated form, so one table of members can name lists
    // before a main window exists.
    QComboBox* List(QComboBox* Ui::TForm_Main::*list) const { return m_main->Form().*list; }
    QStringList Rows(QComboBox* Ui::TForm_Main::*list) const {
        QStringList rows;
        for (int i = 0; i < List(list)->count(); ++i)
            rows << List(list)->itemText(i);
        return rows;
    }
    // Empties every list that "OK" fills, so that a test sees which ones it refilled.
    void EmptyMessageLists() {
        for (auto list : MessageLists)
            List(list)->clear();
    }

    // The lists emptied before "OK". One added here also needs a row in the table of the
    // unchanged-OK test, or nothing checks that it is filled again.
    static constexpr QComboBox* Ui::TForm_Main::*MessageLists[] = {
        &Ui::TForm_Main::ComboBox_Perk,      &Ui::TForm_Main::ComboBox_Armor_Perk,
        &Ui::TForm_Main::ComboBox_WD_effect, &Ui::TForm_Main::ComboBoxFiringFrame,
        &Ui::TForm_Main::ComboBoxDmgType,    &Ui::TForm_Main::ComboBox_Material_Type,
        &Ui::TForm_Main::ComboBoxAmmoType,   &Ui::TForm_Main::ComboBoxCaliberType,
    };

    QByteArray m_original;
};

TEST_F(EditMsgWindowTest, OpensWithTheFileAsPlainTextAndTheMainWindowDisabled) {
    QPointer<TForm_edit_msg> editor = Open();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->objectName(), QStringLiteral("Form_edit_msg"));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("proto.msg - Quillon ") + QStringLiteral(QUILLON_VERSION_TEXT));
    EXPECT_FALSE(m_main->isEnabled());
    EXPECT_TRUE(editor->isEnabled());
    EXPECT_TRUE(f.ui.messages.isEmpty());

    QPlainTextEdit* box = editor->RichEdit_msg();
    EXPECT_EQ(box->objectName(), QStringLiteral("RichEdit_msg"));
    // The box gives line ends as a bare \n, so the file's \r\n is folded before comparing. Reading
    // the bytes as Latin-1 matches the editor's decoding only while the sample text keeps to
    // characters that both code pages place alike.
    EXPECT_EQ(box->toPlainText(),
              QString::fromLatin1(m_original).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_FALSE(box->isReadOnly());
    EXPECT_EQ(box->font().family(), QStringLiteral("Courier New"));
    // pixelSize() is -1 for a font set in points, so this also requires the size to be given in
    // pixels.
    EXPECT_EQ(box->font().pixelSize(), 13);
    EXPECT_TRUE(box->font().fixedPitch());
    EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    // A fixed dialog without border icons, its two panels and buttons.
    EXPECT_EQ(editor->size(), QSize(774, 509));
    EXPECT_EQ(editor->minimumSize(), editor->maximumSize());
    // The result is zero only when none of the four hints is set; any single one fails the check.
    EXPECT_FALSE(editor->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                                          Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(editor->findChild<QFrame*>(QStringLiteral("Panel1"))->size(), QSize(761, 409));
    EXPECT_EQ(editor->findChild<QFrame*>(QStringLiteral("Panel2"))->size(), QSize(761, 80));
    EXPECT_EQ(box->parentWidget()->objectName(), QStringLiteral("Panel1"));
    EXPECT_EQ(box->size(), QSize(761, 409));
    EXPECT_EQ(editor->BitBtn1()->text(), QStringLiteral("OK"));
    EXPECT_EQ(editor->BitBtn2()->text(), QStringLiteral("Cancel"));
    // Cancel on the left, OK on the right.
    EXPECT_LT(editor->BitBtn2()->x(), editor->BitBtn1()->x());
}

TEST_F(EditMsgWindowTest, OkWithoutAnyChangeWritesNothingAndRebuildsEveryList) {
    const QString itemTexts = SessionItemTexts();
    const QByteArray itemTextsBefore = ReadWholeFile(itemTexts);
    const FileStamp before = StampOf(ProtoMsg());
    // Emptied before the editor opens, so the row counts below can come only from the refill that
    // "OK" does, even though no text was changed.
    EmptyMessageLists();

    QPointer<TForm_edit_msg> editor = Open();
    ASSERT_NE(editor, nullptr);
    editor->BitBtn1()->click();

    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(StampOf(ProtoMsg()), before); // nothing changed: nothing written
    for (const char* cache : {"proto.ini", "perk.ini", "pro_misc.ini"})
        EXPECT_FALSE(QFile::exists(GameText(cache))) << cache; // the texts are read in memory
    EXPECT_EQ(ReadWholeFile(itemTexts), itemTextsBefore);

    // A null `first` means that only the row count is checked for that list.
    const struct {
        QComboBox* Ui::TForm_Main::*list;
        int rows;
        const char* first;
    } lists[] = {
        {&Ui::TForm_Main::ComboBox_Perk, 120, "Sample perk 0"},
        {&Ui::TForm_Main::ComboBox_Armor_Perk, 120, "Sample perk 0"},
        {&Ui::TForm_Main::ComboBox_WD_effect, 120, "Sample perk 0"},
        {&Ui::TForm_Main::ComboBoxFiringFrame, 51, "None"},
        {&Ui::TForm_Main::ComboBoxDmgType, 7, "normal_dam"},
        {&Ui::TForm_Main::ComboBox_Material_Type, 8, "Glass"},
        {&Ui::TForm_Main::ComboBoxAmmoType, 19, nullptr},
        {&Ui::TForm_Main::ComboBoxCaliberType, 19, nullptr},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(List(l.list)->objectName().toStdString());
        EXPECT_EQ(List(l.list)->count(), l.rows);
        if (l.first) {
            EXPECT_EQ(List(l.list)->itemText(0), QLatin1String(l.first));
        }
    }

    EXPECT_TRUE(!editor || !editor->isVisible()); // the refresh may already have freed it
    EXPECT_TRUE(m_main->isEnabled());
    // Whether or not the refresh has already freed the editor, after this call the shared pointer
    // must be null.
    FreeClosedWindows();
    EXPECT_EQ(EditMsgReference, nullptr);
}

TEST_F(EditMsgWindowTest, AnEditedCaliberNameReachesBothCaliberListsAndTheRestStaysByteForByte) {
    // Row 2 of the caliber list shows message 302, the row being added to 300, so the line to edit
    // can be built from the name on show.
    const QString oldName = List(&Ui::TForm_Main::ComboBoxCaliberType)->itemText(2);
    ASSERT_FALSE(oldName.isEmpty());
    QPointer<TForm_edit_msg> editor = Open();
    ASSERT_NE(editor, nullptr);
    const QString oldLine = QStringLiteral("{302}{}{") + oldName + QLatin1Char('}');
    TypeOver(editor, oldLine, QStringLiteral("{302}{}{Needle ąę}"));
    editor->BitBtn1()->click();

    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(f.ui.questions.isEmpty()); // a good file is saved without a question
    QByteArray expected = m_original;
    // In the game's code page ą and ę are the single bytes B9 and EA. The closing brace is no hex
    // digit, so it ends the \xea escape.
    expected.replace(oldLine.toLatin1(), "{302}{}{Needle \xb9\xea}");
    EXPECT_EQ(ReadWholeFile(ProtoMsg()), expected);
    EXPECT_EQ(List(&Ui::TForm_Main::ComboBoxCaliberType)->itemText(2), QString::fromUtf8("Needle ąę"));
    EXPECT_EQ(List(&Ui::TForm_Main::ComboBoxAmmoType)->itemText(2), QString::fromUtf8("Needle ąę"));
}

TEST_F(EditMsgWindowTest, RemovingMessage300EmptiesBothCaliberLists) {
    QPointer<TForm_edit_msg> editor = Open();
    ASSERT_NE(editor, nullptr);
    // The whole line with its line end, deleted by Backspace.
    QPlainTextEdit* box = editor->RichEdit_msg();
    QTextCursor line = box->document()->find(QStringLiteral("{300}{}{"));
    ASSERT_FALSE(line.isNull());
    line.movePosition(QTextCursor::StartOfBlock);
    // Moving to the next block with the anchor kept selects the line and its line end together, so
    // no blank line is left behind. It needs another line after this one.
    line.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    box->setTextCursor(line);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Backspace);
    editor->BitBtn1()->click();

    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(ReadWholeFile(ProtoMsg()).contains("{300}"));
    // Message 302 and its neighbours were not deleted, yet no row is left: a missing 300 empties
    // the lists and does not merely leave a gap at the top.
    EXPECT_EQ(Rows(&Ui::TForm_Main::ComboBoxCaliberType), QStringList());
    EXPECT_EQ(Rows(&Ui::TForm_Main::ComboBoxAmmoType), QStringList());
    // The damage types do not hang on message 300, so the same refresh keeps all their rows.
    EXPECT_EQ(List(&Ui::TForm_Main::ComboBoxDmgType)->count(), 7);
}

TEST_F(EditMsgWindowTest, CancelEscAndAWindowCloseDiscardTheEdits) {
    enum class Way { Cancel, Esc, EscOnTheOkButton, CloseRequest };
    for (const Way way : {Way::Cancel, Way::Esc, Way::EscOnTheOkButton, Way::CloseRequest}) {
        SCOPED_TRACE(int(way));
        const FileStamp file = StampOf(ProtoMsg());
        const QStringList calibers = Rows(&Ui::TForm_Main::ComboBoxCaliberType);

        QPointer<TForm_edit_msg> editor = Open();
        ASSERT_NE(editor, nullptr);
        // Had the edit been kept, the first caliber would begin with "Changed ", which the
        // comparison of the rows below would catch.
        TypeOver(editor, QStringLiteral("{300}{}{"), QStringLiteral("{300}{}{Changed "));
        switch (way) {
        case Way::Cancel:
            editor->BitBtn2()->click();
            break;
        case Way::Esc:
            QTest::keyClick(editor->RichEdit_msg(), Qt::Key_Escape);
            break;
        case Way::EscOnTheOkButton:
            QTest::keyClick(editor->BitBtn1(), Qt::Key_Escape);
            // With the focus on OK, Esc must still discard and not count as a press of the button.
            break;
        case Way::CloseRequest:
            // The window has no close button, but a close request can still reach it from the
            // window system, and it must act as Cancel does.
            editor->close();
            break;
        }

        // The editor is read after it closed, so these four ways must leave it alive until
        // FreeClosedWindows; the "OK" path may free it sooner.
        EXPECT_FALSE(editor->isVisible());
        EXPECT_TRUE(m_main->isEnabled());
        EXPECT_EQ(StampOf(ProtoMsg()), file);
        EXPECT_EQ(Rows(&Ui::TForm_Main::ComboBoxCaliberType), calibers);
        // Freed within the loop, so that the next pass starts from a null reference and a new
        // window.
        FreeClosedWindows();
        EXPECT_EQ(EditMsgReference, nullptr);
    }
    EXPECT_TRUE(f.ui.messages.isEmpty());
}

TEST_F(EditMsgWindowTest, EveryOpeningShowsTheTextOnDisk) {
    QPointer<TForm_edit_msg> editor = Open();
    TypeOver(editor, QStringLiteral("{300}{}{"), QStringLiteral("discarded "));
    editor->BitBtn2()->click();
    FreeClosedWindows();
    // Written after the first editor is gone, so the text can reach the second one only by a fresh
    // read of the file.
    WriteWholeFile(ProtoMsg(), m_original + "{999}{}{Written meanwhile}\r\n");

    editor = Open();
    ASSERT_NE(editor, nullptr);
    const QString text = editor->RichEdit_msg()->toPlainText();
    EXPECT_FALSE(text.contains(QStringLiteral("discarded")));
    // The line end that closes the file leaves an empty last block in the box, hence the \n at the
    // end.
    EXPECT_TRUE(text.endsWith(QStringLiteral("{999}{}{Written meanwhile}\n")));
    editor->BitBtn2()->click();
}

TEST_F(EditMsgWindowTest, WithoutALooseFileTheGamesCopyIsEditedAndOnlyAChangeIsWrittenIntoData) {
    ASSERT_TRUE(QFile::remove(ProtoMsg()));
    QPointer<TForm_edit_msg> editor = Open();
    ASSERT_NE(editor, nullptr);
    // The text turned back into bytes equals the archive's copy exactly, \r\n included, so loading
    // and saving lose nothing.
    EXPECT_EQ(PlainTextFile::ToBytes(editor->RichEdit_msg()->toPlainText(), GameCodePage()), m_original);
    editor->BitBtn1()->click(); // unchanged: the archive's copy serves, and no copy of it is made
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(QFile::exists(ProtoMsg()));
    FreeClosedWindows();

    editor = Open();
    ASSERT_NE(editor, nullptr);
    TypeOver(editor, QStringLiteral("{300}{}{"), QStringLiteral("{300}{}{Saved "));
    editor->BitBtn1()->click();
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    QByteArray expected = m_original;
    expected.replace("{300}{}{", "{300}{}{Saved ");
    // The new loose file holds the whole text, not just the changed line.
    EXPECT_EQ(ReadWholeFile(ProtoMsg()), expected);
}

TEST_F(EditMsgWindowTest, AFileThatCannotBeReadIsNeverReplacedByTheEmptyText) {
    // The game's copy is gone between the start and the window's creation.
    ASSERT_TRUE(QFile::remove(ProtoMsg()));
    // Both sources have to go: with the loose file alone removed, the copy in master.dat would be
    // loaded instead.
    ASSERT_TRUE(QFile::rename(f.GameFolder() + QStringLiteral("/master.dat"), f.GameFolder() + QStringLiteral("/aside.dat")));
    auto* editor = new TForm_edit_msg(*m_main, f.ui);
    // The menu command is bypassed here, so the test sets the shared reference itself before
    // showing the window.
    EditMsgReference = editor;
    editor->ShowLockingMainWindow();
    EXPECT_EQ(f.ui.messages.size(), 1);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->RichEdit_msg()->toPlainText().isEmpty());

    editor->BitBtn1()->click();
    // The editor remembers that loading failed. Judged by its text alone, the empty box would be
    // saved as an empty proto.msg.
    EXPECT_EQ(f.ui.messages.last(), QStringLiteral("proto.msg was not loaded into this window, so it is not saved: "
                                                   "press Cancel and open the editor again"));
    EXPECT_FALSE(QFile::exists(ProtoMsg()));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(m_main->isEnabled());

    editor->BitBtn2()->click();
    EXPECT_TRUE(m_main->isEnabled());
}

TEST_F(EditMsgWindowTest, AFailedSaveShowsTheErrorAndKeepsTheWindowOpen) {
    QPointer<TForm_edit_msg> editor = Open();
    ASSERT_NE(editor, nullptr);
    const QStringList calibers = Rows(&Ui::TForm_Main::ComboBoxCaliberType);
    // A folder where the file should be: the write must fail.
    ASSERT_TRUE(QFile::remove(ProtoMsg()));
    ASSERT_TRUE(QDir().mkpath(ProtoMsg() + QStringLiteral("/inside")));
    // Listed after the folder is made and with hidden entries included, so a leftover temporary
    // file shows up even if its name starts with a dot.
    const QStringList files = QDir(GameText("")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    TypeOver(editor, QStringLiteral("{300}{}{"), QStringLiteral("{300}{}{Saved "));
    editor->BitBtn1()->click();

    EXPECT_EQ(f.ui.messages, QStringList{QStringLiteral("Unable to write to ") + ProtoMsg() + QStringLiteral(": Is a directory")});
    EXPECT_TRUE(QDir(ProtoMsg() + QStringLiteral("/inside")).exists());
    // No temporary file left behind.
    EXPECT_EQ(QDir(GameText("")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), files);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(m_main->isEnabled());
    // The lists are refilled only after a successful save, so a failed one leaves the old rows.
    EXPECT_EQ(Rows(&Ui::TForm_Main::ComboBoxCaliberType), calibers);

    editor->BitBtn2()->click();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(m_main->isEnabled());
}

TEST_F(EditMsgWindowTest, ACharacterTheCodePageCannotStoreIsRefusedAndNothingIsWritten) {
    const FileStamp file = StampOf(ProtoMsg());
    QPointer<TForm_edit_msg> editor = Open();
    ASSERT_NE(editor, nullptr);
    TypeOver(editor, QStringLiteral("{100}{}{"), QString::fromUtf8("{100}{}{日本 "));
    editor->BitBtn1()->click();

    // Two characters cannot be stored, but the message names just the first. Lines count from 1,
    // and message 100 stands on the second.
    EXPECT_EQ(f.ui.messages, QStringList{QString::fromUtf8(
                                 "Not saved: line 2 holds \"日\", which the game's code page cannot store")});
    EXPECT_EQ(StampOf(ProtoMsg()), file);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(m_main->isEnabled());
    editor->BitBtn2()->click();
}

// It is the user's file: a line the game could not load is pointed out, and saved only on "Yes".
TEST_F(EditMsgWindowTest, ALineTheGameCannotLoadIsNamedBeforeSavingAndSavedOnlyOnYes) {
    const FileStamp file = StampOf(ProtoMsg());
    QPointer<TForm_edit_msg> editor = Open();
    ASSERT_NE(editor, nullptr);
    const int line = m_original.left(m_original.indexOf("{300}{}{")).count('\n') + 1;
    // The zeros are replaced by capital letters O, which look alike but make the number
    // unreadable.
    TypeOver(editor, QStringLiteral("{300}{}{"), QStringLiteral("{3OO}{}{"));
    const QString question =
        QStringLiteral("The game could not load proto.msg as it stands:\n\nLine %1: the number \"3OO\" is not a number"
                       "\n\nSave anyway?")
            .arg(line);

    f.ui.confirmAnswers = {false};
    editor->BitBtn1()->click();
    EXPECT_EQ(f.ui.questions, QStringList{question});
    EXPECT_EQ(StampOf(ProtoMsg()), file);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(m_main->isEnabled());

    f.ui.confirmAnswers = {true};
    editor->BitBtn1()->click();
    // The earlier "No" is not remembered: the second click checks the text again and asks the same
    // question.
    EXPECT_EQ(f.ui.questions, (QStringList{question, question}));
    QByteArray expected = m_original;
    expected.replace("{300}{}{", "{3OO}{}{");
    EXPECT_EQ(ReadWholeFile(ProtoMsg()), expected);
    EXPECT_TRUE(editor.isNull() || !editor->isVisible());
    EXPECT_TRUE(m_main->isEnabled());
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(EditMsgWindowTest, ManyBadLinesAreSummedUpAfterTheFirstTen) {
    QPointer<TForm_edit_msg> editor = Open();
    ASSERT_NE(editor, nullptr);
    QPlainTextEdit* box = editor->RichEdit_msg();
    box->moveCursor(QTextCursor::End);
    box->setFocus();
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(box, Qt::Key_Return);
        // Adds {90} to {99}, then {910} and {911}, each without its closing brace: twelve bad
        // lines, of which ten are named and 12 - 10 = 2 are summed up.
        TypeText(box, QStringLiteral("{9%1}{}{open").arg(i));
    }
    editor->BitBtn1()->click(); // no answer scripted: "No"

    ASSERT_EQ(f.ui.questions.size(), 1);
    EXPECT_EQ(f.ui.questions[0].count(QStringLiteral(": a brace out of place")), 10);
    EXPECT_TRUE(f.ui.questions[0].contains(QStringLiteral("... and 2 more lines")));
    EXPECT_EQ(ReadWholeFile(ProtoMsg()), m_original);
    editor->BitBtn2()->click();
}

TEST_F(EditMsgWindowTest, ClosingTheMainWindowsObjectFreesTheEditorWithIt) {
    QPointer<TForm_edit_msg> editor = Open();
    ASSERT_NE(editor, nullptr);
    // The main window goes while the editor is still open, so the editor must be freed along with
    // it and must clear the shared reference, or that would dangle.
    m_main.reset();
    EXPECT_EQ(EditMsgReference, nullptr);
}

} // namespace
