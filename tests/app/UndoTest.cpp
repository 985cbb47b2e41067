// Edit > "Undo" / "Redo" in the item view: each edit of a box, the name, the description or a
// list is one step, named by the field and the item; undone, the controls and the pending-edit
// state are as before it, and a save writes what the steps left.
#include "app/ItemEditorFixture.h"
#include "game/MessageCache.h"
#include "support/RealFaults.h"
#include "windows/TForm_ItemTable.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QStatusBar>
#include <QTableView>
#include <QTextEdit>
#include <QtEndian>

namespace {

class UndoTest : public ItemEditorTest {
protected:
    static QAction* Action(TForm_Main& form, const char* name) {
        auto* action = form.findChild<QAction*>(QLatin1String(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    static void Press(QWidget* focus, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(focus, key, modifiers);
    }
};

TEST_F(UndoTest, TheKeysTakeBackATypedWeightAndPutItBackEvenInTheBox) {
    auto form = Start();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Select(*form, 5);
    QLineEdit* weight = form->Form().EditWeight;
    const QString before = weight->text();
    const QString name = form->Form().Edit_item_name->text().trimmed();
    const QByteArray file = ReadWholeFile(Proto(6));
    weight->setFocus();
    Type(weight, QStringLiteral("123")); // three keys, one step
    ASSERT_TRUE(Pending(*form));
    EXPECT_EQ(Action(*form, "Undo1")->text(), QStringLiteral("Undo Weight of ") + name);

    Press(weight, Qt::Key_Z, Qt::ControlModifier); // the window's undo, not the box's own
    EXPECT_EQ(weight->text(), before);
    EXPECT_TRUE(Normal(*form)); // as if never touched
    EXPECT_EQ(Action(*form, "Redo1")->text(), QStringLiteral("Redo Weight of ") + name);
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
                                         std::pair{Qt::Key_Y, Qt::KeyboardModifiers(Qt::ControlModifier)}}) {
        Press(weight, key, modifiers);
        EXPECT_EQ(weight->text(), QStringLiteral("123"));
        EXPECT_TRUE(Pending(*form));
        if (key == Qt::Key_Z)
            Press(weight, Qt::Key_Z, Qt::ControlModifier);
    }
    EXPECT_EQ(ReadWholeFile(Proto(6)), file); // nothing written before the save
    Done(*form);
    QByteArray expected = file;
    qToBigEndian<qint32>(123, expected.data() + 44);
    EXPECT_EQ(ReadWholeFile(Proto(6)), expected);
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
}

// A number box, a list, the name and the description, each a step of its own: undone one by
// one through the menu in the reverse order, each control comes back, the item is unchanged and
// nothing is written; redone, the save stores exactly what the edits made.
TEST_F(UndoTest, EveryKindOfEditIsAStepAndTheMenuUndoesThemInTurn) {
    auto form = Start();
    Select(*form, 3);
    Ui::TForm_Main& ui = form->Form();
    const QString name = ui.Edit_item_name->text().trimmed();
    const QByteArray file = ReadWholeFile(Proto(4));
    const QByteArray cache = ReadWholeFile(Cache());
    struct Step {
        QWidget* control;
        QString caption;
        std::function<QString()> value;
        std::function<void()> edit;
    };
    const std::vector<Step> steps = {
        {ui.EditMinDmg, QStringLiteral("Dmg min"), [&] { return ui.EditMinDmg->text(); },
         [&] { Type(ui.EditMinDmg, QStringLiteral("9")); }},
        {ui.ComboBox_Material_Type, QStringLiteral("Material"),
         [&] { return QString::number(ui.ComboBox_Material_Type->currentIndex()); },
         [&] { Choose(ui.ComboBox_Material_Type, ui.ComboBox_Material_Type->currentIndex() == 2 ? 3 : 2); }},
        {ui.Edit_item_name, QStringLiteral("Name"), [&] { return ui.Edit_item_name->text(); },
         [&] { Type(ui.Edit_item_name, QStringLiteral("Renamed")); }},
        {ui.Editor, QStringLiteral("Description"), [&] { return ui.Editor->toPlainText(); },
         [&] {
             ui.Editor->moveCursor(QTextCursor::End);
             KeyClicks(ui.Editor, QStringLiteral(" more"));
         }},
    };
    QStringList before, after;
    for (const Step& step : steps) {
        before << step.value();
        step.edit();
        after << step.value();
        EXPECT_NE(after.last(), before.last()) << step.caption.toStdString();
        EXPECT_EQ(Action(*form, "Undo1")->text(), QStringLiteral("Undo %1 of %2").arg(step.caption, name));
    }
    for (int i = int(steps.size()) - 1; i >= 0; --i) {
        EXPECT_TRUE(Pending(*form)) << i;
        Trigger(*form, "Undo1");
        EXPECT_EQ(steps[size_t(i)].value(), before[i]) << steps[size_t(i)].caption.toStdString();
    }
    EXPECT_TRUE(Normal(*form));
    EXPECT_FALSE(Action(*form, "Undo1")->isEnabled());
    for (size_t i = 0; i < steps.size(); ++i) {
        Trigger(*form, "Redo1");
        EXPECT_EQ(steps[i].value(), after[qsizetype(i)]) << steps[i].caption.toStdString();
    }
    Done(*form);
    EXPECT_EQ(ReadMessageText(Cache(), 400), QByteArray("Renamed"));
    EXPECT_TRUE(ReadMessageText(Cache(), 401).endsWith(" more"));
    const QByteArray saved = ReadWholeFile(Proto(4));
    EXPECT_EQ(qFromBigEndian<qint32>(saved.constData() + 61), 9);
    EXPECT_NE(saved.mid(36, 4), file.mid(36, 4)); // the material
    EXPECT_EQ(saved.left(36) + saved.mid(40, 21) + saved.mid(65), file.left(36) + file.mid(40, 21) + file.mid(65));
    EXPECT_NE(ReadWholeFile(Cache()), cache);
}

// A picture list's choice undone draws the picture it had.
TEST_F(UndoTest, UndoingAPictureChoiceDrawsThePictureAgain) {
    auto form = Start();
    Select(*form, 0);
    Ui::TForm_Main& ui = form->Form();
    const QImage before = ui.Image1->grab().toImage();
    Choose(ui.ComboBoxInventoryFrame, ui.ComboBoxInventoryFrame->currentIndex() == 1 ? 2 : 1);
    ASSERT_NE(ui.Image1->grab().toImage(), before);
    Trigger(*form, "Undo1");
    EXPECT_EQ(ui.Image1->grab().toImage(), before);
    EXPECT_TRUE(Normal(*form));
}

// After a save the steps are saved ones: undone, the previous value is written back through
// the save (that field alone), redone, written again; a file another program changed since is
// left as it is, the step refused with the reason and the history forgotten.
TEST_F(UndoTest, ASavedStepIsWrittenBackAndRefusedOverAnotherProgramsChange) {
    auto form = Start();
    Select(*form, 5);
    Ui::TForm_Main& ui = form->Form();
    const QString name = ui.Edit_item_name->text().trimmed();
    const QString before = ui.EditWeight->text();
    const QByteArray original = ReadWholeFile(Proto(6));
    Type(ui.EditWeight, QStringLiteral("77"));
    Done(*form);
    QByteArray saved = original;
    qToBigEndian<qint32>(77, saved.data() + 44);
    ASSERT_EQ(ReadWholeFile(Proto(6)), saved);
    EXPECT_EQ(Action(*form, "Undo1")->text(), QStringLiteral("Undo saved Weight of ") + name);

    Trigger(*form, "Undo1");
    EXPECT_EQ(ReadWholeFile(Proto(6)), original);
    EXPECT_EQ(ui.EditWeight->text(), before);
    EXPECT_TRUE(Normal(*form));
    EXPECT_EQ(Action(*form, "Redo1")->text(), QStringLiteral("Redo saved Weight of ") + name);
    Trigger(*form, "Redo1");
    EXPECT_EQ(ReadWholeFile(Proto(6)), saved);
    EXPECT_EQ(ui.EditWeight->text(), QStringLiteral("77"));
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();

    // Another program's save since: kept, and said.
    QByteArray elsewhere = saved;
    qToBigEndian<qint32>(5, elsewhere.data() + 48); // its price
    QFile::setPermissions(Proto(6), QFile::permissions(Proto(6)) | QFileDevice::WriteOwner);
    WriteWholeFile(Proto(6), elsewhere);
    Trigger(*form, "Undo1");
    EXPECT_EQ(ReadWholeFile(Proto(6)), elsewhere);
    ASSERT_EQ(f.ui.messages.size(), 1);
    EXPECT_TRUE(f.ui.messages[0].contains(QStringLiteral("changed by another program"))) << f.ui.messages[0].toStdString();
    EXPECT_FALSE(Action(*form, "Undo1")->isEnabled());
    EXPECT_EQ(ui.EditWeight->text(), QStringLiteral("77"));
}

// The history is the session's: saved steps of an item no longer on view bring it back on view
// and write it there; steps not saved go with their item.
TEST_F(UndoTest, SavedStepsOfAnotherItemBringItOnViewAndWriteItBack) {
    auto form = Start();
    Ui::TForm_Main& ui = form->Form();
    const QByteArray misc = ReadWholeFile(Proto(6));
    const QByteArray weapon = ReadWholeFile(Proto(4));
    Select(*form, 5);
    const QString miscName = ui.Edit_item_name->text().trimmed();
    Type(ui.EditWeight, QStringLiteral("77"));
    Done(*form);
    Select(*form, 3);
    Type(ui.EditPrice, QStringLiteral("999"));
    Done(*form);
    Select(*form, 0); // neither is on view
    EXPECT_EQ(Action(*form, "Undo1")->text(), QStringLiteral("Undo saved Cost of Rusty Cleaver"));

    Trigger(*form, "Undo1");
    EXPECT_EQ(ReadWholeFile(Proto(4)), weapon);
    EXPECT_EQ(ui.ListViewFiles->currentItem(), ui.ListViewFiles->topLevelItem(3)); // on view again
    Trigger(*form, "Undo1");
    EXPECT_EQ(ReadWholeFile(Proto(6)), misc);
    EXPECT_EQ(ui.ListViewFiles->currentItem(), ui.ListViewFiles->topLevelItem(5));
    EXPECT_EQ(ui.EditWeight->text(), QString::number(qFromBigEndian<qint32>(misc.constData() + 44)));
    EXPECT_TRUE(Normal(*form));
    // A listing without the item lists every item to bring it back.
    Trigger(*form, "Ammo1");
    EXPECT_EQ(Action(*form, "Redo1")->text(), QStringLiteral("Redo saved Weight of ") + miscName);
    Trigger(*form, "Redo1");
    QByteArray saved = misc;
    qToBigEndian<qint32>(77, saved.data() + 44);
    EXPECT_EQ(ReadWholeFile(Proto(6)), saved);
    EXPECT_EQ(ui.EditWeight->text(), QStringLiteral("77"));
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();

    // An edit taken back and left: it goes when another item comes on view.
    Type(ui.EditPrice, QStringLiteral("5"));
    Trigger(*form, "Undo1");
    ASSERT_TRUE(Action(*form, "Redo1")->isEnabled());
    Select(*form, 2);
    EXPECT_FALSE(Action(*form, "Redo1")->isEnabled());
    EXPECT_EQ(Action(*form, "Undo1")->text(), QStringLiteral("Undo saved Weight of ") + miscName);
}

// A click on a handedness box is written at once, and so is its undo: beside a pending edit,
// which stays pending.
TEST_F(UndoTest, AHandednessClickIsASavedStepTakenBackBesideAPendingEdit) {
    auto form = Start();
    Ui::TForm_Main& ui = form->Form();
    Select(*form, 3);
    const QString name = ui.Edit_item_name->text().trimmed();
    const QByteArray file = ReadWholeFile(Proto(4));
    const std::array<bool, 3> boxes{ui.CheckBox_1Hand->isChecked(), ui.CheckBox_2Hand->isChecked(),
                                    ui.CheckBox_BigGun->isChecked()};
    Type(ui.EditWeight, QStringLiteral("31"));
    ui.CheckBox_2Hand->click();
    const QByteArray clicked = ReadWholeFile(Proto(4));
    ASSERT_NE(clicked, file);
    EXPECT_EQ(Action(*form, "Undo1")->text(), QStringLiteral("Undo saved 2Hand of ") + name);

    Trigger(*form, "Undo1");
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ReadWholeFile(Proto(4)), file);
    EXPECT_EQ((std::array<bool, 3>{ui.CheckBox_1Hand->isChecked(), ui.CheckBox_2Hand->isChecked(),
                                   ui.CheckBox_BigGun->isChecked()}),
              boxes);
    EXPECT_TRUE(Pending(*form)); // the weight still waits for its save
    Trigger(*form, "Redo1");
    EXPECT_EQ(ReadWholeFile(Proto(4)), clicked);
    EXPECT_TRUE(ui.CheckBox_2Hand->isChecked());
    Trigger(*form, "Undo1");
    Trigger(*form, "Undo1"); // the weight
    EXPECT_TRUE(Normal(*form));
    EXPECT_EQ(ReadWholeFile(Proto(4)), file);
}

// A saved step that cannot be written (a full disk for root, a folder that takes no new file
// for an ordinary user) says the system's reason, leaves the file as saved and the box as the
// file holds it, and stays to be taken once the write can succeed.
TEST_F(UndoTest, ASavedStepThatCannotBeWrittenKeepsTheFileAndCanBeTakenLater) {
    auto form = Start();
    Ui::TForm_Main& ui = form->Form();
    Select(*form, 5);
    const QByteArray original = ReadWholeFile(Proto(6));
    Type(ui.EditWeight, QStringLiteral("77"));
    Done(*form);
    const QByteArray saved = ReadWholeFile(Proto(6));
    ASSERT_NE(saved, original);

    std::unique_ptr<SmallDisk> full;
    QString reason = QStringLiteral("Permission denied");
    if (RunningAsRoot()) {
        QHash<QString, QByteArray> files;
        for (const QString& name : QDir(Items()).entryList(QDir::Files))
            files.insert(name, ReadWholeFile(Items() + name));
        full = SmallDisk::Mount(Items(), 64 << 10);
        if (!full)
            GTEST_SKIP() << "no small tmpfs";
        for (auto file = files.cbegin(); file != files.cend(); ++file)
            WriteWholeFile(Items() + file.key(), file.value());
        full->Fill();
        reason = QStringLiteral("No space left on device");
    } else {
        QFile::setPermissions(Items(), QFile::ReadOwner | QFile::ExeOwner);
    }
    Trigger(*form, "Undo1");
    ASSERT_EQ(f.ui.messages.size(), 1);
    EXPECT_TRUE(f.ui.messages[0].contains(reason)) << f.ui.messages[0].toStdString();
    EXPECT_EQ(ReadWholeFile(Proto(6)), saved);
    EXPECT_EQ(ui.EditWeight->text(), QStringLiteral("77"));
    EXPECT_TRUE(Normal(*form));
    EXPECT_TRUE(Action(*form, "Undo1")->text().startsWith(QStringLiteral("Undo saved Weight of ")));

    if (full)
        ASSERT_TRUE(QFile::remove(Items() + QStringLiteral("filler")));
    else
        QFile::setPermissions(Items(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Trigger(*form, "Undo1");
    EXPECT_EQ(f.ui.messages.size(), 1);
    EXPECT_EQ(ReadWholeFile(Proto(6)), original);
}

// Forgotten, with a word in the status line: when an item shown again was changed by another
// program since Quillon saved it, and when the game is read through another layer.
TEST_F(UndoTest, TheHistoryIsClearedWithAWordWhenItsItemChangedElsewhereOrTheGameIsReadAnew) {
    auto form = Start();
    Ui::TForm_Main& ui = form->Form();
    Select(*form, 5);
    Type(ui.EditWeight, QStringLiteral("77"));
    Done(*form);
    Select(*form, 0);
    QByteArray elsewhere = ReadWholeFile(Proto(6));
    elsewhere[48] = 1;
    QFile::setPermissions(Proto(6), QFile::permissions(Proto(6)) | QFileDevice::WriteOwner);
    WriteWholeFile(Proto(6), elsewhere);
    Select(*form, 5);
    EXPECT_FALSE(Action(*form, "Undo1")->isEnabled());
    EXPECT_EQ(form->statusBar()->currentMessage(),
              QStringLiteral("Undo history cleared: 00000006.pro was changed by another program since Quillon saved it."));

    // The item table's save of an item the steps name.
    Select(*form, 3);
    Type(ui.EditPrice, QStringLiteral("12"));
    Done(*form);
    ASSERT_TRUE(Action(*form, "Undo1")->isEnabled());
    Trigger(*form, "ItemTable1");
    ASSERT_NE(ItemTableReference, nullptr);
    QAbstractItemModel* table = ItemTableReference->findChild<QTableView*>(QStringLiteral("TableViewItems"))->model();
    int weight = -1;
    for (int c = 0; c < table->columnCount(); ++c)
        if (table->headerData(c, Qt::Horizontal).toString() == QLatin1String("Weight"))
            weight = c;
    ASSERT_EQ(table->index(0, 0).data().toString(), QStringLiteral("00000004.pro"));
    ASSERT_TRUE(table->setData(table->index(0, weight), QStringLiteral("3"), Qt::EditRole));
    ItemTableReference->SaveClick();
    ItemTableReference->close();
    delete ItemTableReference;
    EXPECT_FALSE(Action(*form, "Undo1")->isEnabled());
    EXPECT_EQ(form->statusBar()->currentMessage(),
              QStringLiteral("Undo history cleared: the item table saved 00000004.pro since."));

    // The game read anew: every history goes, the table's saved weight too.
    form->statusBar()->clearMessage();
    form->ReloadGame(QString());
    EXPECT_EQ(form->statusBar()->currentMessage(),
              QStringLiteral("Undo history cleared: the game is read through another layer now."));
    Trigger(*form, "ItemTable1");
    ASSERT_NE(ItemTableReference, nullptr);
    EXPECT_FALSE(ItemTableReference->findChild<QAction*>(QStringLiteral("TableUndo1"))->isEnabled());
    delete ItemTableReference;
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
}

} // namespace
