/*
 * Tests the about box as the running program opens it, through the main window's menu action. Each
 * test starts the program in SetUp, calls Open to choose the action and take the window from
 * AboutBoxReference, then inspects the child widgets by object name. The mouse tests send events
 * to the native window at window coordinates, so Qt itself decides which widget is hit. Closed
 * windows are freed by hand, since no event loop runs to do it.
 */
#include "AuxWindowFixture.h"

#include "windows/TAboutBox.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

class AboutBoxTest : public AuxWindowTest {
protected:
    void SetUp() override {
        f.WriteValidConfig();
        StartProgram();
    }
    // Runs before the fixture's members are destroyed, so closed windows go while the main window
    // still exists.
    void TearDown() override { FreeClosedWindows(); }
    // A missing action fails inside Choose but does not stop this method, so the result can be
    // null and the tests assert it first.
    TAboutBox* Open() {
        Choose("About1");
        return AboutBoxReference;
    }
    static QLabel* Label(TAboutBox* about, const char* name) { return about->findChild<QLabel*>(QLatin1String(name)); }
    // Moves the mouse to a point of the window as the window system reports it: the event goes
    // to whatever widget lies under the point.
    static void MoveTo(TAboutBox* about, QPoint inWindow) { QTest::mouseMove(about->windowHandle(), inWindow); }
    // The widget must lie inside the about box, directly or deeper, for mapTo to work.
    static QPoint CentreOf(TAboutBox* about, QWidget* widget) { return widget->mapTo(about, widget->rect().center()); }
    // Bold holds in both states; colour and underline tell hot from navy. A label halfway between
    // them satisfies neither helper.
    static bool LooksHot(QLabel* label) {
        return label->palette().color(QPalette::WindowText) == QColor(Qt::red) && label->font().underline() &&
               label->font().bold();
    }
    static bool LooksNavy(QLabel* label) {
        return label->palette().color(QPalette::WindowText) == QColor(0, 0, 0x80) && !label->font().underline() &&
               label->font().bold();
    }
};

TEST_F(AboutBoxTest, ShowsNameVersionDateAuthorAndDescriptionWithoutDisablingTheMainWindow) {
    TAboutBox* about = Open();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_TRUE(m_main->isEnabled());
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About.."));

    const struct {
        const char* caption;
        const char* captionText;
        const char* value;
        QString text;
        bool navy;
    } rows[] = {
        {"ProductNameCaption", "Product Name:", "Label1", QStringLiteral("Quillon"), false},
        {"VersionCaption", "Version:", "Label2", QStringLiteral(QUILLON_VERSION_TEXT), true},
        {"AuthorCaption", "Author:", "Label3", QStringLiteral("Quillon team <quillon@example.org>"), true},
        {"CommentsCaption", "Comments:", "Label4", QStringLiteral("An editor of the item prototypes of Fallout 2."),
         false},
    };
    for (const auto& row : rows) {
        // Names the row in a failure message, as the checks below are the same for each row.
        SCOPED_TRACE(row.value);
        ASSERT_NE(Label(about, row.caption), nullptr);
        EXPECT_EQ(Label(about, row.caption)->text(), QLatin1String(row.captionText));
        EXPECT_FALSE(Label(about, row.caption)->font().bold());
        QLabel* value = Label(about, row.value);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->text(), row.text);
        EXPECT_TRUE(value->font().bold());
        // A false flag leaves the colour unchecked; it does not demand another one.
        if (row.navy) {
            EXPECT_EQ(value->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
        }
    }
    EXPECT_EQ(Label(about, "DateCaption")->text(), QStringLiteral("Date:"));
    // Only the shape is checked, four digits, two and two, because the date itself varies.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$")).match(Label(about, "Label2a")->text()).hasMatch())
        << Label(about, "Label2a")->text().toStdString();
    // No text cut off.
    for (const char* name : {"ProductNameCaption", "Label1", "VersionCaption", "Label2", "DateCaption", "Label2a",
                             "AuthorCaption", "Label3", "CommentsCaption"}) {
        // A label's size hint is the width its text needs on one line. Label4 is left out because
        // it wraps; its height is checked instead.
        EXPECT_LE(Label(about, name)->sizeHint().width(), Label(about, name)->width()) << name;
    }
    // Wrapped at 209 pixels, the text may need at most the 41 pixels of height that the label has.
    EXPECT_LE(Label(about, "Label4")->heightForWidth(209), 41);
    EXPECT_EQ(Label(about, "Label4")->size(), QSize(209, 41));
    EXPECT_TRUE(Label(about, "Label4")->wordWrap());

    EXPECT_EQ(about->size(), QSize(298, 213));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    EXPECT_EQ(about->minimumSize(), about->maximumSize());
    // The panel covers x 8 to 288 and y 8 to 168. The mouse points of the last test rely on this.
    EXPECT_EQ(about->findChild<QFrame*>(QStringLiteral("Panel"))->geometry(), QRect(8, 8, 281, 161));
    EXPECT_EQ(about->BitBtn_OK()->geometry(), QRect(112, 178, 75, 25));
    EXPECT_EQ(about->BitBtn_OK()->text(), QStringLiteral("OK"));
    EXPECT_TRUE(about->windowFlags() & Qt::WindowStaysOnTopHint);
    // Any one of these four flags makes the masked value non-zero and fails the check.
    EXPECT_FALSE(about->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(Label(about, "ProgramIcon")->pixmap().isNull());
}

TEST_F(AboutBoxTest, ASecondChoiceBringsTheSameWindowForward) {
    TAboutBox* first = Open();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Open(), first);
    int aboutWindows = 0;
    // Hidden top-level widgets are listed too, so a second box that was created but not shown
    // would also be counted.
    for (QWidget* window : QApplication::topLevelWidgets())
        aboutWindows += qobject_cast<TAboutBox*>(window) != nullptr;
    EXPECT_EQ(aboutWindows, 1);
}

TEST_F(AboutBoxTest, OkClosesItAndTheNextChoiceCreatesANewOne) {
    TAboutBox* about = Open();
    ASSERT_NE(about, nullptr);
    about->BitBtn_OK()->click();
    // The window can still be read here because its deletion is deferred; after FreeClosedWindows
    // the pointer must not be used.
    EXPECT_FALSE(about->isVisible());
    EXPECT_EQ(AboutBoxReference, nullptr);
    FreeClosedWindows();
    TAboutBox* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
    EXPECT_TRUE(m_main->isEnabled());
}

TEST_F(AboutBoxTest, ClickingTheAuthorLineOpensTheMailLink) {
    TAboutBox* about = Open();
    ASSERT_NE(about, nullptr);
    // The clicks go to the native window, so it has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
    QTest::mouseClick(about->windowHandle(), Qt::LeftButton, {}, CentreOf(about, about->Label3()));
    // Comparing the whole list also catches a link opened twice by one click.
    EXPECT_EQ(f.ui.openedUrls, QStringList{QStringLiteral("mailto:quillon@example.org")});
    // A click elsewhere opens nothing.
    QTest::mouseClick(about->windowHandle(), Qt::LeftButton, {}, CentreOf(about, Label(about, "Label4")));
    EXPECT_EQ(f.ui.openedUrls.size(), 1);
}

TEST_F(AboutBoxTest, TheAuthorLineStaysLitOverThePanelAndGoesNavyOverTheMargin) {
    TAboutBox* about = Open();
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
    QLabel* author = about->Label3();
    // Fixes the starting look, so that the later navy checks show a return to it.
    ASSERT_TRUE(LooksNavy(author));

    MoveTo(about, CentreOf(about, author));
    EXPECT_TRUE(LooksHot(author));
    // Over the panel's own background, and over another label on it.
    MoveTo(about, QPoint(258, 148));
    EXPECT_TRUE(LooksHot(author));
    MoveTo(about, CentreOf(about, Label(about, "Label1")));
    EXPECT_TRUE(LooksHot(author));
    // The window's margin, left of the panel.
    MoveTo(about, QPoint(3, 100));
    EXPECT_TRUE(LooksNavy(author));
    // The strip around the OK button.
    MoveTo(about, CentreOf(about, author));
    // Lit again first; otherwise the navy check below could pass on the state left by the margin.
    ASSERT_TRUE(LooksHot(author));
    // Below the panel, which ends at y 168, and left of the button, which starts at x 112.
    MoveTo(about, QPoint(60, 190));
    EXPECT_TRUE(LooksNavy(author));
}

} // namespace
