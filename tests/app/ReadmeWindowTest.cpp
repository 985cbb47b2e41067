/*
 * Opens the read-me window from the main window's menu and checks what it shows, how it locks and
 * releases the main window, and what is said when the file is missing or unreadable. Each test
 * writes readme.txt into the current folder and chooses the menu entry; ReadmeReference then
 * points to the open window. Closing hides the window and enables the main one, but the object
 * lives on until FreeClosedWindows, after which the reference is null again.
 */
#include "AuxWindowFixture.h"

#include "windows/TForm_Readme.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The read-me is looked up in the current folder: each test runs in a folder of its own.
class ReadmeWindowTest : public AuxWindowTest {
protected:
    // The order matters: the folder must exist before it is entered, and the program starts last,
    // with its configuration and current folder in place.
    void SetUp() override {
        f.WriteValidConfig();
        QDir().mkpath(Here());
        m_here = std::make_unique<CurrentFolder>(Here());
        StartProgram();
    }
    // Closed windows are freed first, while the test's current folder is still held.
    void TearDown() override {
        FreeClosedWindows();
        m_here.reset();
    }
    QString Here() const { return f.Root() + QStringLiteral("/started-here"); }
    QString Readme() const { return Here() + QStringLiteral("/readme.txt"); }
    // Null when the menu entry opened no window, as with a missing file. The pointer must not be
    // used once the window is closed and FreeClosedWindows has run.
    TForm_Readme* Open() {
        Choose("Readme1");
        return ReadmeReference;
    }

    std::unique_ptr<CurrentFolder> m_here;
};

TEST_F(ReadmeWindowTest, ShowsTheFileReadOnlyInTheGamesCodePageWithTheMainWindowDisabled) {
    WriteWholeFile(Readme(), "Quillon\r\n\r\nZa\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1\r\n");
    TForm_Readme* readme = Open();
    ASSERT_NE(readme, nullptr);
    EXPECT_TRUE(f.ui.messages.isEmpty());
    EXPECT_TRUE(readme->isVisible());
    EXPECT_FALSE(m_main->isEnabled());
    // The lock must spare the read-me window itself, or neither window could be used.
    EXPECT_TRUE(readme->isEnabled());
    EXPECT_EQ(readme->objectName(), QStringLiteral("Form_Readme"));
    EXPECT_EQ(readme->windowTitle(), QStringLiteral("Readme.txt - Quillon ") + QStringLiteral(QUILLON_VERSION_TEXT));

    QPlainTextEdit* text = readme->RichEdit1();
    EXPECT_EQ(text->objectName(), QStringLiteral("RichEdit1"));
    // The bytes BF F3 B3 E6 read as "żółć" in the code page, and each CRLF of the file shows as
    // one "\n".
    EXPECT_EQ(text->toPlainText(), QString::fromUtf8("Quillon\n\nZażółć gęślą jaźń\n"));
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(text->palette().color(QPalette::Base), QColor(0xff, 0xfb, 0xf0));
    EXPECT_EQ(text->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(text->font().pointSize(), 10);

    EXPECT_EQ(readme->size(), QSize(742, 513));
    // Equal minimum and maximum sizes keep the user from resizing the window, so the fixed
    // positions below hold.
    EXPECT_EQ(readme->minimumSize(), readme->maximumSize());
    EXPECT_EQ(text->geometry(), QRect(0, 0, 742, 457));
    // The button spans 474 to 499, below the text, which ends at 457, and inside the height of
    // 513.
    EXPECT_EQ(readme->BitBtn1()->geometry(), QRect(328, 474, 75, 25));
    EXPECT_EQ(readme->BitBtn1()->text(), QStringLiteral("OK"));
    EXPECT_TRUE(readme->BitBtn1()->font().bold());
    EXPECT_TRUE(readme->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(readme->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(readme->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(ReadmeWindowTest, HoweverItClosesTheMainWindowIsEnabledAgain) {
    WriteWholeFile(Readme(), "text\r\n");
    for (const bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "OK" : "close box");
        TForm_Readme* readme = Open();
        ASSERT_NE(readme, nullptr);
        ASSERT_FALSE(m_main->isEnabled());
        if (byButton)
            readme->BitBtn1()->click();
        else
            readme->close(); // what the title bar's close box asks for
        // Still a valid call: the closed window is only hidden until it is freed below.
        EXPECT_FALSE(readme->isVisible());
        EXPECT_TRUE(m_main->isEnabled());
        FreeClosedWindows();
        EXPECT_EQ(ReadmeReference, nullptr);
    }
    EXPECT_TRUE(f.ui.messages.isEmpty());
}

TEST_F(ReadmeWindowTest, EachOpeningReadsTheFileAgain) {
    WriteWholeFile(Readme(), "first\r\n");
    Open()->BitBtn1()->click();
    // Frees the first window, so the second text cannot come from a window that was kept.
    FreeClosedWindows();
    WriteWholeFile(Readme(), "second\r\n");
    TForm_Readme* readme = Open();
    ASSERT_NE(readme, nullptr);
    EXPECT_EQ(readme->RichEdit1()->toPlainText(), QStringLiteral("second\n"));
    readme->BitBtn1()->click();
}

TEST_F(ReadmeWindowTest, OnlyTheCurrentFolderCounts) {
    // Beside the program, but the program was started somewhere else.
    WriteWholeFile(f.ProgramFolder() + QStringLiteral("/readme.txt"), "beside the program\r\n");
    // The copy beside the program must not serve as a fallback: no window opens and the main
    // window is never left locked.
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(f.ui.messages, QStringList{QStringLiteral("File readme.txt not found")});
    EXPECT_TRUE(m_main->isEnabled());
}

TEST_F(ReadmeWindowTest, AFileGoneBeforeTheWindowLoadsItOpensTheWindowEmpty) {
    // Built by hand because the menu entry opens nothing for a missing file. ReadmeReference is
    // set here too, as the entry is bypassed, and the message is the window's own, worded
    // differently from the entry's "File readme.txt not found".
    auto* readme = new TForm_Readme(*m_main, f.ui);
    ReadmeReference = readme;
    readme->ShowLockingMainWindow();
    EXPECT_EQ(f.ui.messages, QStringList{QStringLiteral("Readme.txt not found")});
    EXPECT_TRUE(readme->isVisible());
    EXPECT_TRUE(readme->RichEdit1()->toPlainText().isEmpty());
    readme->BitBtn1()->click();
    EXPECT_TRUE(m_main->isEnabled());
}

TEST_F(ReadmeWindowTest, AFileThatCannotBeReadOpensTheWindowEmptyWithTheError) {
    // A folder by that name gets past the menu entry, so the window opens, but its content cannot
    // be read as a file: the message says "Unable to read" and not "not found".
    ASSERT_TRUE(QDir().mkpath(Readme())); // a folder by that name
    TForm_Readme* readme = Open();
    ASSERT_NE(readme, nullptr);
    EXPECT_EQ(f.ui.messages, QStringList{QStringLiteral("Unable to read readme.txt")});
    EXPECT_TRUE(readme->RichEdit1()->toPlainText().isEmpty());
    // Even a window that opened empty after an error must release the main window when it closes.
    readme->BitBtn1()->click();
    EXPECT_TRUE(m_main->isEnabled());
}

} // namespace
