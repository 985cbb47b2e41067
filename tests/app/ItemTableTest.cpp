/*
 * Drives the item table as a user would: cells are edited through the model, and buttons, tabs and
 * the filter through their widgets. Edits stay in the table until Save, which writes the changed
 * prototype fields and puts changed names into the text cache. Revert, or a confirmed close, drops
 * them. Messages, questions and file choices go through f.ui, where a test queues its answers
 * before the click that needs them.
 */
#include "app/ItemTableFixture.h"
#include "game/MessageCache.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

namespace {

using namespace ProtoLayout;

TEST_F(ItemTableTest, OpensOnTheWeaponsWithThePagesCaptionsAndLocksTheMainWindow) {
    EXPECT_EQ(Control<QTabBar>("TabBarItemTypes")->tabText(Control<QTabBar>("TabBarItemTypes")->currentIndex()),
              QStringLiteral("Weapon"));
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("00000004.pro"), QStringLiteral("00000011.pro")}));
    EXPECT_EQ(Cell(QStringLiteral("00000004.pro"), QStringLiteral("Name")).data().toString(), QStringLiteral("Rusty Cleaver"));
    EXPECT_EQ(Cell(QStringLiteral("00000004.pro"), QStringLiteral("Dmg min")).data().toString(), QStringLiteral("6"));
    EXPECT_EQ(Cell(QStringLiteral("00000011.pro"), QStringLiteral("Material")).data().toString(), QStringLiteral("Wood"));
    // The main window must stay disabled while the table is open; the closing test checks that it
    // is enabled again.
    EXPECT_FALSE(Window().isEnabled());
    // The tabs stand in the order of ItemType, so the type's value serves as the tab index. The
    // sample items repeat their types every seven numbers, which makes the containers 2 and 9.
    Control<QTabBar>("TabBarItemTypes")->setCurrentIndex(int(ItemType::Container));
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("00000002.pro"), QStringLiteral("00000009.pro")}));
    EXPECT_GE(Column(QStringLiteral("Max size")), 0);
}

// Changes one number and one text of the same item, which count as one changed item, and compares
// the whole prototype before and after the save.
TEST_F(ItemTableTest, AnEditIsHighlightedUntilSavedAndTheSaveWritesThatFieldAndThatTextAlone) {
    const QByteArray before = Weapon4();
    ASSERT_TRUE(Type(QStringLiteral("00000004.pro"), QStringLiteral("Dmg min"), QStringLiteral("20")));
    ASSERT_TRUE(Type(QStringLiteral("00000004.pro"), QStringLiteral("Name"), QStringLiteral("Sharp Cleaver")));
    EXPECT_TRUE(Cell(QStringLiteral("00000004.pro"), QStringLiteral("Dmg min")).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(Cell(QStringLiteral("00000004.pro"), QStringLiteral("Dmg max")).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(Control<QLabel>("LabelTableChanges")->text(), QStringLiteral("1 item(s) changed, not saved yet"));
    EXPECT_EQ(Weapon4(), before); // nothing written before "Save"

    Control<QPushButton>("BitBtnTableSave")->click();
    QByteArray expected = before;
    // Fields are stored with the highest byte first, so 20 goes into the fourth byte. The other
    // three are zero already, as the old value was 6.
    expected[Weapon::MinDamage.offset + 3] = 20;
    EXPECT_EQ(Weapon4(), expected);
    EXPECT_EQ(ReadMessageText(ItemTextCache(), 400), QByteArray("Sharp Cleaver"));
    // Item 4's name has number 400. No other number may be marked as changed, its description
    // included.
    EXPECT_EQ(ChangedMessageNumbers(ItemTextCache()), QList<int>{400});
    EXPECT_FALSE(Cell(QStringLiteral("00000004.pro"), QStringLiteral("Dmg min")).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(Control<QPushButton>("BitBtnTableSave")->isEnabled());
    EXPECT_TRUE(Rows().contains(QStringLiteral("00000004.pro|Sharp Cleaver"))); // the catalogue follows
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
}

// Weapon 4 stays selected in the main window while the table changes it. The view must take over
// the saved values without a new selection.
TEST_F(ItemTableTest, TheItemViewShowsTheSavedValuesAfterwards) {
    ItemTableReference->close();
    SelectFile(QStringLiteral("00000004.pro"));
    ASSERT_EQ(Shown("EditMinDmg"), QVariant(QStringLiteral("6")));
    Choose("ItemTable1");
    // The view found in SetUp belongs to the window closed above, so it has to be looked up in the
    // reopened one.
    m_table = ItemTableReference->findChild<QTableView*>(QStringLiteral("TableViewItems"));
    ASSERT_TRUE(Type(QStringLiteral("00000004.pro"), QStringLiteral("Dmg min"), QStringLiteral("9")));
    ASSERT_TRUE(Type(QStringLiteral("00000004.pro"), QStringLiteral("Name"), QStringLiteral("Fine Cleaver")));
    Control<QPushButton>("BitBtnTableSave")->click();
    EXPECT_EQ(Shown("EditMinDmg"), QVariant(QStringLiteral("9")));
    EXPECT_EQ(Shown("Edit_item_name"), QVariant(QStringLiteral("Fine Cleaver")));
}

// One failed write must neither stop the other items nor lose the failed item's edits. Weapon 11
// is saved and loses its highlight, while weapon 4 keeps its own and Save stays enabled.
TEST_F(ItemTableTest, AnItemThatCannotBeWrittenIsNamedAndKeepsItsEditsWhileTheOthersAreSaved) {
    ASSERT_TRUE(Type(QStringLiteral("00000004.pro"), QStringLiteral("Cost"), QStringLiteral("7")));
    ASSERT_TRUE(Type(QStringLiteral("00000011.pro"), QStringLiteral("Cost"), QStringLiteral("8")));
    // A folder where weapon 4's prototype was: it cannot be replaced.
    ASSERT_TRUE(QFile::remove(Proto(QStringLiteral("00000004.pro"))));
    ASSERT_TRUE(QDir().mkdir(Proto(QStringLiteral("00000004.pro"))));
    Control<QPushButton>("BitBtnTableSave")->click();
    ASSERT_EQ(f.ui.messages.size(), 1);
    // Only the start is compared, since the reason follows the file name.
    EXPECT_TRUE(f.ui.messages[0].startsWith(
        QStringLiteral("These items could not be written; their changes stay in the table:\n00000004.pro: ")))
        << f.ui.messages[0].toStdString();
    // The old cost 275 is 0x113 and ends in 0x13, so an unsaved file cannot pass for the new value
    // 8.
    EXPECT_EQ(quint8(ReadWholeFile(Proto(QStringLiteral("00000011.pro")))[Common::Cost.offset + 3]), 8);
    EXPECT_TRUE(Cell(QStringLiteral("00000004.pro"), QStringLiteral("Cost")).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(Cell(QStringLiteral("00000011.pro"), QStringLiteral("Cost")).data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(Control<QPushButton>("BitBtnTableSave")->isEnabled());
}

// Tries one bad value for each kind of cell: a number, a text and a list. Each is refused on its
// own with one message, and the table is left without a pending edit.
TEST_F(ItemTableTest, ABadValueIsRefusedInTheCellWithTheReason) {
    const QByteArray before = Weapon4();
    EXPECT_FALSE(Type(QStringLiteral("00000004.pro"), QStringLiteral("Dmg min"), QStringLiteral("lots")));
    // Braces enclose the fields of a message line, as in {400}{}{name}, so a name cannot hold
    // them.
    EXPECT_FALSE(Type(QStringLiteral("00000004.pro"), QStringLiteral("Name"), QStringLiteral("{x}")));
    EXPECT_FALSE(Type(QStringLiteral("00000004.pro"), QStringLiteral("Material"), QStringLiteral("Cheese")));
    ASSERT_EQ(f.ui.messages.size(), 3);
    EXPECT_EQ(f.ui.messages[0], QStringLiteral("00000004.pro, Dmg min: 'lots' is not a valid integer value"));
    EXPECT_TRUE(f.ui.messages[1].startsWith(QStringLiteral("00000004.pro, Name: Not saved: the name holds")));
    EXPECT_EQ(f.ui.messages[2],
              QStringLiteral("00000004.pro, Material: 'Cheese' is no row of the list \"Material\" and no number"));
    EXPECT_EQ(Cell(QStringLiteral("00000004.pro"), QStringLiteral("Dmg min")).data().toString(), QStringLiteral("6"));
    EXPECT_FALSE(Control<QPushButton>("BitBtnTableSave")->isEnabled());
    EXPECT_EQ(Weapon4(), before);
}

// The edit is dropped in the table itself: the cell shows the stored 100 again and Save has
// nothing left to write.
TEST_F(ItemTableTest, RevertDropsTheEditsAndWritesNothing) {
    const QByteArray before = Weapon4();
    ASSERT_TRUE(Type(QStringLiteral("00000004.pro"), QStringLiteral("Cost"), QStringLiteral("999")));
    Control<QPushButton>("BitBtnTableRevert")->click();
    EXPECT_EQ(Cell(QStringLiteral("00000004.pro"), QStringLiteral("Cost")).data().toString(), QStringLiteral("100"));
    EXPECT_FALSE(Control<QPushButton>("BitBtnTableSave")->isEnabled());
    EXPECT_EQ(Weapon4(), before);
}

TEST_F(ItemTableTest, NumbersSortAsNumbersAndTheFilterTakesAFileNameOrAName) {
    // With 1000 against 275 the two orders differ: compared as text, 1000 would come first.
    ASSERT_TRUE(Type(QStringLiteral("00000004.pro"), QStringLiteral("Cost"), QStringLiteral("1000")));
    m_table->sortByColumn(Column(QStringLiteral("Cost")), Qt::AscendingOrder);
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("00000011.pro"), QStringLiteral("00000004.pro")})); // 275 < 1000
    m_table->sortByColumn(Column(QStringLiteral("Name")), Qt::AscendingOrder);
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("00000011.pro"), QStringLiteral("00000004.pro")})); // Pipe < Rusty
    const struct {
        QString typed;
        QStringList shown;
    } filters[] = {
        {QStringLiteral("pistol"), {QStringLiteral("00000011.pro")}},
        {QStringLiteral("00000004"), {QStringLiteral("00000004.pro")}},
        {QStringLiteral("axe"), {}},
        {QString(), {QStringLiteral("00000011.pro"), QStringLiteral("00000004.pro")}},
    };
    // The filter ignores case, as pistol finds Pipe Pistol, and looks at file names too. Empty
    // text brings back both rows, still in the order of the last sort.
    for (const auto& filter : filters) {
        Control<QLineEdit>("EditTableFilter")->setText(filter.typed);
        EXPECT_EQ(Files(), filter.shown) << filter.typed.toStdString();
    }
}

TEST_F(ItemTableTest, ClosingWithEditsAsksAndKeepsThemUnlessTheUserDropsThem) {
    const QByteArray before = Weapon4();
    ASSERT_TRUE(Type(QStringLiteral("00000004.pro"), QStringLiteral("Cost"), QStringLiteral("999")));
    // The first close is answered with no and must leave the table open; the second is answered
    // with yes.
    f.ui.confirmAnswers = {false, true};
    Control<QPushButton>("BitBtnTableClose")->click();
    ASSERT_EQ(f.ui.questions.size(), 1);
    EXPECT_EQ(f.ui.questions[0],
              QStringLiteral("The table holds unsaved changes of 1 item(s). Close it and drop them?"));
    EXPECT_TRUE(ItemTableReference->isVisible());
    Control<QPushButton>("BitBtnTableClose")->click();
    // A deferred delete is not carried out by merely processing events here, so it is sent
    // explicitly before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ItemTableReference, nullptr);
    EXPECT_TRUE(Window().isEnabled());
    EXPECT_EQ(Weapon4(), before);
}

TEST_F(ItemTableTest, AnImportBecomesEditsToSaveAndAnExportWritesTheTab) {
    TempFolder files;
    // The header names the column by its caption, and the file column picks the row. Only cells
    // given in the file become edits.
    const QString import = files.Write(QStringLiteral("prices.csv"), "file,Cost\r\n00000004.pro,55\r\n");
    f.ui.fileAnswers = {import};
    Control<QPushButton>("BitBtnTableImport")->click();
    EXPECT_EQ(Cell(QStringLiteral("00000004.pro"), QStringLiteral("Cost")).data().toString(), QStringLiteral("55"));
    EXPECT_TRUE(Cell(QStringLiteral("00000004.pro"), QStringLiteral("Cost")).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(f.ui.messages, QStringList{QStringLiteral("The import changed 1 item(s) in the table; \"Save\" writes them.")});

    const QString exported = files.File(QStringLiteral("weapons.json"));
    f.ui.fileAnswers = {exported};
    Control<QPushButton>("BitBtnTableExport")->click();
    const QByteArray json = ReadWholeFile(exported);
    EXPECT_TRUE(json.contains("\"file\": \"00000004.pro\", \"type\": \"weapon\"")) << json.toStdString();
    EXPECT_TRUE(json.contains("\"Cost\": 55")); // as the table shows it
    // Item 2 is a container, so it does not belong to the weapon tab that was exported.
    EXPECT_FALSE(json.contains("00000002.pro"));

    const QString bad = files.Write(QStringLiteral("bad.csv"), "file,Cost\r\n00000004.pro,cheap\r\n");
    f.ui.fileAnswers = {bad};
    Control<QPushButton>("BitBtnTableImport")->click();
    EXPECT_EQ(f.ui.messages.back(),
              QStringLiteral("Nothing was imported: 1 problem(s).\nbad.csv:2:Cost: 'cheap' is not a valid integer value"));
}

} // namespace
