// The keys of the everyday commands, each shown in its menu entry, and what they do.
#include "ItemEditorFixture.h"

#include <QtEndian>

#include <QAbstractItemView>
#include <QFile>
#include <QMenu>

namespace {

class ShortcutsTest : public ItemEditorTest {};

TEST_F(ShortcutsTest, EachCommandHasItsKeyInItsMenuEntry) {
    auto form = Start();
    const struct {
        const char* menu;
        const char* action;
        QKeySequence keys;
    } commands[] = {
        {"File1", "Save1", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"File1", "Duplicate1", QKeySequence(Qt::CTRL | Qt::Key_D)},
        {"Edit1", "Find1", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {"Edit1", "Undo1", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"Ustawienia1", "All1", QKeySequence(Qt::Key_F5)},
        {"View1", "PictureGrid1", QKeySequence(Qt::CTRL | Qt::Key_G)},
    };
    for (const auto& c : commands) {
        auto* menu = form->findChild<QMenu*>(QLatin1String(c.menu));
        ASSERT_NE(menu, nullptr) << c.menu;
        QAction* found = nullptr;
        for (QAction* action : menu->actions())
            if (action->objectName() == QLatin1String(c.action))
                found = action;
        ASSERT_NE(found, nullptr) << c.action << " in " << c.menu;
        EXPECT_EQ(found->shortcut(), c.keys) << c.action; // a menu entry shows its action's keys
    }
}

// Ctrl+S in the middle of typing saves as "Done" does; Ctrl+F goes to the search box.
TEST_F(ShortcutsTest, CtrlSSavesWhatIsTypedAndCtrlFGoesToTheSearch) {
    auto form = Start();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Select(*form, 3);
    form->Form().EditWeight->setFocus();
    Type(*form, "EditWeight", QStringLiteral("33"));
    ASSERT_TRUE(Pending(*form));
    QTest::keyClick(form->Form().EditWeight, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Normal(*form));
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join('\n').toStdString();
    EXPECT_EQ(qFromBigEndian<qint32>(ReadWholeFile(Proto(4)).constData() + 44), 33); // the weight

    QTest::keyClick(form->Form().ListViewFiles, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(form->Form().EditSearch->hasFocus());
}

} // namespace

namespace {
// A picture list opens as the 15 rows the form asks for, however many the list holds.
TEST_F(ShortcutsTest, APictureListOpensTheRowsTheFormAsksFor) {
    auto form = Start();
    QComboBox* pictures = form->Form().ComboBoxInventoryFrame;
    ASSERT_GT(pictures->count(), 15);
    ASSERT_EQ(pictures->maxVisibleItems(), 15);
    pictures->showPopup();
    QAbstractItemView* view = pictures->view();
    const int row = view->sizeHintForRow(0);
    EXPECT_LE(view->viewport()->height(), 15 * row + 2);
    EXPECT_GE(view->viewport()->height(), 10 * row);
    pictures->hidePopup();
}
} // namespace

namespace {
// Ctrl+D duplicates even while typing in a box, where the platform would delete a character.
TEST_F(ShortcutsTest, CtrlDInANameBoxDuplicatesTheItem) {
    auto form = Start();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Select(*form, 3);
    form->Form().Edit_item_name->setFocus();
    form->Form().Edit_item_name->setCursorPosition(0);
    const QString name = form->Form().Edit_item_name->text();
    QTest::keyClick(form->Form().Edit_item_name, Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join('\n').toStdString();
    EXPECT_TRUE(QFile::exists(Proto(15)));
    EXPECT_EQ(form->Form().ListViewFiles->currentItem()->text(0), QStringLiteral("00000015.pro"));
    EXPECT_EQ(form->Form().Edit_item_name->text(), name); // copied, not a character short
}
} // namespace
