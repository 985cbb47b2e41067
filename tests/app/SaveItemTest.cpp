/*
 * Edits items through the editor's main form and checks, byte by byte, what a save leaves in the
 * prototype file and the text cache. A test starts the form, selects a catalogue row, and types or
 * chooses values, which makes the edit pending until Done() saves it. Expected contents are often
 * a copy read before the edit with the edited bytes replaced, so a stray write fails the test too.
 * A refused or failed save must leave both files as they were and the edit pending. In the sample
 * game row n holds item n + 1, and item n keeps its name under message n * 100 and its description
 * under the next number.
 */
#include "app/ItemEditorFixture.h"
#include "editor/ItemFieldPages.h"
#include "formats/ProtoLayout.h"
#include "game/AmmoTable.h"
#include "game/MessageCache.h"
#include "platform/FileAttributes.h"
#include "support/RealFaults.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>

namespace {

using namespace ProtoLayout;

class SaveItemTest : public ItemEditorTest {};

// One edit of one item, and the bytes it must leave at one offset; every other byte of the
// prototype must stay as it was.
struct FieldCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // The catalogue row selected is item - 1. The table also uses 8, a second armor, and 11, a
    // second weapon.
    int item;       // 1 armor, 2 container, 3 drug, 4 weapon, 5 ammo, 6 misc, 7 key
    const char* box; // a number box, or a list when row >= 0
    const char* typed;
    // -1 means that typed is entered into a number box. Zero or more is the list row to choose,
    // and typed is then left empty.
    int row;
    int offset;
    // The number of digits also sets the width of the field: "41" replaces one byte, "0000004D"
    // four, highest byte first.
    const char* bytes; // hex
};

// GoogleTest finds this by argument-dependent lookup. Without it a failure would print the struct
// as raw bytes, mostly pointers.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

// A list row is often not the stored number. Script row 0 is -1 and row 6 is 03000005, the kind in
// the top byte and row - 1 below it, while a picture row is stored without the shift: inventory
// row 12 is 0700000C. Sound row 33 is 0x41 (65) but row 0 is 0. Stat row 0 is -2 and row 1 is 0.
// The last perk and ammunition rows, 119 and 25, are -1. The two attack modes share one byte, mode
// 1 in the low digit and mode 2 in the high one, so choosing one must keep the other: A067 against
// A052.
const FieldCase FieldCases[] = {
    {"NegativeWeight", 6, "EditWeight", "-20", -1, 44, "FFFFFFEC"},
    {"Price", 7, "EditPrice", "70000", -1, 48, "00011170"},
    {"HexPrice", 1, "EditPrice", "$10", -1, 48, "00000010"},
    {"ArmorClass", 1, "EditArmorClass", "33", -1, 57, "00000021"},
    {"ArmorDtExplosion", 8, "EditDTexplosion", "9", -1, 113, "00000009"},
    {"ArmorDrFire", 1, "EditDRfire", "-1", -1, 69, "FFFFFFFF"},
    {"ContainerSize", 2, "Edit_max_size", "250", -1, 57, "000000FA"},
    {"DrugLongBegin", 3, "Edit_long_begin", "1440", -1, 97, "000005A0"},
    {"DrugAddictionRate", 3, "Edit_addict_rate", "77", -1, 113, "0000004D"},
    {"DrugSecondMid", 3, "Edit_st2_mid", "-3", -1, 89, "FFFFFFFD"},
    {"WeaponMinStrength", 4, "EditMinStrenght", "6", -1, 85, "00000006"},
    {"WeaponMagazine", 4, "EditAmmoCapacity", "100", -1, 117, "00000064"},
    {"AmmoAcMod", 5, "EditACmod", "-25", -1, 65, "FFFFFFE7"},
    {"AmmoInMagazine", 5, "EditAmmoInMag", "50", -1, 61, "00000032"},
    {"ScriptRow0", 1, "ComboBox_Scripts", "", 0, 28, "FFFFFFFF"},
    {"ScriptRow6", 3, "ComboBox_Scripts", "", 6, 28, "03000005"},
    {"InventoryRow12", 2, "ComboBoxInventoryFrame", "", 12, 52, "0700000C"},
    {"GroundRow7", 2, "ComboBoxGroundFrame", "", 7, 8, "00000007"},
    {"MaterialRow3", 6, "ComboBox_Material_Type", "", 3, 36, "00000003"},
    {"ArmorPerkNone", 1, "ComboBox_Armor_Perk", "", 119, 117, "FFFFFFFF"},
    {"ArmorPerk0", 1, "ComboBox_Armor_Perk", "", 0, 117, "00000000"},
    {"ArmorMaleRow5", 1, "ComboBox1", "", 5, 121, "01000005"},
    {"ArmorFemaleRow9", 1, "ComboBox2", "", 9, 125, "01000009"},
    {"DrugStat1MinimumOfStat2", 3, "ComboBox_Stat1", "", 0, 57, "FFFFFFFE"},
    {"DrugStat3Strength", 3, "ComboBox_Stat3", "", 1, 65, "00000000"},
    {"DrugWithdrawalPerk5", 3, "ComboBox_WD_effect", "", 5, 117, "00000005"},
    {"WeaponAttackMode1Burst", 4, "ComboBoxATmode1", "", 7, 24, "0000A067"},
    {"WeaponAttackMode2Throw", 4, "ComboBoxATmode2", "", 5, 24, "0000A052"},
    {"WeaponProjectile12", 4, "ComboBoxFiringFrame", "", 12, 81, "0500000C"},
    {"WeaponSoundRow33", 4, "ComboBox_FireSoundID", "", 33, 121, "41"},
    {"WeaponSoundRow0", 4, "ComboBox_FireSoundID", "", 0, 121, "00"},
    {"WeaponHoldFrame", 4, "ComboBoxHoldFrame", "", 10, 57, "0000000A"},
    {"WeaponDamageType", 4, "ComboBoxDmgType", "", 6, 69, "00000006"},
    {"WeaponCaliber", 4, "ComboBoxAmmoType", "", 18, 109, "00000012"},
    {"WeaponDefaultAmmoRow0", 4, "ComboBoxDefaultAmmo", "", 0, 113, "0000000E"},
    {"WeaponDefaultAmmoNone", 4, "ComboBoxDefaultAmmo", "", 25, 113, "FFFFFFFF"},
    {"WeaponPerk", 11, "ComboBox_Perk", "", 42, 101, "0000002A"},
    {"AmmoCaliber", 5, "ComboBoxCaliberType", "", 7, 57, "00000007"},
    // The misc and key pages, the flags and light page.
    {"MiscCharges", 6, "EditCharges", "12", -1, 65, "0000000C"},
    {"MiscPowerType", 6, "ComboBoxPowerType", "", 3, 61, "00000003"},
    {"MiscPowerRow0", 6, "ComboBoxPowerPid", "", 0, 57, "0000000E"},
    {"KeyCode", 7, "EditKeyCode", "77", -1, 57, "0000004D"},
    {"LightRadius", 1, "EditItemLightRadius", "8", -1, 12, "00000008"},
    {"LightIntensityFull", 5, "EditItemLightIntensity", "65536", -1, 16, "00010000"},
    {"Size", 2, "EditItemSize", "5", -1, 40, "00000005"},
    {"SoundId", 4, "EditItemSoundId", "65", -1, 56, "41"},
    {"ObjectFlagsOtherBit", 1, "EditItemFlagsOther", "1", -1, 20, "A0000009"},
    {"ExtendedFlagsOtherBit", 3, "EditItemFlagsExtOther", "16777216", -1, 24, "0100B000"},
    {"TransparencyGlass", 1, "ComboBoxItemTransparency", "", 4, 20, "A0020008"},
};

class SaveFieldTest : public SaveItemTest, public ::testing::WithParamInterface<FieldCase> {};

// Runs once for each row of FieldCases. The prototype is read after the selection and before the
// edit, so anything that merely loading the item might do to the file is not counted as part of
// the save.
TEST_P(SaveFieldTest, WritesTheEditedFieldAndNoOtherByte) {
    const FieldCase& c = GetParam();
    auto form = Start();
    Select(*form, c.item - 1);
    const QByteArray before = ReadWholeFile(Proto(c.item));
    if (c.row >= 0)
        Choose(*form, c.box, c.row);
    else
        Type(*form, c.box, QString::fromLatin1(c.typed));
    // Stops here if the edit did not register, since Done() would then have nothing to save and
    // the comparison below would blame the wrong step.
    ASSERT_TRUE(Pending(*form));
    Done(*form);

    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join('\n').toStdString();
    QByteArray expected = before;
    const QByteArray bytes = Hex(c.bytes);
    // Replaces as many bytes as it inserts, so the expected file keeps its length and a prototype
    // that grew or shrank fails as well.
    expected.replace(c.offset, bytes.size(), bytes);
    EXPECT_EQ(ReadWholeFile(Proto(c.item)).toHex(' '), expected.toHex(' '));
    EXPECT_TRUE(Normal(*form));
}

INSTANTIATE_TEST_SUITE_P(Fields, SaveFieldTest, ::testing::ValuesIn(FieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A box of the flags page writes its bit alone: the word's other bits, a weapon's attack modes
// and handedness among them, stay as they were.
TEST_F(SaveItemTest, AFlagBoxWritesItsBitAlone) {
    // Offsets name single bytes of big-endian words. Byte 26 is the third byte of the word at 24,
    // so its bit 0x08 is 0x00000800 of that word, and bit 0x08 of byte 24 is 0x08000000.
    const struct {
        int item;
        const char* box;
        int offset; // of the byte that holds the bit
        quint8 bit;
    } cases[] = {
        {4, "CheckBoxItemCanUse", 26, 0x08},      {1, "CheckBoxItemFlat", 23, 0x08},
        {3, "CheckBoxItemNoBlock", 23, 0x10},     {4, "CheckBoxItemHiddenItem", 24, 0x08},
        {2, "CheckBoxItemMagicHandsGround", 64, 0x01}, {2, "CheckBoxItemLocked", 61, 0x02},
    };
    auto form = Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        Select(*form, c.item - 1);
        // Read anew for each case: items 2 and 4 come up twice, and the file already carries the
        // bit flipped by the earlier case.
        const QByteArray before = ReadWholeFile(Proto(c.item));
        auto* box = form->findChild<QCheckBox*>(QLatin1String(c.box));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->isChecked(), (quint8(before[c.offset]) & c.bit) != 0);
        form->Form().PageControl1->setCurrentIndex(ItemFlagsPageIndex);
        // The boxes for bytes 61 and 64 sit on the container's page. The click goes to a position
        // on the screen, so the page that holds the box has to be the current one.
        if (c.item == 2 && c.offset >= 61)
            form->Form().PageControl1->setCurrentIndex(1); // a container's own page
        // Clicks near the left edge, where the check mark is. The centre of a check box wider than
        // its text can lie outside the area that reacts to the mouse.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        ASSERT_TRUE(Pending(*form));
        Done(*form);
        EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join('\n').toStdString();
        QByteArray expected = before;
        // Exclusive or, because the click toggles: a bit that was set must be cleared and a clear
        // one set, whatever the sample item holds.
        expected[c.offset] = char(quint8(expected[c.offset]) ^ c.bit);
        EXPECT_EQ(ReadWholeFile(Proto(c.item)).toHex(' '), expected.toHex(' '));
        EXPECT_TRUE(Normal(*form));
    }
}

// Row 5 is item 6, so its texts are messages 600 and 601. The three lines are joined with nothing
// between them, giving "abc" and not "a b c".
TEST_F(SaveItemTest, StoresTheNameAndTheDescriptionLinesJoinedInTheCache) {
    auto form = Start();
    Select(*form, 5);
    Type(*form, "Edit_item_name", QStringLiteral("Zippo"));
    QTextEdit* editor = form->Form().Editor;
    Type(editor, QStringLiteral("a"));
    QTest::keyClick(editor, Qt::Key_Return);
    KeyClicks(editor, QStringLiteral("b"));
    QTest::keyClick(editor, Qt::Key_Return);
    KeyClicks(editor, QStringLiteral("c"));
    QTest::keyClick(editor, Qt::Key_Return); // an empty last line is lost
    Done(*form);

    EXPECT_EQ(ReadMessageText(Cache(), 600), QByteArray("Zippo"));
    EXPECT_EQ(ReadMessageText(Cache(), 601), QByteArray("abc"));
    EXPECT_FALSE(QFile::exists(QStringLiteral("editor.txt"))); // joined in memory
}

TEST_F(SaveItemTest, ReturnsToTheNormalStateWithTheCatalogueFocusedOnTheSameRow) {
    auto form = Start();
    // Keyboard focus belongs to the active window. Until this one is active, focusWidget() may
    // return null and the focus checks would mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Select(*form, 3);
    form->Form().EditMinDmg->setFocus();
    Type(*form, "EditMinDmg", QStringLiteral("4"));
    ASSERT_TRUE(Pending(*form));
    // Shows that the focus is away from the catalogue before the save, so finding it there
    // afterwards is the work of the save.
    ASSERT_NE(QApplication::focusWidget(), form->Form().ListViewFiles);
    Trigger(*form, "Save1");
    EXPECT_TRUE(Normal(*form));
    Ui::TForm_Main& ui = form->Form();
    EXPECT_EQ(ui.ListViewFiles->indexOfTopLevelItem(ui.ListViewFiles->currentItem()), 3);
    EXPECT_EQ(QApplication::focusWidget(), ui.ListViewFiles);
    EXPECT_EQ(ReadWholeFile(Proto(4)).mid(61, 4), Hex("00000004"));
}

// The flags word is 0000A862. Its low byte 62 holds the attack modes 2 and 6, and the two-handed
// bit is 0x0200, so the click turns A8 into AA and leaves the modes and the other bits alone.
TEST_F(SaveItemTest, AWeaponsFlagsComeBackUnchangedOrWithTheTwoHandedClick) {
    ProtoBuilder(ItemType::Weapon).Item(4).Set(Common::ItemFlags, 0xA862).Set(Weapon::ProjectilePid, -1)
        .Set(Weapon::Perk, -1).Set(Weapon::DefaultAmmoPid, 14).WriteTo(Proto(4));
    auto form = Start();
    Select(*form, 3);
    Ui::TForm_Main& ui = form->Form();
    EXPECT_TRUE(ui.CheckBox_1Hand->isChecked());
    Type(*form, "EditWeight", QStringLiteral("3"));
    Done(*form);
    EXPECT_EQ(ReadWholeFile(Proto(4)).mid(24, 4), Hex("0000A862"));

    // This box does not go through the pending state: the click itself writes the file. The save
    // that follows must start from the new word, or it would put A862 back.
    ui.CheckBox_2Hand->click();
    EXPECT_EQ(ReadWholeFile(Proto(4)).mid(24, 4), Hex("0000AA62")); // written at once
    EXPECT_TRUE(Normal(*form));
    Type(*form, "EditWeight", QStringLiteral("4"));
    Done(*form);
    EXPECT_EQ(ReadWholeFile(Proto(4)).mid(24, 4), Hex("0000AA62"));
}

// A list at index -1 has no value to give, so the save has to fall back on the number in the
// prototype. Only the maximum damage, 20 or 0x14 at offset 65, may change in the first save.
TEST_F(SaveItemTest, ListsWithoutASelectionKeepTheStoredValue) {
    // Attack mode 1 is 9 (no row), the hold frame 12 (no row), handedness digit 4 (bit 2, no
    // boxes), a default ammunition the table lacks; the previous item (row 3) is a weapon
    // whose boxes and ammunition row the view keeps showing.
    ProtoBuilder(ItemType::Weapon).Item(11).Set(Common::ItemFlags, 0xA469).Set(Weapon::HoldFrame, 12)
        .Set(Common::ScriptId, -1).Set(Common::InventoryKind, 7)
        .Set(Weapon::ProjectilePid, -1).Set(Weapon::Perk, -1).Set(Weapon::DefaultAmmoPid, 999).WriteTo(Proto(11));
    auto form = Start();
    // Visiting another weapon first leaves its rows and boxes in the view. Without this step a
    // save that wrongly stored what the view still shows could go unnoticed.
    Select(*form, 3);
    Select(*form, 10);
    Ui::TForm_Main& ui = form->Form();
    EXPECT_EQ(ui.ComboBoxATmode1->currentIndex(), -1);
    EXPECT_EQ(ui.ComboBoxHoldFrame->currentIndex(), -1);
    const QByteArray before = ReadWholeFile(Proto(11));
    Type(*form, "EditMaxDmg", QStringLiteral("20"));
    Done(*form);
    QByteArray expected = before;
    expected.replace(65, 4, Hex("00000014"));
    EXPECT_EQ(ReadWholeFile(Proto(11)).toHex(' '), expected.toHex(' '));

    // A row the user chooses is written.
    Choose(*form, "ComboBoxDefaultAmmo", 1);
    // Row 6 replaces the 9 in the low digit, so A469 becomes A466. The 6 of attack mode 2 and the
    // handedness digit 4, which has no box, survive.
    Choose(*form, "ComboBoxATmode1", 6);
    Done(*form);
    EXPECT_EQ(ReadWholeFile(Proto(11)).mid(113, 4), Hex("0000001D"));
    EXPECT_EQ(ReadWholeFile(Proto(11)).mid(24, 4), Hex("0000A466"));
}

// 300 is 0x12C, and its last byte 0x2C is the 44 in the box. An untouched box must not cut the
// stored number down to 44, but a typed 45 replaces all four bytes, giving 0000002D and not
// 0000012D.
TEST_F(SaveItemTest, AnAddictionRateShownByItsLastByteIsKeptWholeUnlessChanged) {
    ProtoBuilder(ItemType::Drug).Item(3).Set(Drug::AddictionRate, 300).Set(Drug::WithdrawalEffect, -1)
        .WriteTo(Proto(3));
    auto form = Start();
    Select(*form, 2);
    EXPECT_EQ(form->Form().Edit_addict_rate->text(), QStringLiteral("44"));
    Type(*form, "EditWeight", QStringLiteral("2"));
    Done(*form);
    EXPECT_EQ(ReadWholeFile(Proto(3)).mid(113, 4), Hex("0000012C"));
    Type(*form, "Edit_addict_rate", QStringLiteral("45"));
    Done(*form);
    EXPECT_EQ(ReadWholeFile(Proto(3)).mid(113, 4), Hex("0000002D"));
}

// The bad price is put among good edits on purpose. Had the save written field by field, the
// weight would already be in the file when the price failed.
TEST_F(SaveItemTest, ABoxThatIsNoNumberStopsTheSaveBeforeAnythingIsWritten) {
    auto form = Start();
    Select(*form, 0);
    const QByteArray before = ReadWholeFile(Proto(1));
    const QByteArray cacheBefore = ReadWholeFile(Cache());
    Type(*form, "EditWeight", QStringLiteral("9"));
    Type(*form, "EditPrice", QString());
    Choose(*form, "ComboBox_Material_Type", 7);
    Type(*form, "Edit_item_name", QStringLiteral("Not yet"));
    Done(*form);

    // Not half a prototype: neither the weight before the price nor the name.
    ASSERT_EQ(f.ui.messages, QStringList{QStringLiteral("'' is not a valid integer value")});
    EXPECT_EQ(ReadWholeFile(Proto(1)).toHex(' '), before.toHex(' '));
    EXPECT_EQ(ReadWholeFile(Cache()), cacheBefore);
    EXPECT_TRUE(Pending(*form));

    Type(*form, "EditPrice", QStringLiteral("12"));
    Done(*form);
    // Still the one message from the refused save: the second one adds none.
    EXPECT_EQ(f.ui.messages.size(), 1);
    QByteArray expected = before;
    expected.replace(44, 4, Hex("00000009"));
    expected.replace(48, 4, Hex("0000000C"));
    // The material is a four-byte number at 36, so its low byte is at 39. The bytes above it are
    // expected to stay as they were.
    expected[39] = 7;
    EXPECT_EQ(ReadWholeFile(Proto(1)).toHex(' '), expected.toHex(' '));
    EXPECT_TRUE(ReadWholeFile(Cache()).contains("100=Not yet"));
    EXPECT_TRUE(Normal(*form));
    EXPECT_TRUE(FileAttributes::IsReadOnly(Proto(1)));
}

// A write the system stops (here the file size limit; a full disk alike): the prototype and the
// texts stay as they were, the reason is said, and the edit is still pending to save again.
TEST_F(SaveItemTest, AWriteTheSystemStopsKeepsTheFileAndThePendingEdit) {
    auto form = Start();
    Select(*form, 0);
    const QByteArray before = ReadWholeFile(Proto(1));
    const QByteArray cacheBefore = ReadWholeFile(Cache());
    Type(*form, "EditWeight", QStringLiteral("9"));
    Type(*form, "Edit_item_name", QStringLiteral("Not yet"));
    {
        // The limit applies only while this block runs. The checks and the second save below need
        // it gone, and that save must succeed without the edit being typed again.
        const FileSizeLimit limit(16);
        Done(*form);
    }
    ASSERT_EQ(f.ui.messages, QStringList{QStringLiteral("Unable to write to %1: File too large").arg(Proto(1))});
    EXPECT_EQ(ReadWholeFile(Proto(1)), before);
    EXPECT_EQ(ReadWholeFile(Cache()), cacheBefore);
    EXPECT_TRUE(Pending(*form));
    Done(*form);
    EXPECT_EQ(ReadWholeFile(Proto(1)).mid(44, 4), Hex("00000009"));
    EXPECT_TRUE(Normal(*form));
}

TEST_F(SaveItemTest, AReadOnlyItemSavesAgain) {
    auto form = Start();
    Select(*form, 1);
    ASSERT_TRUE(FileAttributes::IsReadOnly(Proto(2)));
    // Two rounds, because the second save starts from a file that the first has left read-only.
    // The save must lift the attribute for the write and set it again each time.
    for (const auto& [typed, stored] : {std::pair{"11", "0000000B"}, {"12", "0000000C"}}) {
        Type(*form, "Edit_max_size", QLatin1String(typed));
        Done(*form);
        EXPECT_TRUE(FileAttributes::IsReadOnly(Proto(2)));
        EXPECT_EQ(ReadWholeFile(Proto(2)).mid(57, 4), Hex(stored));
        EXPECT_TRUE(Normal(*form));
    }
    EXPECT_TRUE(f.ui.messages.isEmpty());
}

// The list file is removed after the form has loaded its rows, so the save itself has to cope with
// the loss. Both pictures are changed to show that the inventory picture is not dropped while the
// ground picture goes through.
TEST_F(SaveItemTest, APictureListGoneFromDataIsFoundInTheArchivesAndBothPicturesAreStored) {
    auto form = Start();
    Select(*form, 1);
    // The game loads the list master.dat holds once data\'s copy is gone: no warning, and the
    // inventory picture chosen is stored as the ground picture is.
    ASSERT_TRUE(QFile::remove(f.GameFolder() + QStringLiteral("/data/art/inven/inven.lst")));
    const QByteArray before = ReadWholeFile(Proto(2));
    Choose(*form, "ComboBoxInventoryFrame", 12);
    Choose(*form, "ComboBoxGroundFrame", 5);
    Done(*form);

    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_NE(ReadWholeFile(Proto(2)).mid(52, 4), before.mid(52, 4));
    EXPECT_EQ(ReadWholeFile(Proto(2)).mid(8, 4), Hex("00000005"));
    EXPECT_TRUE(Normal(*form));
}

// The save needs the cache for the name and the description. It must notice the loss before it
// touches the prototype, and must not create a new cache that would hold this item's texts alone.
TEST_F(SaveItemTest, AMissingCacheStopsTheSaveBeforeAnythingIsWritten) {
    auto form = Start();
    Select(*form, 1);
    const QByteArray before = ReadWholeFile(Proto(2));
    ASSERT_TRUE(QFile::remove(Cache()));
    Type(*form, "Edit_max_size", QStringLiteral("99"));
    Done(*form);
    EXPECT_EQ(f.ui.messages, QStringList{QStringLiteral("File not found")});
    EXPECT_EQ(ReadWholeFile(Proto(2)), before);
    EXPECT_FALSE(QFile::exists(Cache()));
    EXPECT_TRUE(Pending(*form));
}

// The appended item 400 is catalogue row 14, after the 14 sample items. In the ammunition list it
// takes row 25, where "None" stands without it, and "None" moves down so that it remains the last
// row.
TEST_F(SaveItemTest, SavingAnAmmoItemShowsItsNewNameInTheDefaultAmmoList) {
    ProtoBuilder(ItemType::Ammo).Item(400).Set(Common::InventoryKind, 7).WriteTo(Proto(400));
    QByteArray list = ReadWholeFile(ItemList());
    WriteWholeFile(ItemList(), list + "00000400.pro\r\n");
    auto form = Start();
    Select(*form, 14);
    Type(*form, "Edit_item_name", QStringLiteral("Flechette Rounds"));
    Done(*form);
    const QComboBox* ammo = form->Form().ComboBoxDefaultAmmo;
    EXPECT_EQ(ammo->itemText(25), QStringLiteral("Flechette Rounds"));
    EXPECT_EQ(ammo->itemText(ammo->count() - 1), QStringLiteral("None"));
}

// The texts the game's message file cannot hold are refused before anything is written.
struct BadText {
    const char* name;
    QString text;
    // %1 becomes "item name" or "description", depending on the box that received the text.
    QString message; // with %1 for the box
};

void PrintTo(const BadText& b, std::ostream* os) { *os << b.name; }

// Pairs every text with both boxes; true stands for the name and false for the description.
class BadTextTest : public SaveItemTest, public ::testing::WithParamInterface<std::tuple<BadText, bool>> {};

TEST_P(BadTextTest, IsRefusedWithNothingWritten) {
    const auto& [bad, inName] = GetParam();
    auto form = Start();
    Select(*form, 3);
    const QByteArray proto = ReadWholeFile(Proto(4));
    const QByteArray cache = ReadWholeFile(Cache());
    // A valid change to the prototype goes along with the bad text, so an unchanged file proves
    // that the whole save was refused and not just the text.
    Type(*form, "EditMinDmg", QStringLiteral("7"));
    // The cast gives both branches one type, as pointers to two different widget classes do not
    // convert to each other.
    QWidget* box = inName ? static_cast<QWidget*>(form->Form().Edit_item_name) : form->Form().Editor;
    Type(box, bad.text);
    Done(*form);

    ASSERT_EQ(f.ui.messages.size(), 1);
    EXPECT_EQ(f.ui.messages[0], bad.message.arg(inName ? QStringLiteral("item name") : QStringLiteral("description")));
    EXPECT_EQ(ReadWholeFile(Proto(4)), proto);
    EXPECT_EQ(ReadWholeFile(Cache()), cache);
    EXPECT_TRUE(Pending(*form));
    EXPECT_TRUE(form->Form().BitBtnSave->isEnabled());
}

const BadText BadTexts[] = {
    {"OpeningBrace", QStringLiteral("Gun {x"),
     QStringLiteral("Not saved: the %1 holds \"{\" or \"}\", which the game's message file uses to mark its fields")},
    {"ClosingBrace", QStringLiteral("x}"),
     QStringLiteral("Not saved: the %1 holds \"{\" or \"}\", which the game's message file uses to mark its fields")},
    {"TooLong", QString(1024, QLatin1Char('x')),
     QStringLiteral("Not saved: the %1 takes 1024 bytes; the game's message file takes at most 1023")},
    {"NotInCodePage", QStringLiteral("Gun 日本"),
     QStringLiteral("Not saved: the %1 holds \"日\", which the game's code page cannot store")},
};

INSTANTIATE_TEST_SUITE_P(Texts, BadTextTest, ::testing::Combine(::testing::ValuesIn(BadTexts), ::testing::Bool()),
                         [](const auto& info) {
                             // The box is part of the name because each text runs twice, and
                             // GoogleTest requires the names to be unique.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "InName" : "InDescription");
                         });

TEST_F(SaveItemTest, TextsAtTheLimitAndInTheCodePageAreStoredAsTyped) {
    auto form = Start();
    Select(*form, 3);
    // The limit counts bytes in the code page, where the last letter takes one. In UTF-8 it takes
    // two, and the same text would come to 1024 and be refused.
    const QString longest = QString(1022, QLatin1Char('y')) + QStringLiteral("ż"); // 1023 bytes
    Type(*form, "Edit_item_name", QStringLiteral("Łódź € gun"));
    Type(form->Form().Editor, longest);
    Done(*form);
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join('\n').toStdString();
    // The literal is split before the "d", which is a hexadecimal digit and would otherwise be
    // read as part of the escape \xF3.
    EXPECT_EQ(ReadMessageText(Cache(), 400), QByteArray("\xA3\xF3" "d\x9F \x80 gun"));
    EXPECT_EQ(ReadMessageText(Cache(), 401), QByteArray(1022, 'y') + "\xBF");
    EXPECT_TRUE(Normal(*form));
}

// The light's intensity is shown beside its box as the share of full light, loaded and typed.
TEST_F(SaveItemTest, TheLightIntensityShowsItsShareOfFullLight) {
    auto form = Start();
    Select(*form, 0);
    auto* percent = form->findChild<QLabel*>(QStringLiteral("LabelItemLightPercent"));
    ASSERT_NE(percent, nullptr);
    EXPECT_EQ(percent->text(), QStringLiteral("0 %"));
    // Full light is 65536, so 32768 is half. The label follows the typing, with no save in
    // between.
    Type(*form, "EditItemLightIntensity", QStringLiteral("32768"));
    EXPECT_EQ(percent->text(), QStringLiteral("50 %"));
}

} // namespace
