#include "app/ItemEditorFixture.h"
#include "game/MessageCache.h"
#include "items/NewItemFile.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>

namespace {

class NewItemTest : public ItemEditorTest {};

struct CommandCase {
    // Object name of the menu action. It also becomes the test's name, so it must be unique and
    // made of letters, digits and underscores.
    const char* action;
    ItemType type;
    // Length in bytes of the new prototype file, which depends on the type.
    int size;
};

// Found by googletest through the argument's namespace, so it must stay beside the struct. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.action; }

// Adds only the parameter interface, because NewItemTest already derives from the googletest base
// class; TestWithParam would bring in that base a second time.
class NewCommandTest : public NewItemTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(NewCommandTest, CreatesListsSelectsAndLoadsTheNewItem) {
    const CommandCase& c = GetParam();
    auto form = Start();
    // Taken after start-up and before the command, so the comparison shows exactly what the
    // command appended.
    const QByteArray listBefore = ReadWholeFile(ItemList());
    Trigger(*form, c.action);

    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join('\n').toStdString();
    EXPECT_EQ(ReadWholeFile(Proto(15)), NewPrototypeBytes(c.type, 15));
    // Checked against the table's own number too, so an expected image of the wrong length cannot
    // pass.
    EXPECT_EQ(ReadWholeFile(Proto(15)).size(), c.size);
    EXPECT_EQ(ReadWholeFile(ItemList()), listBefore + "00000015.pro\r\n");
    Ui::TForm_Main& ui = form->Form();
    ASSERT_TRUE(ui.ListViewFiles->currentItem());
    EXPECT_EQ(ui.ListViewFiles->currentItem()->text(0), QStringLiteral("00000015.pro"));
    // A count of 3 and not 15 shows that the catalogue is narrowed to the new item's type.
    EXPECT_EQ(ui.ListViewFiles->topLevelItemCount(), 3); // two of each type among 14, and the new one
    EXPECT_EQ(form->View().item.item.TypeCode(), int(c.type));
    // The type code doubles as the page index, so the order of the pages must match the values of
    // ItemType.
    EXPECT_EQ(ui.PageControl1->currentIndex(), int(c.type));
    EXPECT_EQ(ui.Edit_ItemID->text(), QStringLiteral("15"));
    EXPECT_EQ(ui.Edit_item_name->text(), QString());
    EXPECT_TRUE(Normal(*form));
    // Nothing goes into the text cache until the item is saved.
    EXPECT_FALSE(ReadWholeFile(Cache()).contains("1500="));
}

INSTANTIATE_TEST_SUITE_P(Commands, NewCommandTest,
                         ::testing::Values(CommandCase{"New_Weapon", ItemType::Weapon, 122},
                                           CommandCase{"New_Ammo", ItemType::Ammo, 81},
                                           CommandCase{"New_Drug", ItemType::Drug, 125},
                                           CommandCase{"New_Armor", ItemType::Armor, 129},
                                           CommandCase{"Container3", ItemType::Container, 65},
                                           CommandCase{"Key2", ItemType::Key, 61},
                                           CommandCase{"Misc3", ItemType::Misc, 69}),
                         [](const auto& info) { return std::string(info.param.action); });

TEST_F(NewItemTest, ANewWeaponLoadsWithNoAttackNoProjectileNoPerkAndNoAmmunition) {
    auto form = Start();
    Trigger(*form, "New_Weapon");
    Ui::TForm_Main& ui = form->Form();
    EXPECT_EQ(ui.ComboBoxATmode1->currentText(), QStringLiteral("None"));
    EXPECT_EQ(ui.ComboBoxATmode2->currentText(), QStringLiteral("None"));
    EXPECT_TRUE(ui.CheckBox_1Hand->isChecked());
    EXPECT_FALSE(ui.CheckBox_2Hand->isChecked());
    EXPECT_EQ(ui.ComboBoxFiringFrame->currentIndex(), 0);
    EXPECT_EQ(ui.ComboBox_Perk->currentIndex(), 119);
    EXPECT_EQ(ui.ComboBoxDefaultAmmo->currentText(), QStringLiteral("None"));
    EXPECT_EQ(ui.ComboBox_FireSoundID->currentIndex(), 0);
    EXPECT_EQ(ui.ComboBoxInventoryFrame->currentIndex(), 0);

    // Saved with a name, the prototype stays as it is: no inventory picture stays none, though
    // the list shows its first row for it.
    const QByteArray before = ReadWholeFile(Proto(15));
    Type(*form, "Edit_item_name", QStringLiteral("Laser Spoon"));
    // The prototype was read before this step, so the comparison below covers what saving does to
    // it. Hex text makes a differing byte readable in the failure output.
    Done(*form);
    EXPECT_EQ(ReadWholeFile(Proto(15)).toHex(' '), before.toHex(' '));
    // The message number is the item number times 100: 15 gives 1500 for the name, and 1501
    // follows for the description.
    EXPECT_EQ(ReadWholeFile(Cache()).contains("1500=Laser Spoon"), true);
    // A new item's description message is made with its name, so the game finds both.
    EXPECT_EQ(ChangedMessageNumbers(Cache()), (QList<int>{1500, 1501}));
}

TEST_F(NewItemTest, ANewArmorShowsNoWornPictures) {
    auto form = Start();
    Trigger(*form, "New_Armor");
    Ui::TForm_Main& ui = form->Form();
    // An index of -1 means no row is selected. The inventory picture differs: it has none either,
    // yet its list stands at row 0.
    EXPECT_EQ(ui.ComboBox1->currentIndex(), -1);
    EXPECT_EQ(ui.ComboBox2->currentIndex(), -1);
    EXPECT_EQ(ui.ComboBox_Armor_Perk->currentIndex(), 119);
    EXPECT_EQ(ui.ComboBoxInventoryFrame->currentIndex(), 0);

    // Saved unchanged but for the weight, the worn pictures stay none.
    const QByteArray before = ReadWholeFile(Proto(15));
    Type(*form, "EditWeight", QStringLiteral("35"));
    Done(*form);
    QByteArray expected = before;
    // The weight is four bytes at offset 44, highest byte first: 35 is 0x23, hence 00 00 00 23.
    // Every other byte must stay as it was.
    expected.replace(44, 4, Hex("00000023"));
    EXPECT_EQ(ReadWholeFile(Proto(15)).toHex(' '), expected.toHex(' '));
}

TEST_F(NewItemTest, AnUnlistedPrototypeWithTheNewNameIsKeptAndTheNextNumberTaken) {
    // A key, while the command makes a weapon, so overwriting this file could not go unnoticed.
    const QByteArray stranger = ProtoBuilder(ItemType::Key).Item(15).Bytes();
    WriteWholeFile(Proto(15), stranger);
    // An unlisted weapon-sized file with a higher number than the new one.
    WriteWholeFile(Proto(30), ProtoBuilder(ItemType::Weapon).Item(30).Bytes());
    auto form = Start();
    Trigger(*form, "New_Weapon");

    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join('\n').toStdString();
    EXPECT_EQ(ReadWholeFile(Proto(15)), stranger);
    // 15 follows the last listed item but its file exists, so 16 is taken. The file numbered 30
    // has no effect: the search goes up from the list, not from the highest file.
    EXPECT_EQ(ReadWholeFile(Proto(16)), NewPrototypeBytes(ItemType::Weapon, 16));
    EXPECT_TRUE(ReadWholeFile(ItemList()).endsWith("00000014.pro\r\n00000016.pro\r\n"));
    ASSERT_TRUE(form->Form().ListViewFiles->currentItem());
    EXPECT_EQ(form->Form().ListViewFiles->currentItem()->text(0), QStringLiteral("00000016.pro"));
    EXPECT_EQ(form->Form().Edit_ItemID->text(), QStringLiteral("16"));
}

struct RefusedCase {
    const char* name;
    const char* lastLine; // added to the sample game's items.lst
    const char* message;  // %1: the list's path
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedNewItemTest : public NewItemTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedNewItemTest, IsRefusedAndNothingChanges) {
    // Appended before start-up, so the window loads the altered list and the command meets the
    // unusual last line.
    WriteWholeFile(ItemList(), ReadWholeFile(ItemList()) + GetParam().lastLine);
    auto form = Start();
    Select(*form, 3);
    const QByteArray list = ReadWholeFile(ItemList());
    const QStringList files = QDir(Items()).entryList(QDir::Files);
    Trigger(*form, "Misc3");

    ASSERT_EQ(f.ui.messages.size(), 1);
    // Plain replacement and not arg(), because only one of the two messages contains %1.
    EXPECT_EQ(f.ui.messages[0], QString::fromUtf8(GetParam().message).replace(QStringLiteral("%1"), ItemList()));
    EXPECT_EQ(ReadWholeFile(ItemList()), list);
    EXPECT_EQ(QDir(Items()).entryList(QDir::Files), files);
    // The 14 sample items plus the appended line, which gets a row even when it is empty.
    EXPECT_EQ(form->Form().ListViewFiles->topLevelItemCount(), 15);
    // Row 3 counts from zero and so holds item 4, which must still be loaded after the refusal.
    EXPECT_EQ(form->Form().Edit_ItemID->text(), QStringLiteral("4"));
    EXPECT_TRUE(Normal(*form));
}

// Two ways of having no next number: an empty last line gives nothing to count from, and 65535 + 1
// = 65536 lies past the limit.
INSTANTIATE_TEST_SUITE_P(
    LastLines, RefusedNewItemTest,
    ::testing::Values(RefusedCase{"WithoutANumber", "\r\n",
                                  "No new item created: the last line of %1, \"\", does not begin with an 8-digit "
                                  "item number"},
                      RefusedCase{"TheHighestNumber", "00065535.pro\r\n",
                                  "No new item created: item numbers end at 65535, and the next free one is 65536"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {
// The catalogue names a saved item at once, and the search finds it by that name; before this,
// a new item stayed blank until the list was read again.
TEST_F(NewItemTest, ASavedNameIsInTheCatalogueAtOnceAndTheSearchFindsIt) {
    auto form = Start();
    Ui::TForm_Main& ui = form->Form();
    Trigger(*form, "New_Weapon");
    ui.EditSearch->setText(QStringLiteral("zippo")); // nothing holds it yet
    ASSERT_TRUE(ui.ListViewFiles->currentItem()->isHidden());
    Type(*form, "Edit_item_name", QStringLiteral("Zippo Gun"));
    Done(*form);
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join('\n').toStdString();
    QTreeWidgetItem* row = ui.ListViewFiles->currentItem();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(0), QStringLiteral("00000015.pro"));
    EXPECT_EQ(row->text(1), QStringLiteral("Zippo Gun"));
    EXPECT_FALSE(row->isHidden());

    // A saved name of an item already listed: the old name no longer finds it, the new one does.
    Select(*form, 0);
    const QString file = ui.ListViewFiles->currentItem()->text(0);
    ui.EditSearch->clear();
    Type(*form, "Edit_item_name", QStringLiteral("Quill Blade"));
    Done(*form);
    ui.EditSearch->setText(QStringLiteral("quill"));
    int shown = 0;
    for (int i = 0; i < ui.ListViewFiles->topLevelItemCount(); ++i)
        if (!ui.ListViewFiles->topLevelItem(i)->isHidden()) {
            ++shown;
            EXPECT_EQ(ui.ListViewFiles->topLevelItem(i)->text(0), file);
        }
    EXPECT_EQ(shown, 1);
}

// Listing again with a search in the box shows the first row it finds, never one it hides; a
// new item the search would hide clears the search.
TEST_F(NewItemTest, AListingWithASearchShowsARowTheSearchFinds) {
    auto form = Start();
    Ui::TForm_Main& ui = form->Form();
    ui.EditSearch->setText(QStringLiteral("cleaver"));
    Trigger(*form, "All1");
    ASSERT_NE(ui.ListViewFiles->currentItem(), nullptr);
    EXPECT_FALSE(ui.ListViewFiles->currentItem()->isHidden());
    EXPECT_EQ(ui.ListViewFiles->currentItem()->text(0), QStringLiteral("00000004.pro"));
    EXPECT_EQ(ui.Edit_ItemID->text(), QStringLiteral("4"));

    Trigger(*form, "New_Ammo");
    EXPECT_EQ(ui.EditSearch->text(), QString());
    EXPECT_EQ(ui.ListViewFiles->currentItem()->text(0), QStringLiteral("00000015.pro"));
    EXPECT_FALSE(ui.ListViewFiles->currentItem()->isHidden());
}

} // namespace
