/*
 * Drives the item table window through its own widgets and checks three places after each action:
 * the cells, the prototype files and message cache on disk, and the messages and questions
 * recorded in f.ui. An edit lives in the table until "Save" writes it, so the tests take a file's
 * bytes first and compare them afterwards. Answers for dialogs are put into f.ui before the click
 * that asks for them. Two further fixtures build on the common one: the first alters a weapon
 * before the table reads it, the second measures the frozen columns' geometry against the grid's.
 */
#include "app/ItemTableFixture.h"
#include "game/MessageCache.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

namespace {

using namespace ProtoLayout;

// Each cell here is found by file name and column caption, so the checks do not depend on where a
// row or column stands in the grid.
TEST_F(ItemTableTest, OpensOnTheWeaponsWithThePagesCaptionsAndLocksTheMainWindow) {
    EXPECT_EQ(Control<QTabBar>("TabBarItemTypes")->tabText(Control<QTabBar>("TabBarItemTypes")->currentIndex()),
              QStringLiteral("Weapon"));
    // The weapons tab lists weapons alone, in file order. The containers 00000002.pro and
    // 00000009.pro, checked below, belong to another tab.
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("00000004.pro"), QStringLiteral("00000011.pro")}));
    EXPECT_EQ(Cell(QStringLiteral("00000004.pro"), QStringLiteral("Name")).data().toString(), QStringLiteral("Rusty Cleaver"));
    EXPECT_EQ(Cell(QStringLiteral("00000004.pro"), QStringLiteral("Dmg min")).data().toString(), QStringLiteral("6"));
    EXPECT_EQ(Cell(QStringLiteral("00000011.pro"), QStringLiteral("Material")).data().toString(), QStringLiteral("Wood"));
    // The main window is disabled while the table is open, so an item cannot be edited in both
    // places at once. The closing test checks that it is enabled again.
    EXPECT_FALSE(Window().isEnabled());
    // The tab index is the numeric value of ItemType. A reordering of the tabs or of the enum
    // breaks this cast here and in the tests below.
    Control<QTabBar>("TabBarItemTypes")->setCurrentIndex(int(ItemType::Container));
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("00000002.pro"), QStringLiteral("00000009.pro")}));
    // "Max size" is a container's field, so finding its column shows that the columns change with
    // the tab as well as the rows.
    EXPECT_GE(Column(QStringLiteral("Max size")), 0);
}

// Covers the whole life of an edit: typed, highlighted, counted, written by "Save" and then no
// longer pending. One edit goes to the prototype file, the other to the message cache.
TEST_F(ItemTableTest, AnEditIsHighlightedUntilSavedAndTheSaveWritesThatFieldAndThatTextAlone) {
    // The reference for both comparisons below: equal before the save, and differing in one byte
    // after it.
    const QByteArray before = Weapon4();
    ASSERT_TRUE(Type(QStringLiteral("00000004.pro"), QStringLiteral("Dmg min"), QStringLiteral("20")));
    ASSERT_TRUE(Type(QStringLiteral("00000004.pro"), QStringLiteral("Name"), QStringLiteral("Sharp Cleaver")));
    EXPECT_TRUE(Cell(QStringLiteral("00000004.pro"), QStringLiteral("Dmg min")).data(Qt::BackgroundRole).isValid());
    // The neighbouring cell of the same row stays plain: the highlight belongs to the edited cell
    // and not to the item.
    EXPECT_FALSE(Cell(QStringLiteral("00000004.pro"), QStringLiteral("Dmg max")).data(Qt::BackgroundRole).isValid());
    // The label counts items and not cells: two cells were edited, both of weapon 4, which makes
    // 1.
    EXPECT_EQ(Control<QLabel>("LabelTableChanges")->text(), QStringLiteral("1 item(s) changed, not saved yet"));
    EXPECT_EQ(Weapon4(), before); // nothing written before "Save"

    Control<QPushButton>("BitBtnTableSave")->click();
    QByteArray expected = before;
    // Fields are stored with the highest byte first, so a small value sits in the fourth byte,
    // offset + 3. The damage goes from 6 to 20, and as both fit in one byte the other three stay
    // as they were. The new name does not appear in these bytes.
    expected[Weapon::MinDamage.offset + 3] = 20;
    EXPECT_EQ(Weapon4(), expected);
    // An item's name is kept as message text under 100 times its number: 4 * 100 = 400.
    EXPECT_EQ(ReadMessageText(ItemTextCache(), 400), QByteArray("Sharp Cleaver"));
    // 400 alone has changed. The description's text, one number higher at 401, must not be
    // rewritten along with the name.
    EXPECT_EQ(ChangedMessageNumbers(ItemTextCache()), QList<int>{400});
    EXPECT_FALSE(Cell(QStringLiteral("00000004.pro"), QStringLiteral("Dmg min")).data(Qt::BackgroundRole).isValid());
    // With nothing left to write the button is disabled again; its state tells the other tests
    // whether edits are pending.
    EXPECT_FALSE(Control<QPushButton>("BitBtnTableSave")->isEnabled());
    EXPECT_TRUE(Rows().contains(QStringLiteral("00000004.pro|Sharp Cleaver"))); // the catalogue follows
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
}

// Ctrl+S saves the table's edits, as its "Save" does.
TEST_F(ItemTableTest, CtrlSSavesTheTablesEdits) {
    const QByteArray before = Weapon4();
    ASSERT_TRUE(Type(QStringLiteral("00000004.pro"), QStringLiteral("Dmg min"), QStringLiteral("21")));
    // The key goes to the grid, where the focus is while someone edits, and not to the button it
    // is meant to trigger.
    QTest::keyClick(m_table, Qt::Key_S, Qt::ControlModifier);
    QTest::qWait(300); // a button's shortcut clicks it as a user's click does, after a moment
    QByteArray expected = before;
    expected[Weapon::MinDamage.offset + 3] = 21;
    EXPECT_EQ(Weapon4(), expected);
    EXPECT_FALSE(Control<QPushButton>("BitBtnTableSave")->isEnabled());
}

// Saving in the table must also refresh an item that the main window has on view; otherwise it
// would go on showing the old values.
TEST_F(ItemTableTest, TheItemViewShowsTheSavedValuesAfterwards) {
    // The fixture's table is closed first because the main window is disabled while it is open,
    // and an item has to be selected there.
    ItemTableReference->close();
    SelectFile(QStringLiteral("00000004.pro"));
    // The view holds 6 before the edit, so the 9 found at the end can only have come from a
    // refresh after the save.
    ASSERT_EQ(Shown("EditMinDmg"), QVariant(QStringLiteral("6")));
    Choose("ItemTable1");
    // The reopened table is a new window with a grid of its own. Without this line m_table would
    // still point at the grid of the window just closed.
    m_table = ItemTableReference->findChild<QTableView*>(QStringLiteral("TableViewItems"));
    ASSERT_TRUE(Type(QStringLiteral("00000004.pro"), QStringLiteral("Dmg min"), QStringLiteral("9")));
    ASSERT_TRUE(Type(QStringLiteral("00000004.pro"), QStringLiteral("Name"), QStringLiteral("Fine Cleaver")));
    Control<QPushButton>("BitBtnTableSave")->click();
    EXPECT_EQ(Shown("EditMinDmg"), QVariant(QStringLiteral("9")));
    EXPECT_EQ(Shown("Edit_item_name"), QVariant(QStringLiteral("Fine Cleaver")));
}

// A save goes item by item: one that fails is reported and stays pending, and it does not hold
// back the rest.
TEST_F(ItemTableTest, AnItemThatCannotBeWrittenIsNamedAndKeepsItsEditsWhileTheOthersAreSaved) {
    // Both items are edited before the file is replaced by a folder, so the failure occurs in the
    // save and not in the editing.
    ASSERT_TRUE(Type(QStringLiteral("00000004.pro"), QStringLiteral("Cost"), QStringLiteral("7")));
    ASSERT_TRUE(Type(QStringLiteral("00000011.pro"), QStringLiteral("Cost"), QStringLiteral("8")));
    // A folder where weapon 4's prototype was: it cannot be replaced.
    ASSERT_TRUE(QFile::remove(Proto(QStringLiteral("00000004.pro"))));
    // A folder of the same name needs no special permissions to block the write, unlike a
    // read-only file, which the program may simply make writable.
    ASSERT_TRUE(QDir().mkdir(Proto(QStringLiteral("00000004.pro"))));
    Control<QPushButton>("BitBtnTableSave")->click();
    ASSERT_EQ(f.ui.messages.size(), 1);
    // Only the start is compared, up to the file name. The reason that follows is left open, as
    // its wording may depend on the system.
    EXPECT_TRUE(f.ui.messages[0].startsWith(
        QStringLiteral("These items could not be written; their changes stay in the table:\n00000004.pro: ")))
        << f.ui.messages[0].toStdString();
    // The pistol comes after the failing weapon in the list, so its written cost shows that the
    // save went on past the failure. The value 8 is read from the field's lowest byte.
    EXPECT_EQ(quint8(ReadWholeFile(Proto(QStringLiteral("00000011.pro")))[Common::Cost.offset + 3]), 8);
    // The highlight now separates the two outcomes: still there for the item that failed, gone for
    // the one that was written.
    EXPECT_TRUE(Cell(QStringLiteral("00000004.pro"), QStringLiteral("Cost")).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(Cell(QStringLiteral("00000011.pro"), QStringLiteral("Cost")).data(Qt::BackgroundRole).isValid());
    // The button stays enabled because weapon 4 still has a pending edit, which lets the user try
    // again.
    EXPECT_TRUE(Control<QPushButton>("BitBtnTableSave")->isEnabled());
}

// Three kinds of column refuse for three reasons: a number that does not parse, a name with
// characters it may not hold, and a list value that is neither a row's caption nor a number.
TEST_F(ItemTableTest, ABadValueIsRefusedInTheCellWithTheReason) {
    const QByteArray before = Weapon4();
    EXPECT_FALSE(Type(QStringLiteral("00000004.pro"), QStringLiteral("Dmg min"), QStringLiteral("lots")));
    EXPECT_FALSE(Type(QStringLiteral("00000004.pro"), QStringLiteral("Name"), QStringLiteral("{x}")));
    EXPECT_FALSE(Type(QStringLiteral("00000004.pro"), QStringLiteral("Material"), QStringLiteral("Cheese")));
    // One message for each refusal, in the order typed; the indexes below depend on it.
    ASSERT_EQ(f.ui.messages.size(), 3);
    EXPECT_EQ(f.ui.messages[0], QStringLiteral("00000004.pro, Dmg min: 'lots' is not a valid integer value"));
    EXPECT_TRUE(f.ui.messages[1].startsWith(QStringLiteral("00000004.pro, Name: Not saved: the name holds")));
    EXPECT_EQ(f.ui.messages[2],
              QStringLiteral("00000004.pro, Material: 'Cheese' is no row of the list \"Material\" and no number"));
    // A refused value leaves the cell as it was and creates no pending edit, so "Save" stays
    // disabled in the next check.
    EXPECT_EQ(Cell(QStringLiteral("00000004.pro"), QStringLiteral("Dmg min")).data().toString(), QStringLiteral("6"));
    EXPECT_FALSE(Control<QPushButton>("BitBtnTableSave")->isEnabled());
    EXPECT_EQ(Weapon4(), before);
}

TEST_F(ItemTableTest, RevertDropsTheEditsAndWritesNothing) {
    const QByteArray before = Weapon4();
    ASSERT_TRUE(Type(QStringLiteral("00000004.pro"), QStringLiteral("Cost"), QStringLiteral("999")));
    Control<QPushButton>("BitBtnTableRevert")->click();
    // 100 is the cost stored in the file, so the cell has gone back to the value that was read.
    EXPECT_EQ(Cell(QStringLiteral("00000004.pro"), QStringLiteral("Cost")).data().toString(), QStringLiteral("100"));
    EXPECT_FALSE(Control<QPushButton>("BitBtnTableSave")->isEnabled());
    EXPECT_EQ(Weapon4(), before);
}

// Also shows that sorting works on the edited values, since the cost sorted here has not been
// saved.
TEST_F(ItemTableTest, NumbersSortAsNumbersAndTheFilterTakesAFileNameOrAName) {
    // The edit makes the two ways of sorting differ. With the stored costs, 100 and 275 come in
    // the same order as numbers and as text; with 1000, text would put "1000" before "275".
    ASSERT_TRUE(Type(QStringLiteral("00000004.pro"), QStringLiteral("Cost"), QStringLiteral("1000")));
    m_table->sortByColumn(Column(QStringLiteral("Cost")), Qt::AscendingOrder);
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("00000011.pro"), QStringLiteral("00000004.pro")})); // 275 < 1000
    m_table->sortByColumn(Column(QStringLiteral("Name")), Qt::AscendingOrder);
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("00000011.pro"), QStringLiteral("00000004.pro")})); // Pipe < Rusty
    // Each entry replaces the filter before it. "pistol" finds "Pipe Pistol", so case does not
    // matter, and part of a file name is enough. The last entry clears the filter and brings both
    // rows back in the order of the name sort above, pistol first.
    const struct {
        QString typed;
        QStringList shown;
    } filters[] = {
        {QStringLiteral("pistol"), {QStringLiteral("00000011.pro")}},
        {QStringLiteral("00000004"), {QStringLiteral("00000004.pro")}},
        {QStringLiteral("axe"), {}},
        {QString(), {QStringLiteral("00000011.pro"), QStringLiteral("00000004.pro")}},
    };
    for (const auto& filter : filters) {
        Control<QLineEdit>("EditTableFilter")->setText(filter.typed);
        EXPECT_EQ(Files(), filter.shown) << filter.typed.toStdString();
    }
}

// The same button is clicked twice with different answers: the first keeps the window and its
// edits, the second drops them.
TEST_F(ItemTableTest, ClosingWithEditsAsksAndKeepsThemUnlessTheUserDropsThem) {
    const QByteArray before = Weapon4();
    ASSERT_TRUE(Type(QStringLiteral("00000004.pro"), QStringLiteral("Cost"), QStringLiteral("999")));
    // Answers are used up in order: false for the first click, true for the second.
    f.ui.confirmAnswers = {false, true};
    Control<QPushButton>("BitBtnTableClose")->click();
    // Checked between the two clicks, while exactly one question has been asked.
    ASSERT_EQ(f.ui.questions.size(), 1);
    EXPECT_EQ(f.ui.questions[0],
              QStringLiteral("The table holds unsaved changes of 1 item(s). Close it and drop them?"));
    EXPECT_TRUE(ItemTableReference->isVisible());
    Control<QPushButton>("BitBtnTableClose")->click();
    // The window is deleted later, by an event that waits for an event loop. None is running in
    // the test, so the event is delivered by hand; without it the reference below would not be
    // null yet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ItemTableReference, nullptr);
    EXPECT_TRUE(Window().isEnabled());
    EXPECT_EQ(Weapon4(), before);
}

// One table goes through three steps in turn, and the later ones build on the earlier: the cost
// imported first is the one the export must contain.
TEST_F(ItemTableTest, AnImportBecomesEditsToSaveAndAnExportWritesTheTab) {
    TempFolder files;
    const QString import = files.Write(QStringLiteral("prices.csv"), "file,Cost\r\n00000004.pro,55\r\n");
    // Stands for the user's choice in the file dialog and must be set before the click that opens
    // it.
    f.ui.fileAnswers = {import};
    Control<QPushButton>("BitBtnTableImport")->click();
    EXPECT_EQ(Cell(QStringLiteral("00000004.pro"), QStringLiteral("Cost")).data().toString(), QStringLiteral("55"));
    EXPECT_TRUE(Cell(QStringLiteral("00000004.pro"), QStringLiteral("Cost")).data(Qt::BackgroundRole).isValid());
    // The message counts items, as the label under the table does. The cell is highlighted like a
    // typed edit, and the file is written by a later "Save".
    EXPECT_EQ(f.ui.messages, QStringList{QStringLiteral("The import changed 1 item(s) in the table; \"Save\" writes them.")});

    const QString exported = files.File(QStringLiteral("weapons.json"));
    f.ui.fileAnswers = {exported};
    Control<QPushButton>("BitBtnTableExport")->click();
    const QByteArray json = ReadWholeFile(exported);
    EXPECT_TRUE(json.contains("\"file\": \"00000004.pro\", \"type\": \"weapon\"")) << json.toStdString();
    EXPECT_TRUE(json.contains("\"Cost\": 55")); // as the table shows it
    // 00000002.pro is a container, so its absence shows that the export covers the current tab and
    // not the whole catalogue.
    EXPECT_FALSE(json.contains("00000002.pro"));

    const QString bad = files.Write(QStringLiteral("bad.csv"), "file,Cost\r\n00000004.pro,cheap\r\n");
    f.ui.fileAnswers = {bad};
    Control<QPushButton>("BitBtnTableImport")->click();
    // The last message is taken because those of the earlier steps are still in the list.
    EXPECT_EQ(f.ui.messages.back(),
              QStringLiteral("Nothing was imported: 1 problem(s).\nbad.csv:2:Cost: 'cheap' is not a valid integer value"));
}

// Weapon 4 (caliber 4, D Energy Cell) given ammo 5 (caliber 5, .223) as its default ammunition:
// its cell is marked, the calibers in its tooltip, until the two agree as edited, on either side.
class AmmoCaliberTableTest : public ItemTableTest {
protected:
    // The file is changed before the base SetUp runs, so that the table reads the clashing
    // ammunition as stored data and not as an edit.
    void SetUp() override {
        QByteArray cleaver = Weapon4();
        SetFieldValue(cleaver, Weapon::DefaultAmmoPid, 5);
        WriteWholeFile(Proto(QStringLiteral("00000004.pro")), cleaver);
        ItemTableTest::SetUp();
    }
};

// The mark has to follow edits made on either tab, before any save. Starting from a clash, the
// steps change the ammunition, then the weapon, and at last remove the ammunition, each on top of
// the one before.
TEST_F(AmmoCaliberTableTest, ADefaultAmmunitionOfAnotherCaliberIsMarkedUntilTheCalibersAgree) {
    const QString cleaver = QStringLiteral("00000004.pro");
    const QString caliber = QStringLiteral("Caliber type");
    const QString ammo = QStringLiteral("Def. ammo");
    // %1 is the ammunition's caliber and %2 the weapon's. After step three, for example, it reads
    // 9mm against D Energy Cell.
    const QString clash = QStringLiteral("Ammunition of caliber %1, where the weapon's is %2");
    auto* types = Control<QTabBar>("TabBarItemTypes");
    // The order matters, since no step is undone. The ammunition becomes 9mm in step three and
    // stays so; in step six the weapon's .223 therefore clashes with 9mm and not with the
    // ammunition's first caliber. "None" on either side leaves nothing to compare and so no mark.
    const struct {
        const char* step;
        ItemType tab;
        QString file;
        QString caption;
        QString value;
        QString tip; // empty: no mark
    } steps[] = {
        {"as read", ItemType::Weapon, {}, {}, {}, clash.arg(QStringLiteral(".223"), QStringLiteral("D Energy Cell"))},
        {"the ammunition of the weapon's caliber", ItemType::Ammo, QStringLiteral("00000005.pro"), caliber,
         QStringLiteral("D Energy Cell"), {}},
        {"the ammunition of another", ItemType::Ammo, QStringLiteral("00000005.pro"), caliber, QStringLiteral("9mm"),
         clash.arg(QStringLiteral("9mm"), QStringLiteral("D Energy Cell"))},
        {"the weapon of the ammunition's", ItemType::Weapon, cleaver, caliber, QStringLiteral("9mm"), {}},
        {"the weapon of no caliber", ItemType::Weapon, cleaver, caliber, QStringLiteral("None"), {}},
        {"the weapon of another", ItemType::Weapon, cleaver, caliber, QStringLiteral(".223"),
         clash.arg(QStringLiteral("9mm"), QStringLiteral(".223"))},
        {"no default ammunition", ItemType::Weapon, cleaver, ammo, QStringLiteral("None"), {}},
    };
    for (const auto& step : steps) {
        types->setCurrentIndex(int(step.tab));
        // The first step has no file: it checks the table as it was read, without an edit.
        if (!step.file.isEmpty()) {
            ASSERT_TRUE(Type(step.file, step.caption, step.value)) << step.step;
        }
        // The weapon's cell is checked on its own tab even when the edit was made on the
        // ammunition's, so a change there has to reach the weapon's row.
        types->setCurrentIndex(int(ItemType::Weapon));
        const QModelIndex cell = Cell(cleaver, ammo);
        // The mark is the text colour, which keeps it apart from the background that shows an
        // unsaved edit; a cell can have both.
        EXPECT_EQ(cell.data(Qt::ForegroundRole).isValid(), !step.tip.isEmpty()) << step.step;
        if (!step.tip.isEmpty()) {
            EXPECT_EQ(cell.data(Qt::ToolTipRole).toString(), step.tip) << step.step;
        } else {
            // The tooltip may hold other text, so it is only required not to mention calibers.
            EXPECT_FALSE(cell.data(Qt::ToolTipRole).toString().contains(QLatin1String("caliber"))) << step.step;
        }
        // The pistol's ammunition is not part of any step, so a mark there would mean that the
        // comparison had used the wrong row.
        EXPECT_FALSE(Cell(QStringLiteral("00000011.pro"), ammo).data(Qt::ForegroundRole).isValid()) << step.step;
        EXPECT_FALSE(Cell(cleaver, caliber).data(Qt::ForegroundRole).isValid()) << step.step; // the one cell
    }
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
}

// The frozen File and Name columns on top of the grid, scrolled fully right: each row's file
// and name show there, within the grid's cells, on the line of the row's other cells.
class FrozenColumnsTest : public ItemTableTest {
protected:
    void SetUp() override {
        ItemTableTest::SetUp();
        // Positions and sizes mean something only once the window is on the screen, so the fixture
        // waits for that before any test measures.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ItemTableReference));
        m_frozen = Control<QTableView>("TableViewFrozenColumns");
        ASSERT_NE(m_frozen, nullptr);
    }
    // A cell of the frozen view, in the grid's own coordinates.
    QRect OnGrid(const QModelIndex& cell) {
        // visualRect counts from the corner of the view's own viewport, below its header. The
        // rectangles of the two views can be compared only after both are mapped to the grid
        // widget.
        const QRect rect = m_frozen->visualRect(cell);
        return {m_frozen->viewport()->mapTo(m_table, rect.topLeft()), rect.size()};
    }
    QRect GridCell(const QModelIndex& cell) {
        const QRect rect = m_table->visualRect(cell);
        return {m_table->viewport()->mapTo(m_table, rect.topLeft()), rect.size()};
    }
    // No mapping is needed here: the viewport is a child of the grid, so its geometry is already
    // in the grid's coordinates.
    QRect GridViewport() { return m_table->viewport()->geometry(); }
    void ScrollFullyRight() {
        QCoreApplication::processEvents(); // the grid laid out, as it is before anyone can scroll it
        QScrollBar* across = m_table->horizontalScrollBar();
        // Without room to scroll, the later checks would pass with nothing hidden. ASSERT leaves
        // only this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_GT(across->maximum(), 0) << "the table does not scroll";
        across->setValue(across->maximum());
    }
    // The frozen cells of each row: on top, in view, showing its file and name, in line with its
    // cell of `caption`.
    void ExpectFrozenCellsShown(const QString& caption) {
        const QString names[] = {QStringLiteral("Rusty Cleaver"), QStringLiteral("Pipe Pistol")};
        const QString files[] = {QStringLiteral("00000004.pro"), QStringLiteral("00000011.pro")};
        for (size_t i = 0; i < std::size(files); ++i) {
            // Rows are looked up by file because sorting moves them; this helper is also called
            // after a sort that changes the order.
            const int row = Row(files[i]);
            ASSERT_GE(row, 0);
            for (const auto& [column, shown] : {std::pair{int(ItemTableModel::FileColumn), files[i]},
                                                std::pair{int(ItemTableModel::NameColumn), names[i]}}) {
                const QRect cell = OnGrid(Model()->index(row, column));
                EXPECT_TRUE(m_frozen->viewport()->rect().contains(m_frozen->visualRect(Model()->index(row, column))))
                    << shown.toStdString();
                EXPECT_TRUE(GridViewport().contains(cell)) << shown.toStdString();
                // childAt returns the widget visible at that point. It would be the grid's own
                // viewport if the frozen view lay beneath it.
                EXPECT_EQ(m_table->childAt(cell.center()), m_frozen->viewport()) << shown.toStdString(); // on top
                // The point goes back into the frozen view's coordinates, as indexAt expects, and
                // the cell found there must show the text expected for this row.
                EXPECT_EQ(m_frozen->indexAt(m_frozen->viewport()->mapFrom(m_table, cell.center())).data().toString(),
                          shown);
                // The scrolled cell of the same row is the ruler: equal top and height mean that
                // the two views have not drifted apart.
                const QRect beside = GridCell(Cell(files[i], caption));
                EXPECT_EQ(cell.top(), beside.top()) << shown.toStdString();
                EXPECT_EQ(cell.height(), beside.height()) << shown.toStdString();
            }
        }
    }

    // Belongs to the table window and is found anew by each SetUp.
    QTableView* m_frozen = nullptr;
};

TEST_F(FrozenColumnsTest, TheFileAndNameStayInViewWhenTheTableIsScrolledFullyRight) {
    // Shown again after a tab of fewer columns: the frozen view has every column again to hide.
    Control<QTabBar>("TabBarItemTypes")->setCurrentIndex(int(ItemType::Key));
    // The return to the weapons is the point of the detour: columns added by the change of tab
    // must not appear in the frozen view.
    Control<QTabBar>("TabBarItemTypes")->setCurrentIndex(int(ItemType::Weapon));
    ASSERT_NO_FATAL_FAILURE(ScrollFullyRight());
    const int layer = Model()->columnCount() - 1;
    // The grid shows its last column beside the frozen ones, its own file column scrolled away.
    const QRect last = GridCell(Model()->index(0, layer));
    EXPECT_TRUE(GridViewport().contains(last));
    // The last column begins right of the frozen area, so it can be read in full at the end of the
    // scroll range.
    EXPECT_GE(last.left(), m_frozen->geometry().right());
    EXPECT_LT(GridCell(Model()->index(0, ItemTableModel::FileColumn)).right(), GridViewport().left());
    for (int column = ItemTableModel::DescriptionColumn; column <= layer; ++column)
        EXPECT_TRUE(m_frozen->isColumnHidden(column)) << column;
    // Rows begin below the header, so headers of different heights would shift each frozen row
    // against its neighbour.
    EXPECT_EQ(m_frozen->horizontalHeader()->height(), m_table->horizontalHeader()->height());
    ExpectFrozenCellsShown(Model()->headerData(layer, Qt::Horizontal).toString());
}

// A row made taller, and the table scrolled down as far as it goes: the frozen rows follow.
TEST_F(FrozenColumnsTest, TheFrozenRowsFollowTheGridsRowHeightsAndScrolling) {
    m_table->setRowHeight(Row(QStringLiteral("00000004.pro")), 90);
    // The window is made as low as it can be, so that two rows, one of them 90 high, no longer fit
    // and there is something to scroll.
    ItemTableReference->resize(ItemTableReference->width(), ItemTableReference->minimumSizeHint().height());
    // The new size takes effect as events are processed; before that the scroll bar would still
    // have its old range.
    QCoreApplication::processEvents();
    QScrollBar* down = m_table->verticalScrollBar();
    ASSERT_GT(down->maximum(), 0) << "the table does not scroll down";
    down->setValue(down->maximum());
    ASSERT_NO_FATAL_FAILURE(ScrollFullyRight());
    // Equal scroll values put rows on the same line only together with equal row heights, which is
    // why the height is checked too.
    EXPECT_EQ(m_frozen->verticalScrollBar()->value(), down->value());
    EXPECT_EQ(m_frozen->rowHeight(Row(QStringLiteral("00000004.pro"))), 90);
    const QRect pistol = OnGrid(Cell(QStringLiteral("00000011.pro"), QStringLiteral("Name")));
    EXPECT_TRUE(GridViewport().contains(pistol));
    EXPECT_EQ(pistol.top(), GridCell(Cell(QStringLiteral("00000011.pro"), QStringLiteral("Cost"))).top());
}

// The frozen view shares the grid's selection and sorting: a cell clicked there is the table's
// current cell, and its header sorts the rows as the grid's does.
TEST_F(FrozenColumnsTest, AFrozenCellClickedIsTheCurrentCellAndAFrozenHeaderSorts) {
    ASSERT_NO_FATAL_FAILURE(ScrollFullyRight());
    const QModelIndex pistol = Cell(QStringLiteral("00000011.pro"), QStringLiteral("Name"));
    // A real click at the cell's place, with the grid's own Name column scrolled out of view, so
    // that only the frozen view can take it.
    QTest::mouseClick(m_frozen->viewport(), Qt::LeftButton, {}, m_frozen->visualRect(pistol).center());
    // Indexes are equal only within one model, so this also shows that both views work on the same
    // one.
    EXPECT_EQ(m_table->currentIndex(), pistol);
    EXPECT_TRUE(m_table->selectionModel()->isSelected(pistol));
    // A view usually scrolls to its new current cell. Here that would throw the user back to the
    // left on each click in the frozen columns.
    EXPECT_EQ(m_table->horizontalScrollBar()->value(), m_table->horizontalScrollBar()->maximum()); // stays

    QHeaderView* header = m_frozen->horizontalHeader();
    // A point a little inside the section, as a click on the border between two sections may start
    // a resize instead of a sort.
    const QPoint name(header->sectionViewportPosition(ItemTableModel::NameColumn) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, name);
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("00000011.pro"), QStringLiteral("00000004.pro")})); // Pipe < Rusty
    EXPECT_EQ(m_table->horizontalHeader()->sortIndicatorSection(), int(ItemTableModel::NameColumn));
    // A second click on the same section reverses the order, and the grid's indicator must follow.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, name);
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("00000004.pro"), QStringLiteral("00000011.pro")}));
    EXPECT_EQ(m_table->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    // Sorted by the grid's header, the frozen rows follow and show its indicator.
    m_table->sortByColumn(Column(QStringLiteral("Cost")), Qt::DescendingOrder);
    // Both headers count the same model's columns, so the section number is the same even though
    // the frozen view hides the Cost column.
    EXPECT_EQ(header->sortIndicatorSection(), Column(QStringLiteral("Cost")));
    ExpectFrozenCellsShown(QStringLiteral("Cost"));
}

} // namespace
