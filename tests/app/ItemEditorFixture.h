#pragma once

#include "editor/TForm_Main.h"
#include "session/AppContext.h"
#include "session/ProgramState.h"
#include "support/ProgramFixture.h"
#include "support/ProtoBuilder.h"
#include "support/SampleGame.h"
#include "ui_Form_Main.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

// The real main window on a sample game whose files are loose under data\ (items 1-14 in the
// cycle armor, container, drug, weapon, ammo, misc, key), driven as a user drives it.
class ItemEditorTest : public ::testing::Test {
public:
    // quillon.ini's ReadOnlyAttr for the whole test.
    virtual QByteArray Policy() const { return "1"; }

    void SetUp() override {
        f.WriteValidConfig(Policy());
        WriteSampleGame(f.GameFolder(), {.items = 14, .looseFiles = true});
    }

    std::unique_ptr<TForm_Main> Start() {
        m_context = std::make_unique<AppContext>(f.ProgramFolder(), f.GuardName(), f.ui);
        auto form = std::make_unique<TForm_Main>(*m_context);
        form->activateWindow();
        return form;
    }

    QString Items() const { return f.GameFolder() + QStringLiteral("/data/proto/items/"); }
    QString Proto(int number) const { return Items() + ProtoFileName(number); }
    // The session's item texts, kept in the user's cache folder.
    QString Cache() const { return SessionItemTexts(); }
    QString ItemList() const { return Items() + QStringLiteral("items.lst"); }

    // A click on catalogue row `row` (0-based), which loads that item.
    static void Select(TForm_Main& form, int row) {
        QTreeWidget* list = form.Form().ListViewFiles;
        ASSERT_LT(row, list->topLevelItemCount());
        list->setCurrentItem(list->topLevelItem(row));
    }
    // Key presses that carry each character of `text`, whatever its code page (QTest's own
    // keyClicks passes Latin-1 only).
    static void KeyClicks(QWidget* box, const QString& text) {
        for (const QChar c : text) {
            const int key = c.unicode() < 0x80 ? c.toUpper().unicode() : 0;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &release);
        }
    }
    // Replaces a box's text by typing: Ctrl+A, then the characters.
    static void Type(QWidget* box, const QString& text) {
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            KeyClicks(box, text);
    }
    static void Type(TForm_Main& form, const char* boxName, const QString& text) {
        QWidget* box = form.findChild<QWidget*>(QLatin1String(boxName));
        ASSERT_TRUE(box) << boxName;
        Type(box, text);
    }
    // Chooses a row with the keyboard, as a user does in a closed drop-down list.
    static void Choose(QComboBox* list, int row) {
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        ASSERT_EQ(list->currentIndex(), row) << list->objectName().toStdString();
    }
    static void Choose(TForm_Main& form, const char* listName, int row) {
        auto* list = form.findChild<QComboBox*>(QLatin1String(listName));
        ASSERT_TRUE(list) << listName;
        Choose(list, row);
    }
    static void Done(TForm_Main& form) { QTest::mouseClick(form.Form().BitBtnSave, Qt::LeftButton); }
    static void Trigger(TForm_Main& form, const char* actionName) {
        QAction* action = form.findChild<QAction*>(QLatin1String(actionName));
        ASSERT_TRUE(action) << actionName;
        action->trigger();
    }

    // The six controls that the pending-edit state switches, each true when in that state.
    static bool Pending(TForm_Main& form) {
        Ui::TForm_Main& ui = form.Form();
        return !ui.ListViewFiles->isEnabled() && ui.BitBtnSave->isEnabled() && ui.Save1->isEnabled() &&
               !ui.New1->menuAction()->isEnabled() && !ui.Ustawienia1->menuAction()->isEnabled() &&
               !ui.Ustawienia2->menuAction()->isEnabled();
    }
    static bool Normal(TForm_Main& form) {
        Ui::TForm_Main& ui = form.Form();
        return ui.ListViewFiles->isEnabled() && !ui.BitBtnSave->isEnabled() && !ui.Save1->isEnabled() &&
               ui.New1->menuAction()->isEnabled() && ui.Ustawienia1->menuAction()->isEnabled() &&
               ui.Ustawienia2->menuAction()->isEnabled() && ui.Help1->menuAction()->isEnabled();
    }

    static QByteArray Hex(const char* text) { return QByteArray::fromHex(text); }

    ProgramFixture f;
    std::unique_ptr<AppContext> m_context;
};
