// The item table's own Undo / Redo, copy and paste: every change of the table (a cell, a paste,
// an import, a revert) is one step, undone back to an unchanged table; after "Save" the steps
// write the previous values at once, never over another program's change.
#include "app/ItemTableFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

namespace {

using namespace ProtoLayout;

// The untouched cleaver shows Dmg min 6 and Cost 100, and the checks after an undo compare with
// these literals, so other test data needs other numbers in the tests.
const QString Cleaver = QStringLiteral("00000004.pro");
// Before any edit the pistol shows Dmg min 3 and Cost 275. It sorts after the cleaver by file name
// but before it by descending cost, which the paste tests rely on.
const QString Pistol = QStringLiteral("00000011.pro");
// A caption both finds a column through Cell and returns inside the expected step names, such as
// "Undo Dmg min of Rusty Cleaver", so a renamed heading fails both kinds of check.
const QString DmgMin = QStringLiteral("Dmg min");
const QString DmgMax = QStringLiteral("Dmg max");
const QString Cost = QStringLiteral("Cost");

// Drives the table in two ways, by key events sent to whichever widget has the focus and by its
// actions and buttons, then reads the outcome from the cells, the action texts and the files. The
// tests that press keys call Activate first.
class TableUndoTest : public ItemTableTest {
protected:
    // The table takes the keys: its window active, the focus in the grid.
    void Activate() {
        ItemTableReference->activateWindow();
        // Activation is up to the window system and arrives later, hence the wait. A failed ASSERT
        // leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test
        // as well.
        ASSERT_TRUE(QTest::qWaitForWindowActive(ItemTableReference));
        m_table->setFocus();
    }
    // The same call reaches the grid or an open cell editor, depending on the focus at that
    // moment, so some widget must have the focus when it is called.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // Types into a cell as the user does: the first key opens its editor, Enter commits.
    void TypeKeys(const QString& file, const QString& caption, const QString& value) {
        OpenEditor(file, caption, value);
        Press(Qt::Key_Return);
        QCoreApplication::processEvents(); // the editor commits once it has taken the key
    }
    // Leaves the editor open with the value typed but not committed. TypeKeys adds the Enter,
    // while tests about unfinished typing call this directly.
    void OpenEditor(const QString& file, const QString& caption, const QString& value) {
        m_table->setCurrentIndex(Cell(file, caption));
        // Only the first character goes to the grid, which opens the editor with it; the rest must
        // go to the editor. For "20" the grid gets "2" and the editor "0"; for "9" nothing is left
        // to send.
        QTest::keyClicks(m_table, value.left(1));
        ASSERT_NE(QApplication::focusWidget(), m_table) << "no editor opened";
        QTest::keyClicks(QApplication::focusWidget(), value.mid(1));
    }
    QString Text(const QString& file, const QString& caption) { return Cell(file, caption).data().toString(); }
    // Tells only whether the cell has a background of its own, not which colour, so a change of
    // colour does not break the tests.
    bool Highlighted(const QString& file, const QString& caption) {
        return Cell(file, caption).data(Qt::BackgroundRole).isValid();
    }
    void Trigger(const char* action) {
        // Triggering a disabled action silently does nothing, so without this check a missing step
        // would show up only later, as a puzzling wrong value.
        ASSERT_TRUE(Control<QAction>(action)->isEnabled()) << action;
        Control<QAction>(action)->trigger();
    }
    QString UndoText() { return Control<QAction>("TableUndo1")->text(); }
    QString RedoText() { return Control<QAction>("TableRedo1")->text(); }
    // Nothing pending: no changed items, "Save" and "Revert" off.
    void ExpectUnchanged() {
        // An undo could restore every value and still leave the item counted as changed; the
        // buttons and the label catch that where the cell checks would not.
        EXPECT_FALSE(Control<QPushButton>("BitBtnTableSave")->isEnabled());
        EXPECT_FALSE(Control<QPushButton>("BitBtnTableRevert")->isEnabled());
        EXPECT_EQ(Control<QLabel>("LabelTableChanges")->text(), QString());
    }
    // The cells from (file, caption) to (toFile, toCaption), the first one current.
    void SelectCells(const QString& file, const QString& caption, const QString& toFile, const QString& toCaption) {
        // Setting the current cell changes the selection too, so it comes first and the rectangle
        // then replaces that selection. The first cell must be the upper left corner and the
        // second the lower right.
        m_table->setCurrentIndex(Cell(file, caption));
        m_table->selectionModel()->select(QItemSelection(Cell(file, caption), Cell(toFile, toCaption)),
                                          QItemSelectionModel::ClearAndSelect);
    }
    static void SetClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }
    // The list grows through a test and is not emptied by reading it, so a second message is found
    // at index 1.
    QStringList Messages() { return f.ui.messages; }
    void MakeWritable(const QString& file) {
        // Adds the owner's write permission to those already set, so that a test can overwrite the
        // file in the role of another program.
        QFile::setPermissions(Proto(file), QFile::permissions(Proto(file)) | QFileDevice::WriteOwner);
    }
};

TEST_F(TableUndoTest, ATypedCellIsUndoneAndRedoneByTheKeysTheActionsAndTheButtons) {
    ASSERT_NO_FATAL_FAILURE(Activate());
    const QByteArray file = Weapon4();
    EXPECT_EQ(UndoText(), QStringLiteral("Undo"));
    EXPECT_FALSE(Control<QAction>("TableUndo1")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("BitBtnTableUndo")->isEnabled());
    TypeKeys(Cleaver, DmgMin, QStringLiteral("20"));
    ASSERT_EQ(Text(Cleaver, DmgMin), QStringLiteral("20"));
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Dmg min of Rusty Cleaver"));
    EXPECT_TRUE(Control<QPushButton>("BitBtnTableUndo")->isEnabled());
    EXPECT_EQ(Control<QPushButton>("BitBtnTableUndo")->toolTip(), QStringLiteral("Undo Dmg min of Rusty Cleaver"));
    EXPECT_EQ(Control<QLabel>("LabelTableChanges")->text(), QStringLiteral("1 item(s) changed, not saved yet"));

    // Each entry is a complete way to undo the one step: the key, the action and the button. The
    // redos below have one way more, as two key combinations redo.
    const std::function<void()> undos[] = {
        [] { Press(Qt::Key_Z, Qt::ControlModifier); },
        [this] { Trigger("TableUndo1"); },
        [this] { Control<QPushButton>("BitBtnTableUndo")->click(); },
    };
    const std::function<void()> redos[] = {
        [] { Press(Qt::Key_Y, Qt::ControlModifier); },
        [] { Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); },
        [this] { Trigger("TableRedo1"); },
        [this] { Control<QPushButton>("BitBtnTableRedo")->click(); },
    };
    // Every turn starts and ends with 20 in the cell, so the ways do not depend on each other and
    // a failure names its own way.
    for (size_t way = 0; way < std::size(redos); ++way) {
        // The key ways go to the focused widget, so the grid gets the focus back whatever the
        // previous way did with it.
        m_table->setFocus();
        // Four redos share three undos: ways 0, 1 and 2 take the undo of the same index, and way 3
        // gives 3 % 3 = 0, the key again.
        undos[way % std::size(undos)]();
        EXPECT_EQ(Text(Cleaver, DmgMin), QStringLiteral("6")) << way;
        EXPECT_FALSE(Highlighted(Cleaver, DmgMin)) << way;
        ExpectUnchanged();
        EXPECT_FALSE(Control<QAction>("TableUndo1")->isEnabled()) << way;
        EXPECT_FALSE(Control<QPushButton>("BitBtnTableUndo")->isEnabled()) << way;
        EXPECT_EQ(RedoText(), QStringLiteral("Redo Dmg min of Rusty Cleaver")) << way;
        EXPECT_EQ(Control<QPushButton>("BitBtnTableRedo")->toolTip(), QStringLiteral("Redo Dmg min of Rusty Cleaver"));

        m_table->setFocus();
        redos[way]();
        EXPECT_EQ(Text(Cleaver, DmgMin), QStringLiteral("20")) << way;
        EXPECT_TRUE(Highlighted(Cleaver, DmgMin)) << way;
        EXPECT_TRUE(Control<QPushButton>("BitBtnTableSave")->isEnabled()) << way;
        EXPECT_FALSE(Control<QAction>("TableRedo1")->isEnabled()) << way;
        // With nothing left to redo the text falls back to the bare word, so no name of a step
        // already taken lingers in the menu.
        EXPECT_EQ(RedoText(), QStringLiteral("Redo")) << way;
    }
    EXPECT_EQ(Weapon4(), file); // nothing written before "Save"
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('\n')).toStdString();
}

// A step of a tab not on show brings its tab and row on show as it is taken.
TEST_F(TableUndoTest, UndoFromAnotherTabShowsTheCellItTakesBack) {
    ASSERT_TRUE(Type(Cleaver, DmgMin, QStringLiteral("20")));
    auto* types = Control<QTabBar>("TabBarItemTypes");
    // The cast relies on the tabs standing in the order of the ItemType values.
    types->setCurrentIndex(int(ItemType::Ammo));
    // Proves that the cleaver's row has really gone from view; otherwise the checks after the undo
    // would hold even if no tab had changed.
    ASSERT_FALSE(Files().contains(Cleaver));
    Trigger("TableUndo1");
    EXPECT_EQ(types->currentIndex(), int(ItemType::Weapon));
    EXPECT_EQ(m_table->currentIndex().row(), Row(Cleaver));
    EXPECT_EQ(Text(Cleaver, DmgMin), QStringLiteral("6"));
    ExpectUnchanged();
}

// The keys go to the editor's own undo and redo, never the table's, while a cell is typed into
// (on Linux desktops Ctrl+Y is no redo of the line box's: the table keeps it from its own redo).
TEST_F(TableUndoTest, WhileACellIsTypedIntoItsEditorKeepsTheUndoAndRedoKeys) {
    ASSERT_NO_FATAL_FAILURE(Activate());
    TypeKeys(Cleaver, QStringLiteral("Name"), QStringLiteral("Sharp Cleaver"));
    TypeKeys(Cleaver, DmgMin, QStringLiteral("20"));
    // Leaves both directions filled, Name to undo and Dmg min to redo, so a key that slipped
    // through to the table in either direction would change a cell below.
    Press(Qt::Key_Z, Qt::ControlModifier); // the table's: a step to undo and one to redo
    ASSERT_EQ(Text(Cleaver, DmgMin), QStringLiteral("6"));

    // The "9" replaces the cell's 100 in the editor, so the editor's own undo has something
    // visible to bring back.
    OpenEditor(Cleaver, Cost, QStringLiteral("9"));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), QStringLiteral("100")); // the editor's own undo
    Press(Qt::Key_Y, Qt::ControlModifier);
    Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    // Had the undo key reached the table, the name would be the old one; had a redo key, Dmg min
    // would be 20. The unchanged action texts show that the history did not move either.
    EXPECT_EQ(Text(Cleaver, QStringLiteral("Name")), QStringLiteral("Sharp Cleaver"));
    EXPECT_EQ(Text(Cleaver, DmgMin), QStringLiteral("6"));
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Name of Rusty Cleaver"));
    EXPECT_EQ(RedoText(), QStringLiteral("Redo Dmg min of Rusty Cleaver"));
    // Escape drops the typing instead of committing it, which is why the cost is still 100 at the
    // end and no new step has cleared the redo.
    Press(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), m_table);
    Press(Qt::Key_Y, Qt::ControlModifier); // the table's once more
    EXPECT_EQ(Text(Cleaver, DmgMin), QStringLiteral("20"));
    EXPECT_EQ(Text(Cleaver, Cost), QStringLiteral("100"));
}

// Scrolled fully right, a name typed is edited where it shows, on the frozen columns, and Tab
// goes on to the description, brought out from under them.
TEST_F(TableUndoTest, ANameTypedWithTheTableScrolledRightIsEditedOnTheFrozenColumns) {
    ASSERT_NO_FATAL_FAILURE(Activate());
    auto* frozen = Control<QTableView>("TableViewFrozenColumns");
    QScrollBar* across = m_table->horizontalScrollBar();
    QCoreApplication::processEvents();
    ASSERT_GT(across->maximum(), 0);
    across->setValue(across->maximum());
    OpenEditor(Cleaver, QStringLiteral("Name"), QStringLiteral("Sharp Cleaver"));
    QWidget* editor = QApplication::focusWidget();
    EXPECT_TRUE(frozen->isAncestorOf(editor));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(across->value(), across->maximum()); // nothing scrolled for a frozen cell

    Press(Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(Text(Cleaver, QStringLiteral("Name")), QStringLiteral("Sharp Cleaver"));
    EXPECT_EQ(m_table->currentIndex().column(), int(ItemTableModel::DescriptionColumn));
    ASSERT_TRUE(m_table->viewport()->isAncestorOf(QApplication::focusWidget())) << "no description editor";
    const QRect description = m_table->visualRect(m_table->currentIndex());
    EXPECT_GE(description.left(), frozen->width()); // not under the frozen columns
    EXPECT_LE(description.right(), m_table->viewport()->width());
    Press(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), m_table);
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Name of Rusty Cleaver"));
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(Cleaver, QStringLiteral("Name")), QStringLiteral("Rusty Cleaver"));
    ExpectUnchanged();
}

// A row's header is marked as its changed cells are, in the rows as sorted, and told to be drawn
// again with each change; the mark goes when the change is undone or saved.
TEST_F(TableUndoTest, ARowWithAChangedCellIsMarkedInItsHeaderUntilUndoneOrSaved) {
    m_table->sortByColumn(Column(Cost), Qt::DescendingOrder);
    ASSERT_EQ(Files(), (QStringList{Pistol, Cleaver}));
    QSignalSpy redrawn(Model(), &QAbstractItemModel::headerDataChanged);
    const auto mark = [this](const QString& file) { return Model()->headerData(Row(file), Qt::Vertical, Qt::BackgroundRole); };
    // Whether the header of the file's row was told to be drawn again.
    const auto redrawnRow = [&](const QString& file) {
        bool told = false;
        for (const QList<QVariant>& signal : redrawn)
            told |= signal[0].value<Qt::Orientation>() == Qt::Vertical && signal[1].toInt() <= Row(file) &&
                    Row(file) <= signal[2].toInt();
        return told;
    };
    const struct {
        const char* step;
        std::function<void()> take;
        bool cleaverMarked;
        bool pistolMarked;
        QStringList redrawn; // the rows whose marks the step changes
    } steps[] = {
        {"a cost typed", [this] { ASSERT_TRUE(Type(Cleaver, Cost, QStringLiteral("1"))); }, true, false, {Cleaver}},
        {"undone", [this] { Trigger("TableUndo1"); }, false, false, {Cleaver}},
        {"redone", [this] { Trigger("TableRedo1"); }, true, false, {Cleaver}},
        {"a name typed", [this] { ASSERT_TRUE(Type(Pistol, QStringLiteral("Name"), QStringLiteral("Bent Pipe"))); },
         true, true, {Pistol}},
        {"saved", [this] { Control<QPushButton>("BitBtnTableSave")->click(); }, false, false, {Cleaver, Pistol}},
    };
    for (const auto& step : steps) {
        redrawn.clear();
        step.take();
        ASSERT_EQ(Files(), (QStringList{Pistol, Cleaver})) << step.step;
        for (const auto& [file, marked, cell] : {std::tuple{Cleaver, step.cleaverMarked, Cost},
                                                 std::tuple{Pistol, step.pistolMarked, QStringLiteral("Name")}}) {
            EXPECT_EQ(mark(file).isValid(), marked) << step.step << ' ' << file.toStdString();
            if (marked) {
                EXPECT_EQ(mark(file), Cell(file, cell).data(Qt::BackgroundRole)) << step.step; // the cell's own mark
            }
        }
        for (const QString& file : step.redrawn)
            EXPECT_TRUE(redrawnRow(file)) << step.step << ' ' << file.toStdString();
    }
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('\n')).toStdString();
}

TEST_F(TableUndoTest, TheTablesContextMenuAndButtonsOfferItsOwnEntries) {
    // Under this policy Qt builds the context menu from the widget's own actions, so checking that
    // list, order and separator included, checks the menu without opening it.
    EXPECT_EQ(m_table->contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList entries;
    for (const QAction* action : m_table->actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Undo"), QStringLiteral("Redo"), QStringLiteral("-"),
                                    QStringLiteral("Copy"), QStringLiteral("Paste")}));
    // The buttons keep their short captions; the name of the step goes into their tooltips, which
    // are just as bare while there is no step.
    EXPECT_EQ(Control<QPushButton>("BitBtnTableUndo")->text(), QStringLiteral("Undo"));
    EXPECT_EQ(Control<QPushButton>("BitBtnTableRedo")->text(), QStringLiteral("Redo"));
    EXPECT_EQ(Control<QPushButton>("BitBtnTableUndo")->toolTip(), QStringLiteral("Undo"));
}

// "Undo" clicked while a cell is typed into: the typing is committed, as leaving the cell for the
// button would, and is the step taken back.
TEST_F(TableUndoTest, UndoWhileACellIsTypedIntoTakesTheTypingBack) {
    ASSERT_NO_FATAL_FAILURE(Activate());
    TypeKeys(Cleaver, QStringLiteral("Name"), QStringLiteral("Sharp Cleaver"));
    OpenEditor(Cleaver, DmgMin, QStringLiteral("20"));
    // A click made by code does not move the focus, so the editor is still open with its "20"
    // uncommitted when the undo begins.
    Control<QPushButton>("BitBtnTableUndo")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(Text(Cleaver, DmgMin), QStringLiteral("6"));
    // If the typing were merely dropped, the undo would take back the step before it and the old
    // name would show here.
    EXPECT_EQ(Text(Cleaver, QStringLiteral("Name")), QStringLiteral("Sharp Cleaver"));
    EXPECT_EQ(RedoText(), QStringLiteral("Redo Dmg min of Rusty Cleaver"));
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Name of Rusty Cleaver"));
}

// Sorted by cost, dearest first, the pistol's row is the first: the paste follows the rows as
// shown, and one undo takes back all four cells.
TEST_F(TableUndoTest, APasteOverTwoRowsAndTwoColumnsIsOneStepInTheRowsAsShown) {
    ASSERT_NO_FATAL_FAILURE(Activate());
    // Puts 275 above 100, the reverse of the file name order, so a paste that followed the
    // unsorted rows would land in the wrong items.
    m_table->sortByColumn(Column(Cost), Qt::DescendingOrder);
    ASSERT_EQ(Files(), (QStringList{Pistol, Cleaver}));
    const QStringList before = {Text(Pistol, DmgMin), Text(Pistol, DmgMax), Text(Cleaver, DmgMin),
                                Text(Cleaver, DmgMax)};
    m_table->setCurrentIndex(Cell(Pistol, DmgMin));
    // The current cell is the upper left corner: 30 and 40 go to the pistol, 10 and 14 to the
    // cleaver below it. The final line break ends the second row and must not count as a third.
    SetClipboard(QStringLiteral("30\t40\r\n10\t14\r\n")); // as a spreadsheet copies
    Press(Qt::Key_V, Qt::ControlModifier);
    // Reads the cells by file name rather than by position, in the same order as the list taken
    // before the paste, so the two can be compared directly.
    const auto shown = [this] {
        return QStringList{Text(Pistol, DmgMin), Text(Pistol, DmgMax), Text(Cleaver, DmgMin), Text(Cleaver, DmgMax)};
    };
    const QStringList pasted = {QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("10"), QStringLiteral("14")};
    ASSERT_EQ(shown(), pasted);
    EXPECT_TRUE(Highlighted(Cleaver, DmgMax));
    EXPECT_EQ(Control<QLabel>("LabelTableChanges")->text(), QStringLiteral("2 item(s) changed, not saved yet"));
    // The step counts cells and the label above counts items, so the same paste is 4 in one and 2
    // in the other.
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Paste of 4 cells"));

    Trigger("TableUndo1");
    EXPECT_EQ(shown(), before);
    EXPECT_FALSE(Highlighted(Pistol, DmgMin));
    EXPECT_FALSE(Highlighted(Cleaver, DmgMax));
    ExpectUnchanged();
    EXPECT_FALSE(Control<QAction>("TableUndo1")->isEnabled()); // one step, not four
    Trigger("TableRedo1");
    EXPECT_EQ(shown(), pasted);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('\n')).toStdString();
}

TEST_F(TableUndoTest, CopyGivesTheSelectedCellsAndOneValueFillsTheSelection) {
    ASSERT_NO_FATAL_FAILURE(Activate());
    const QString cleaverMax = Text(Cleaver, DmgMax);
    const QString pistolMax = Text(Pistol, DmgMax);
    SelectCells(Cleaver, DmgMin, Pistol, DmgMax);
    Press(Qt::Key_C, Qt::ControlModifier);
    // Tabs part the columns and a line break parts the rows, with none after the last row.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("6\t%1\n3\t%2").arg(cleaverMax, pistolMax));

    // One value against four selected cells goes into each of them. The selection is still the one
    // made for the copy.
    SetClipboard(QStringLiteral("9"));
    Press(Qt::Key_V, Qt::ControlModifier);
    for (const QString& file : {Cleaver, Pistol})
        for (const QString& caption : {DmgMin, DmgMax})
            EXPECT_EQ(Text(file, caption), QStringLiteral("9")) << file.toStdString() << ' ' << caption.toStdString();
    EXPECT_EQ(Text(Cleaver, Cost), QStringLiteral("100")); // outside the selection
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Paste of 4 cells"));
    Trigger("TableUndo1");
    EXPECT_EQ(Text(Pistol, DmgMin), QStringLiteral("3"));
    EXPECT_EQ(Text(Cleaver, DmgMax), cleaverMax);
    ExpectUnchanged();
}

// A row copied whole goes back into another row's values: its file name and layer stay.
TEST_F(TableUndoTest, AWholeRowPastedSkipsTheFileAndLayerColumns) {
    ASSERT_NO_FATAL_FAILURE(Activate());
    // The file name is column 0 and the layer is the last column, so the values that a paste may
    // change are columns 1 to layer - 1.
    const int layer = Model()->columnCount() - 1;
    const QString pistolLayer = Model()->index(Row(Pistol), layer).data().toString();
    m_table->selectRow(Row(Cleaver));
    Trigger("TableCopy1");
    // Starting at column 0 lines the copied row up with the target column by column; starting
    // further right would shift each value into a wrong column.
    m_table->setCurrentIndex(Model()->index(Row(Pistol), 0));
    // Clears what setCurrentIndex has just selected but keeps the current cell, so the paste takes
    // its place from that cell alone.
    m_table->clearSelection();
    Trigger("TablePaste1");
    ASSERT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Model()->index(Row(Pistol), 0).data().toString(), Pistol);
    EXPECT_EQ(Model()->index(Row(Pistol), layer).data().toString(), pistolLayer);
    for (int column = 1; column < layer; ++column)
        EXPECT_EQ(Model()->index(Row(Pistol), column).data().toString(),
                  Model()->index(Row(Cleaver), column).data().toString())
            << Model()->headerData(column, Qt::Horizontal).toString().toStdString();
    // Only the cells written are counted: with 10 columns layer would be 9, and columns 1 to 8
    // make 8 cells.
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Paste of %1 cells").arg(layer - 1));
    Trigger("TableUndo1");
    EXPECT_EQ(Text(Pistol, QStringLiteral("Name")), QStringLiteral("Pipe Pistol"));
    EXPECT_EQ(Text(Pistol, Cost), QStringLiteral("275"));
    ExpectUnchanged();
}

// The fourth value is refused after three were taken: those three are put back as well.
TEST_F(TableUndoTest, APasteWithARefusedValueKeepsNothingAndSaysWhy) {
    ASSERT_NO_FATAL_FAILURE(Activate());
    const QString cleaverMax = Text(Cleaver, DmgMax);
    m_table->setCurrentIndex(Cell(Cleaver, DmgMin));
    // In the rows as shown, 10 and 12 go to the cleaver and 7 to the pistol's Dmg min; "lots" then
    // meets the pistol's Dmg max, a whole number, and is refused.
    SetClipboard(QStringLiteral("10\t12\n7\tlots"));
    Press(Qt::Key_V, Qt::ControlModifier);
    // Comparing the whole list also proves that the refusal is reported once, with the file, the
    // column and the value at fault.
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("00000011.pro, Dmg max: 'lots' is not a valid integer value")});
    EXPECT_EQ(Text(Cleaver, DmgMin), QStringLiteral("6"));
    EXPECT_EQ(Text(Cleaver, DmgMax), cleaverMax);
    EXPECT_EQ(Text(Pistol, DmgMin), QStringLiteral("3"));
    EXPECT_FALSE(Highlighted(Cleaver, DmgMin));
    ExpectUnchanged();
    EXPECT_FALSE(Control<QAction>("TableUndo1")->isEnabled()); // no step either
}

TEST_F(TableUndoTest, AnImportIsUndoneInOneStep) {
    TempFolder files;
    // The answer takes the place of a choice in the file dialog, so it must be set before the
    // click. In the file, the first column picks the row and the heading "Cost" the table's
    // column.
    f.ui.fileAnswers = {
        files.Write(QStringLiteral("prices.csv"), "file,Cost\r\n00000004.pro,55\r\n00000011.pro,66\r\n")};
    Control<QPushButton>("BitBtnTableImport")->click();
    ASSERT_EQ(Text(Pistol, Cost), QStringLiteral("66"));
    // The step is named by the file's name alone, without its folder.
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Import of prices.csv"));
    Trigger("TableUndo1");
    EXPECT_EQ(Text(Cleaver, Cost), QStringLiteral("100"));
    EXPECT_EQ(Text(Pistol, Cost), QStringLiteral("275"));
    EXPECT_FALSE(Highlighted(Pistol, Cost));
    ExpectUnchanged();
    EXPECT_FALSE(Control<QAction>("TableUndo1")->isEnabled());
    EXPECT_EQ(RedoText(), QStringLiteral("Redo Import of prices.csv"));
    Trigger("TableRedo1");
    EXPECT_EQ(Text(Cleaver, Cost), QStringLiteral("55"));
    EXPECT_EQ(Text(Pistol, Cost), QStringLiteral("66"));
}

TEST_F(TableUndoTest, ARevertIsUndoneAndItsEditsComeBack) {
    ASSERT_TRUE(Type(Cleaver, Cost, QStringLiteral("999")));
    ASSERT_TRUE(Type(Pistol, DmgMin, QStringLiteral("1")));
    Control<QPushButton>("BitBtnTableRevert")->click();
    ASSERT_EQ(Text(Cleaver, Cost), QStringLiteral("100"));
    ExpectUnchanged();
    // The revert is a third step on top of the two edits and does not erase them.
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Revert"));
    Trigger("TableUndo1");
    EXPECT_EQ(Text(Cleaver, Cost), QStringLiteral("999"));
    EXPECT_EQ(Text(Pistol, DmgMin), QStringLiteral("1"));
    EXPECT_TRUE(Highlighted(Pistol, DmgMin));
    EXPECT_EQ(Control<QLabel>("LabelTableChanges")->text(), QStringLiteral("2 item(s) changed, not saved yet"));
    // With the revert taken back, the last edit is again the next step to undo, so the history
    // from before the revert is intact.
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Dmg min of Pipe Pistol"));
    Trigger("TableRedo1");
    EXPECT_EQ(Text(Pistol, DmgMin), QStringLiteral("3"));
    ExpectUnchanged();
}

TEST_F(TableUndoTest, ASavedStepWritesThePreviousBytesBackAndRedoWritesItAgain) {
    const QByteArray before = Weapon4();
    ASSERT_TRUE(Type(Cleaver, DmgMin, QStringLiteral("20")));
    Control<QPushButton>("BitBtnTableSave")->click();
    QByteArray saved = before;
    // The field is a 32-bit number with its highest byte first, so the byte at offset + 3 is the
    // lowest. Going from 6 to 20 changes that byte alone, and comparing the whole file proves that
    // nothing else was written.
    saved[Weapon::MinDamage.offset + 3] = 20;
    ASSERT_EQ(Weapon4(), saved);
    EXPECT_EQ(UndoText(), QStringLiteral("Undo saved Dmg min of Rusty Cleaver"));

    // No "Save" follows: the undo of a saved step must itself bring the file back, byte for byte.
    Trigger("TableUndo1");
    EXPECT_EQ(Weapon4(), before);
    EXPECT_EQ(Text(Cleaver, DmgMin), QStringLiteral("6"));
    EXPECT_FALSE(Highlighted(Cleaver, DmgMin));
    // The file and the table agree again after the write, so the undo must not leave an edit
    // waiting for "Save".
    ExpectUnchanged();
    EXPECT_EQ(RedoText(), QStringLiteral("Redo saved Dmg min of Rusty Cleaver"));
    Trigger("TableRedo1");
    EXPECT_EQ(Weapon4(), saved);
    EXPECT_EQ(Text(Cleaver, DmgMin), QStringLiteral("20"));
    ExpectUnchanged();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('\n')).toStdString();
}

// The history lasts the session: a saved step is taken back from the table opened again, while
// the edits dropped at its close are no steps any more.
TEST_F(TableUndoTest, ASavedStepOutlivesTheTablesCloseAndDroppedEditsLeaveTheHistory) {
    const QByteArray before = Weapon4();
    ASSERT_TRUE(Type(Cleaver, DmgMin, QStringLiteral("20")));
    Control<QPushButton>("BitBtnTableSave")->click();
    // This second edit is never saved, so the history holds one saved step with an unsaved one on
    // top when the table closes.
    ASSERT_TRUE(Type(Pistol, Cost, QStringLiteral("1")));
    f.ui.confirmAnswers = {true}; // drop the cost
    ItemTableReference->close();
    ASSERT_FALSE(ItemTableReference->isVisible());
    Choose("ItemTable1");
    // The pointer kept so far belongs to the table that was closed; it is looked up again so that
    // Cell, Text and the other helpers read the one now open.
    m_table = ItemTableReference->findChild<QTableView*>(QStringLiteral("TableViewItems"));
    ASSERT_NE(m_table, nullptr);
    EXPECT_EQ(Text(Pistol, Cost), QStringLiteral("275"));
    // The dropped cost must not turn into a step to redo; the line after shows that it is no step
    // to undo either.
    EXPECT_FALSE(Control<QAction>("TableRedo1")->isEnabled());
    EXPECT_EQ(UndoText(), QStringLiteral("Undo saved Dmg min of Rusty Cleaver"));

    Trigger("TableUndo1");
    EXPECT_EQ(Weapon4(), before);
    EXPECT_EQ(Text(Cleaver, DmgMin), QStringLiteral("6"));
    ExpectUnchanged();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('\n')).toStdString();
}

TEST_F(TableUndoTest, ASavedStepIsRefusedOverAnotherProgramsChange) {
    ASSERT_TRUE(Type(Cleaver, DmgMin, QStringLiteral("20")));
    Control<QPushButton>("BitBtnTableSave")->click();
    QByteArray elsewhere = Weapon4();
    // Changes the cost, not the damage that the step would restore: a change anywhere in the file
    // is enough to refuse the step.
    elsewhere[Common::Cost.offset + 3] = 5;
    MakeWritable(Cleaver);
    WriteWholeFile(Proto(Cleaver), elsewhere);
    Trigger("TableUndo1");
    // The file keeps both the saved damage of 20 and the other program's cost of 5; a partial undo
    // would differ from these bytes.
    EXPECT_EQ(Weapon4(), elsewhere);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral(
                              "Not undone or redone: 00000004.pro was changed by another program since Quillon saved "
                              "it, and that change is kept. The steps before it are forgotten.")});
    EXPECT_FALSE(Control<QAction>("TableUndo1")->isEnabled());
    EXPECT_EQ(UndoText(), QStringLiteral("Undo"));
    EXPECT_EQ(Text(Cleaver, DmgMin), QStringLiteral("20"));
    ExpectUnchanged();
}

// The pistol is saved, the cleaver could not be and keeps its edit: the pistol's saved step
// waits until that edit is saved or taken back, and its history is kept meanwhile.
TEST_F(TableUndoTest, ASavedStepIsRefusedWhileAnotherEditIsPending) {
    ASSERT_TRUE(Type(Cleaver, Cost, QStringLiteral("7")));
    ASSERT_TRUE(Type(Pistol, Cost, QStringLiteral("8")));
    ASSERT_TRUE(QFile::remove(Proto(Cleaver)));
    // A folder now has the cleaver's file name, so saving the cleaver fails while the pistol can
    // still be written.
    ASSERT_TRUE(QDir().mkdir(Proto(Cleaver))); // cannot be replaced
    Control<QPushButton>("BitBtnTableSave")->click();
    ASSERT_EQ(Messages().size(), 1);
    const QByteArray pistol = ReadWholeFile(Proto(Pistol));
    // Confirms that the pistol reached the disk although the cleaver's save failed, since only
    // then is its step a saved one.
    ASSERT_EQ(quint8(pistol[Common::Cost.offset + 3]), 8);
    EXPECT_EQ(UndoText(), QStringLiteral("Undo saved Cost of Pipe Pistol"));

    Trigger("TableUndo1");
    ASSERT_EQ(Messages().size(), 2);
    EXPECT_EQ(Messages()[1], QStringLiteral("Not undone or redone: edits are not saved yet; save them or take them "
                                            "back first."));
    // The refusal comes before any write, so the pistol's file is the same as after the save.
    EXPECT_EQ(ReadWholeFile(Proto(Pistol)), pistol);
    EXPECT_EQ(Text(Pistol, Cost), QStringLiteral("8"));
    // The step is still offered under the same name, unlike after another program's change, where
    // the history is dropped.
    EXPECT_EQ(UndoText(), QStringLiteral("Undo saved Cost of Pipe Pistol"));
}

} // namespace
