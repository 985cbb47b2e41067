// Loading a prototype into the item view: every control from bytes the test wrote itself, the
// conversions at their edges, the pictures, the attribute left behind, and the failures.
#include "ItemWindowFixture.h"
#include "platform/ErrorGuard.h"
#include "platform/GamePath.h"
#include "session/ProgramState.h"

#include <QDirIterator>
#include <QMap>

#include <iterator>

#include <vector>

namespace {

using namespace ProtoLayout;

// One expected control: its object name and what Shown returns for it. The kind of value goes with
// the control: text for an edit, the selected row for a combo box (-1 for none), true or false for
// a check box.
struct Shows {
    const char* control;
    QVariant value;
};

// One prototype built by the test and everything the window must show after loading it.
struct ViewCase {
    const char* name;
    // The item's texts are found from it as well: 100 times the number for the name and one more
    // for the description.
    int number;        // the prototype's file is ProtoFileName(number)
    QByteArray bytes;
    // Usually the same as shownPage; they differ for an unknown type, which has no page of its
    // own.
    int itemType;      // byte 35
    int shownPage;     // the only visible tab afterwards
    std::vector<Shows> shows;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of a
// dump of its bytes.
void PrintTo(const ViewCase& c, std::ostream* out) { *out << c.name; }

// Every control above the pages and every control of the item's own page, with values that
// differ from one another so that a swapped field shows.
std::vector<ViewCase> ViewCases() {
    // The numbers start at 101 so that the added files do not collide with the prototypes the
    // other tests select, such as 4.
    std::vector<ViewCase> cases;

    ProtoBuilder armor(ItemType::Armor);
    // The same stored -1 gives different rows by field: row 0 for the script and the inventory
    // picture, but no row at all for a worn picture. The pictures' row is in the low part of the
    // number: 0x01000005 selects row 5.
    armor.Item(101)
        .Set(Common::Weight, 35)
        .Set(Common::Cost, 1500)
        .Set(Common::MaterialCode, 1)
        .Set(Common::ScriptId, -1)     // FF FF FF FF: "Script not assigned"
        .Set(Common::InventoryFid, -1) // FF FF FF FF: row 0, like 07 00 00 00
        .Set(Common::GroundFid, 2)
        .Set(Armor::ArmorClass, 25)
        .Set(Armor::Perk, -1)
        .Set(Armor::MaleFid, 0x01000005)
        .Set(Armor::FemaleFid, -1); // a new armor's worn picture: no row
    // Gives each damage type its own number, so that two swapped fields show. Type 3, for example,
    // gets resistance 43 and threshold 103. Type 0 gets -20, to show that resistances are read as
    // signed.
    for (int d = 0; d < DamageTypeCount; ++d)
        armor.Set(Armor::DamageResistance(d), d == 0 ? -20 : 40 + d).Set(Armor::DamageThreshold(d), 100 + d);
    // Row 119 of the perk box is what a stored -1, no perk, selects. A longer or shorter perk list
    // would move it.
    cases.push_back({"Armor", 101, armor.Bytes(), 0, 0,
                     {{"EditWeight", "35"},       {"EditPrice", "1500"},        {"ComboBox_Material_Type", 1},
                      {"Edit_ItemID", "101"},     {"ComboBoxInventoryFrame", 0}, {"ComboBoxGroundFrame", 2},
                      {"ComboBox_Scripts", 0},    {"EditArmorClass", "25"},     {"EditDRnormal", "-20"},
                      {"EditDRlaser", "41"},      {"EditDRfire", "42"},         {"EditDRplasma", "43"},
                      {"EditDRelectrical", "44"}, {"EditDREMP", "45"},          {"EditDRexplosion", "46"},
                      {"EditDTnormal", "100"},    {"EditDTlaser", "101"},       {"EditDTfire", "102"},
                      {"EditDTplasma", "103"},    {"EditDTelectrical", "104"},  {"EditDTEMP", "105"},
                      {"EditDTexplosion", "106"}, {"ComboBox_Armor_Perk", 119}, {"ComboBox1", 5},
                      {"ComboBox2", -1}}});

    // A script's row is its number plus one, as row 0 means that none is assigned: 0x03000005 is
    // number 5 and row 6. The inventory number 0x07000000 gives row 0, the same as -1 in the armor
    // above.
    cases.push_back({"Container", 102,
                     ProtoBuilder(ItemType::Container)
                         .Item(102)
                         .Set(Common::Weight, 12)
                         .Set(Common::Cost, 7)
                         .Set(Common::MaterialCode, 3)
                         .Set(Common::ScriptId, 0x03000005) // script 5: row 6
                         .Set(Common::InventoryFid, 0x07000000)
                         .Set(Common::GroundFid, 9)
                         .Set(Container::MaxSize, 75)
                         .Bytes(),
                     1, 1,
                     {{"EditWeight", "12"},
                      {"EditPrice", "7"},
                      {"ComboBox_Material_Type", 3},
                      {"Edit_ItemID", "102"},
                      {"ComboBoxInventoryFrame", 0},
                      {"ComboBoxGroundFrame", 9},
                      {"ComboBox_Scripts", 6},
                      {"Edit_max_size", "75"}}});

    // Checks conversions that lose or shift something. A rate of 300 is 0x12C, and its low byte
    // 0x2C is shown as 44. The withdrawal effect 0xFFFF0005 selects row 5 from its low part. Stat
    // 0 is row 1, while -2 and the unknown 40 both give row 0.
    cases.push_back({"Drug", 103,
                     ProtoBuilder(ItemType::Drug)
                         .Item(103)
                         .Set(Common::Weight, 1)
                         .Set(Common::Cost, 250)
                         .Set(Common::MaterialCode, 2)
                         .Set(Common::ScriptId, 0x03000000)
                         .Set(Common::InventoryFid, 0x07000004)
                         .Set(Common::GroundFid, 4)
                         .Set(Drug::Stat1, -2) // "Minimum value of Stat2"
                         .Set(Drug::Stat2, 0)  // "Strength"
                         .Set(Drug::Stat3, 40) // no such stat: row 0
                         .Set(Drug::ImmediateAmount1, 1)
                         .Set(Drug::ImmediateAmount2, 2)
                         .Set(Drug::ImmediateAmount3, 3)
                         .Set(Drug::MidTimeBegin, 60)
                         .Set(Drug::MidAmount1, 4)
                         .Set(Drug::MidAmount2, 5)
                         .Set(Drug::MidAmount3, 6)
                         .Set(Drug::LongTimeBegin, 240)
                         .Set(Drug::LongAmount1, 7)
                         .Set(Drug::LongAmount2, 8)
                         .Set(Drug::LongAmount3, -3)
                         .Set(Drug::AddictionRate, 300) // the view shows the low byte alone
                         .Set(Drug::WithdrawalEffect, 0xFFFF0005)
                         .Set(Drug::AddictionBegin, 2880)
                         .Bytes(),
                     2, 2,
                     {{"EditWeight", "1"},         {"EditPrice", "250"},        {"ComboBox_Material_Type", 2},
                      {"Edit_ItemID", "103"},      {"ComboBoxInventoryFrame", 4}, {"ComboBoxGroundFrame", 4},
                      {"ComboBox_Scripts", 1},     {"ComboBox_Stat1", 0},       {"ComboBox_Stat2", 1},
                      {"ComboBox_Stat3", 0},       {"Edit_st1_imm", "1"},       {"Edit_st2_imm", "2"},
                      {"Edit_st3_imm", "3"},       {"Edit_mid_begin", "60"},    {"Edit_st1_mid", "4"},
                      {"Edit_st2_mid", "5"},       {"Edit_st3_mid", "6"},       {"Edit_long_begin", "240"},
                      {"Edit_st1_long", "7"},      {"Edit_st2_long", "8"},      {"Edit_st3_long", "-3"},
                      {"Edit_addict_rate", "44"},  {"ComboBox_WD_effect", 5},   {"Edit_addict_begin", "2880"}}});

    // The flags 0x0000A862 feed six controls: the last digit 2 is attack mode 1, the 6 before it
    // attack mode 2, and the 8 sets one-handed and use. The sound character 'A' is 65 and selects
    // row 33, which is 65 - 32. The projectile 0x0500000C selects row 12 from its low byte.
    cases.push_back({"Weapon", 104,
                     ProtoBuilder(ItemType::Weapon)
                         .Item(104)
                         .Set(Common::Weight, 7)
                         .Set(Common::Cost, 1234)
                         .Set(Common::MaterialCode, 1)
                         .Set(Common::ScriptId, -1)
                         .Set(Common::InventoryFid, 0x07000003)
                         .Set(Common::GroundFid, 5)
                         .Set(Common::ItemFlags, 0x0000A862)
                         .Set(Weapon::HoldFrame, 7)
                         .Set(Weapon::MinDamage, 3)
                         .Set(Weapon::MaxDamage, 17)
                         .Set(Weapon::DamageType, 4)
                         .Set(Weapon::Range1, 25)
                         .Set(Weapon::Range2, 2)
                         .Set(Weapon::ProjectilePid, 0x0500000C)
                         .Set(Weapon::MinStrength, 6)
                         .Set(Weapon::ApCost1, 4)
                         .Set(Weapon::ApCost2, 5)
                         .Set(Weapon::CriticalFail, -20) // FF FF FF EC
                         .Set(Weapon::Perk, 0xFFFF0005)  // perk 5, not none
                         .Set(Weapon::BurstRounds, 10)
                         .Set(Weapon::Caliber, 9)
                         .Set(Weapon::DefaultAmmoPid, 31) // the fourth standard ammunition
                         .Set(Weapon::Magazine, 24)
                         .Set(Weapon::SoundChar, 'A')
                         .Bytes(),
                     3, 3,
                     {{"EditWeight", "7"},        {"EditPrice", "1234"},         {"ComboBox_Material_Type", 1},
                      {"Edit_ItemID", "104"},     {"ComboBoxInventoryFrame", 3}, {"ComboBoxGroundFrame", 5},
                      {"ComboBox_Scripts", 0},    {"ComboBoxATmode1", 2},        {"ComboBoxATmode2", 6},
                      {"CheckBox_1Hand", true},   {"CheckBox_2Hand", false},     {"CheckBox_BigGun", false},
                      {"CheckBox_Use", true},     {"ComboBoxHoldFrame", 7},      {"EditMinDmg", "3"},
                      {"EditMaxDmg", "17"},       {"ComboBoxDmgType", 4},        {"EditRangeMode1", "25"},
                      {"EditRangeMode2", "2"},    {"ComboBoxFiringFrame", 12},   {"EditMinStrenght", "6"},
                      {"EditAPmode1", "4"},       {"EditAPmode2", "5"},          {"EditCriticalFail", "-20"},
                      {"ComboBox_Perk", 5},       {"EditBurstRound", "10"},      {"ComboBoxAmmoType", 9},
                      {"ComboBoxDefaultAmmo", 3}, {"EditAmmoCapacity", "24"},    {"ComboBox_FireSoundID", 33}}});

    // Script 0x0300000A is number 10 and so row 11, which shows that the digits are read as
    // hexadecimal. The armor class modifier is negative to check its sign.
    cases.push_back({"Ammo", 105,
                     ProtoBuilder(ItemType::Ammo)
                         .Item(105)
                         .Set(Common::Weight, 2)
                         .Set(Common::Cost, 90)
                         .Set(Common::MaterialCode, 1)
                         .Set(Common::ScriptId, 0x0300000A)
                         .Set(Common::InventoryFid, 0x07000006)
                         .Set(Common::GroundFid, 6)
                         .Set(Ammo::Caliber, 7)
                         .Set(Ammo::AmmoInMagazine, 20)
                         .Set(Ammo::AcModifier, -5)
                         .Set(Ammo::DrModifier, 10)
                         .Set(Ammo::DamageModA, 2)
                         .Set(Ammo::DamageModB, 3)
                         .Bytes(),
                     4, 4,
                     {{"EditWeight", "2"},
                      {"EditPrice", "90"},
                      {"ComboBox_Material_Type", 1},
                      {"Edit_ItemID", "105"},
                      {"ComboBoxInventoryFrame", 6},
                      {"ComboBoxGroundFrame", 6},
                      {"ComboBox_Scripts", 11},
                      {"ComboBoxCaliberType", 7},
                      {"EditAmmoInMag", "20"},
                      {"EditACmod", "-5"},
                      {"EditDRmod", "10"},
                      {"EditDmgmodA", "2"},
                      {"EditDmgmodB", "3"}}});

    // This type has no fields of its own here, so the common ones are checked alone. No script is
    // set, and the box shows row 1, as it does for script number 0 in the drug above. The weight
    // is negative to check its sign.
    cases.push_back({"Misc", 106,
                     ProtoBuilder(ItemType::Misc)
                         .Item(106)
                         .Set(Common::Weight, -20)
                         .Set(Common::Cost, 0)
                         .Set(Common::MaterialCode, 7)
                         .Set(Common::InventoryFid, 0x07000007)
                         .Set(Common::GroundFid, 7)
                         .Bytes(),
                     5, 5,
                     {{"EditWeight", "-20"},
                      {"EditPrice", "0"},
                      {"ComboBox_Material_Type", 7},
                      {"Edit_ItemID", "106"},
                      {"ComboBoxInventoryFrame", 7},
                      {"ComboBoxGroundFrame", 7},
                      {"ComboBox_Scripts", 1}}});

    // No material is set, and the view shows row 0 for it. A weight of 0 must appear as "0" and
    // not as an empty box.
    cases.push_back({"Key", 107,
                     ProtoBuilder(ItemType::Key)
                         .Item(107)
                         .Set(Common::Weight, 0)
                         .Set(Common::Cost, 5)
                         .Set(Common::ScriptId, 0x03000003)
                         .Set(Common::InventoryFid, 0x07000008)
                         .Set(Common::GroundFid, 8)
                         .Bytes(),
                     6, 6,
                     {{"EditWeight", "0"},
                      {"EditPrice", "5"},
                      {"ComboBox_Material_Type", 0},
                      {"Edit_ItemID", "107"},
                      {"ComboBoxInventoryFrame", 8},
                      {"ComboBoxGroundFrame", 8},
                      {"ComboBox_Scripts", 4}}});

    // An unknown type: the common fields, and the page of the item shown before (the armor of
    // the first row) stays.
    cases.push_back({"UnknownType9", 108,
                     ProtoBuilder(ItemType::Misc)
                         .Item(108)
                         .Set(Common::ItemTypeCode, 9)
                         .Set(Common::Weight, 4)
                         .Set(Common::Cost, 44)
                         .Set(Common::MaterialCode, 5)
                         .Set(Common::InventoryFid, 0x07000002)
                         .Set(Common::GroundFid, 3)
                         .Set(Common::ScriptId, -1)
                         .Bytes(),
                     9, 0,
                     {{"EditWeight", "4"},
                      {"EditPrice", "44"},
                      {"ComboBox_Material_Type", 5},
                      {"Edit_ItemID", "108"},
                      {"ComboBoxInventoryFrame", 2},
                      {"ComboBoxGroundFrame", 3},
                      {"ComboBox_Scripts", 0}}});
    // The last case has type code 9 but page 0: with no page for that code, the window keeps the
    // one it had.
    return cases;
}

// Joins the window fixture with the table of cases, so that each prototype gets a fresh game
// folder and window.
class ItemViewLoadsEveryControl : public ItemWindowTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ItemViewLoadsEveryControl, FromTheBytesOfThePrototype) {
    const ViewCase& c = GetParam();
    const QString name = ProtoFileName(c.number);
    // Added before Start, so that the program finds the item in its list when it reads it.
    AddItem(name, c.bytes);
    Start();
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    // Item 104, for example, has its name under 10400 and its description under 10401.
    const int messageNumber = 100 * c.number;
    // Written after the start but before the selection, so the texts must be read when the item is
    // loaded and not from a copy made at the start.
    WriteMessageText(ItemTextCache(), messageNumber, "Name of " + QByteArray(c.name));
    WriteMessageText(ItemTextCache(), messageNumber + 1, "Description of " + QByteArray(c.name));

    SelectFile(name);

    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    // A load must not end the program; f.ui counts such requests instead of carrying them out.
    EXPECT_EQ(f.ui.processEnds, 0);
    for (const Shows& shows : c.shows)
        EXPECT_EQ(Shown(shows.control), shows.value) << shows.control;
    EXPECT_EQ(Shown("Edit_item_name"), QVariant(QStringLiteral("Name of ") + QLatin1String(c.name)));
    EXPECT_EQ(Shown("Editor"), QVariant(QStringLiteral("Description of ") + QLatin1String(c.name)));

    // One page for each item type and a last one shared by all of them. For the weapon, entries 3
    // and ItemTypeCount are true and the rest false.
    QList<bool> tabs(ItemTypeCount + 1, false);
    tabs[c.shownPage] = true;
    tabs[ItemTypeCount] = true; // the flags and light of every item
    EXPECT_EQ(VisibleTabs(), tabs);
    EXPECT_EQ(Form().PageControl1->currentIndex(), c.shownPage);
    EXPECT_TRUE(Form().PageControl1->isVisible());
    // The casts give the controls a common type, which the braced list needs, since a button and
    // the edits have different classes.
    for (QWidget* control : {static_cast<QWidget*>(Form().BitBtnSave), static_cast<QWidget*>(Form().Edit_ItemID),
                             static_cast<QWidget*>(Form().EditWeight), static_cast<QWidget*>(Form().EditPrice)})
        EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();

    // The game folder and the part added to it may use different separators, so both sides pass
    // through NativePath before they are compared.
    EXPECT_EQ(NativePath(Window().View().item.path), NativePath(f.GameFolder() + QStringLiteral("\\data\\proto\\items\\") + name));
    EXPECT_EQ(Window().View().item.item.TypeCode(), c.itemType);
    // The number comes from the prototype's bytes and has to agree with the one the texts were
    // written under above.
    EXPECT_EQ(Window().View().item.item.MessageNumber(), messageNumber);
    EXPECT_EQ(Window().View().row, RowOf(name));
    if (c.itemType == int(ItemType::Weapon)) {
        // Bytes 24 to 27 hold the item flags. Filling the attack mode boxes and the handedness
        // check boxes must not write a rebuilt value back into them.
        EXPECT_EQ(Window().View().item.item.bytes.mid(24, 4).toHex().toUpper(), "0000A862");
    }

    // Loading reads; it never writes, and it never counts as an edit.
    EXPECT_EQ(ReadWholeFile(Proto(name)), c.bytes);
    // Filling the controls sends change signals much as typing does. If the load let them through
    // as edits, "Save" would be enabled here.
    EXPECT_FALSE(Form().BitBtnSave->isEnabled());
    EXPECT_FALSE(Form().Save1->isEnabled());
    EXPECT_TRUE(Form().ListViewFiles->isEnabled());
    EXPECT_FALSE(Writable(Proto(name))); // policy "1"

    // Each picture is compared with the preview shown when nothing is found, so a difference means
    // that a picture was found and drawn.
    EXPECT_NE(Picture(Form().Image1), NotFoundPreview(PicturePreview::Inventory));
    EXPECT_NE(Picture(Form().Image2), NotFoundPreview(PicturePreview::Ground));
    if (c.itemType == int(ItemType::Armor)) {
        // The armor is the one type with worn pictures. Male row 5 has a picture, while the female
        // -1 has no row and so no file to look for.
        EXPECT_NE(Picture(Form().Image3), NotFoundPreview(PicturePreview::MaleWorn));
        // No row, no file name: the not-found preview, nothing looked for in critter.dat.
        EXPECT_EQ(Picture(Form().Image4), NotFoundPreview(PicturePreview::FemaleWorn));
        EXPECT_FALSE(QFile::exists(f.GameFolder() + QStringLiteral("/data/art/critters/aa.frm")));
    }
}

// The case's name becomes part of the test's name, so it must be unique and consist of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(EveryItemType, ItemViewLoadsEveryControl, ::testing::ValuesIn(ViewCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Prototypes of the real game that show a case of their own.
struct RealCase {
    const char* file;
    std::vector<Shows> shows;
    // True where the female picture must be the not-found preview. False makes no claim about that
    // picture.
    bool femaleNotFound;
};

void PrintTo(const RealCase& c, std::ostream* out) { *out << c.file; }

// Runs on bytes taken from an installed game, which hold values that the built cases above do not
// cover.
class ItemViewOfRealPrototypes : public ItemWindowTest, public ::testing::WithParamInterface<RealCase> {};

TEST_P(ItemViewOfRealPrototypes, ShowTheirStoredValues) {
    // Without the game's data the test is skipped and not failed, so the suite can run on any
    // machine.
    if (!QDir(RealGame).exists())
        GTEST_SKIP() << "no real game data";
    const RealCase& c = GetParam();
    const QByteArray bytes = RealPrototype(QLatin1String(c.file));
    // Stops here if the prototype cannot be read; an empty file would otherwise fail further on
    // with a misleading message.
    ASSERT_FALSE(bytes.isEmpty());
    AddItem(QLatin1String(c.file), bytes);
    Start();
    SelectFile(QLatin1String(c.file));

    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f.ui.processEnds, 0);
    for (const Shows& shows : c.shows)
        EXPECT_EQ(Shown(shows.control), shows.value) << shows.control;
    if (c.femaleNotFound) {
        EXPECT_EQ(Picture(Form().Image4), NotFoundPreview(PicturePreview::FemaleWorn));
    }
    // Stored values that the view cannot show, such as a row beyond the end of a list, must
    // survive the load unchanged in the file.
    EXPECT_EQ(ReadWholeFile(Proto(QLatin1String(c.file))), bytes);
}

// The handedness digit is the third from the right in the flags: 8 in 0000A805 and 3 in 0000A307.
// The last digit is attack mode 1, 5 and 7 here. A picture row beyond its list gives -1, no
// selection, and not the nearest row. The first eight characters of the file name serve as the
// test's name.
INSTANTIATE_TEST_SUITE_P(
    RealGame, ItemViewOfRealPrototypes,
    ::testing::Values(
        // InventoryFid FF FF FF FF; no script.
        RealCase{"00000578.pro", {{"ComboBoxInventoryFrame", 0}, {"ComboBox_Scripts", 0}, {"Edit_ItemID", "578"}}, false},
        // Worn pictures: male row 148 of 103, female FF FF FF FF.
        RealCase{"00000593.pro", {{"ComboBox1", -1}, {"ComboBox2", -1}, {"ComboBoxInventoryFrame", 0}}, true},
        // ItemFlags 0000A805: attack modes 5 and 0, digit 8 (one-handed, use).
        RealCase{"00000079.pro",
                 {{"ComboBoxATmode1", 5},
                  {"ComboBoxATmode2", 0},
                  {"CheckBox_1Hand", true},
                  {"CheckBox_2Hand", false},
                  {"CheckBox_BigGun", false},
                  {"CheckBox_Use", true}},
                 false},
        // ItemFlags 0000A307: digit 3 (two-handed big gun); hold frame 8.
        RealCase{"00000387.pro",
                 {{"ComboBoxATmode1", 7},
                  {"CheckBox_1Hand", false},
                  {"CheckBox_2Hand", true},
                  {"CheckBox_BigGun", true},
                  {"CheckBox_Use", false},
                  {"ComboBoxHoldFrame", 8}},
                 false},
        // HoldFrame 12, beyond the eleven rows: no selection.
        RealCase{"00000574.pro", {{"ComboBoxHoldFrame", -1}}, false}),
    [](const auto& info) { return QString::fromLatin1(info.param.file).left(8).toStdString(); });

class ItemViewTest : public ItemWindowTest {};

// A prototype cut inside Caliber (109-112), selected after a whole weapon: it is not loaded, so
// nothing on view can be saved into it, and no text into the previous weapon's messages.
TEST_F(ItemViewTest, AShortPrototypeIsNotLoadedAndNothingCanBeSavedIntoIt) {
    // The fields are written into a full prototype first and Resize cuts it last, so everything
    // before byte 110 is valid and the length alone is wrong.
    const QByteArray cut = ProtoBuilder(ItemType::Weapon)
                               .Item(120)
                               .Set(Common::ItemFlags, 0x0000A062)
                               .Set(Weapon::BurstRounds, 77)
                               .Resize(110)
                               .Bytes();
    AddItem(ProtoFileName(120), cut);
    Start();
    // Leaves a loaded item behind, so that the test can tell whether its values or its message
    // numbers are used for the short one.
    SelectFile(ProtoFileName(4)); // a whole weapon first
    ASSERT_TRUE(Form().EditMinDmg->isEnabled());
    // The whole cache is kept for comparison, because a wrong save could go into the previous
    // weapon's texts as easily as into the prototype.
    const QByteArray cacheBefore = ReadWholeFile(ItemTextCache());

    SelectFile(ProtoFileName(120));

    // The message gives both lengths, 110 found and 122 needed. The minimum depends on the item's
    // type.
    EXPECT_EQ(f.ui.messages, QStringList{"00000120.pro is not loaded: it holds 110 bytes, and an item prototype of "
                                         "its type needs at least 122"});
    EXPECT_EQ(f.ui.processEnds, 0);
    EXPECT_FALSE(Window().View().item.IsOnView());
    // Samples the texts above the pages, the common fields, the weapon's own page and the button,
    // so that no group stays editable.
    for (QWidget* control : std::initializer_list<QWidget*>{Form().Edit_item_name, Form().Editor, Form().EditWeight,
                                                             Form().ComboBox_Scripts, Form().EditMinDmg,
                                                             Form().CheckBox_2Hand, Form().BitBtnSave})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_FALSE(Form().Save1->isEnabled());

    // The handlers are called directly, which passes by the disabled buttons: they have to check
    // for an item on view themselves.
    Window().BitBtnSaveClick(); // however it were reached: nothing on view, nothing written
    Window().HandednessBoxClick(Form().CheckBox_2Hand);
    EXPECT_EQ(ReadWholeFile(Proto(ProtoFileName(120))), cut);
    EXPECT_EQ(ReadWholeFile(ItemTextCache()), cacheBefore);
    EXPECT_TRUE(Form().ListViewFiles->isEnabled());

    // The next whole item is on view again.
    SelectFile(ProtoFileName(4));
    // The refusal must not last: the next good prototype enables the controls again.
    EXPECT_TRUE(Window().View().item.IsOnView());
    EXPECT_TRUE(Form().EditMinDmg->isEnabled());
}

// The low byte of the flags is B2: attack mode 1 is 2, but the digit for mode 2 is B, which does
// not convert as a decimal number. The failed conversion ends the load with its own text as the
// message, and the program goes on.
TEST_F(ItemViewTest, AnAttackModeDigitFromAToFStopsTheLoadWithItsText) {
    AddItem(ProtoFileName(121), ProtoBuilder(ItemType::Weapon).Item(121).Set(Common::ItemFlags, 0x0000A8B2).Bytes());
    Start();
    SelectFile(ProtoFileName(121));
    EXPECT_EQ(f.ui.messages, QStringList{"'B' is not a valid integer value"});
    EXPECT_EQ(f.ui.processEnds, 0);
}

TEST_F(ItemViewTest, APrototypeMissingFromTheFolderIsShownFromMasterDatAndNotCopied) {
    const QString path = Proto(ProtoFileName(4));
    // Read before the file is removed, because these bytes are the reference for what comes out of
    // the archive.
    const QByteArray archived = ReadWholeFile(path); // the loose files are copies of the archive's
    Start();
    // Removed after Start, so the row is already listed and the loss is met at the selection.
    ASSERT_TRUE(QFile::remove(path));

    SelectFile(ProtoFileName(4));

    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    // A copy in data\ would hide every later version of the mods below it.
    EXPECT_FALSE(QFile::exists(path));
    // The bytes on view equal the removed file's, so the item was read in full from the archive.
    EXPECT_EQ(Window().View().item.item.bytes, archived);
    EXPECT_EQ(Shown("Edit_ItemID"), QVariant("4"));
    EXPECT_EQ(Window().View().item.item.TypeCode(), int(ItemType::Weapon));
    EXPECT_TRUE(Form().PageControl1->isVisible());
    // An item read from the archive can be edited and saved like any other, although it has no
    // file in the folder yet.
    EXPECT_TRUE(Form().BitBtnSave->isVisible());
}

// A listed prototype no layer holds is the mod's fault: said, nothing on view to edit or save,
// and the program goes on.
TEST_F(ItemViewTest, APrototypeInNeitherFolderNorArchiveIsSaidAndLeavesNothingOnView) {
    // Adds the name to the list without creating a prototype, and does so before Start, when the
    // list is read.
    AppendToItemList("00000099.pro");
    Start();
    SelectFile(QStringLiteral("00000099.pro"));
    // The text names the file by its path inside the archive, not by its place in the game folder.
    EXPECT_EQ(f.ui.messages, QStringList{"Nie mogę wypakowac pliku \"proto\\items\\00000099.pro\" z master.dat"});
    EXPECT_EQ(f.ui.processEnds, 0);
    EXPECT_FALSE(Window().View().item.IsOnView());
    EXPECT_FALSE(Form().EditWeight->isEnabled());
    // The failed attempt must not leave an empty or partial file behind, which a later load would
    // find first.
    EXPECT_FALSE(QFile::exists(Proto(QStringLiteral("00000099.pro"))));
    // Cleared so that the next check sees only what the following selection reports.
    f.ui.messages.clear();
    SelectFile(ProtoFileName(4));
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Window().View().item.IsOnView());
}

TEST_F(ItemViewTest, SelectingEveryRowNeverEntersThePendingEditState) {
    Start();
    // Runs over the whole list by row number, so that each kind of item is loaded after a
    // different neighbour.
    for (int row = 0; row < Form().ListViewFiles->topLevelItemCount(); ++row) {
        SelectRow(row);
        EXPECT_EQ(Window().View().row, row);
        // With an edit pending, "Save" is enabled and the list and the two menus are locked. The
        // five checks look at each part of that state, since one signal let through could set it
        // after any row.
        EXPECT_FALSE(Form().BitBtnSave->isEnabled()) << row;
        EXPECT_FALSE(Form().Save1->isEnabled()) << row;
        EXPECT_TRUE(Form().ListViewFiles->isEnabled()) << row;
        EXPECT_TRUE(Form().Ustawienia1->menuAction()->isEnabled()) << row;
        EXPECT_TRUE(Form().New1->menuAction()->isEnabled()) << row;
    }
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
}

// The handedness boxes are set from one digit of the flags, and setting them runs their click
// handlers. If a handler took that for a user's click, it would write the digit back, perhaps into
// the weapon shown before.
TEST_F(ItemViewTest, DisplayingWeaponsOneAfterAnotherChangesNoPrototype) {
    // Every handedness digit, those outside the table included, and some stored flags around it.
    const int digits[] = {0x0, 0x1, 0x2, 0x3, 0x4, 0x8, 0x9, 0xA, 0xB, 0xE, 0xF, 0x7, 0x0};
    QStringList weapons;
    for (int i = 0; i < int(std::size(digits)); ++i) {
        // Thirteen weapons, 130 to 142, one for each digit in the table.
        const int number = 130 + i;
        // The digit goes to bits 8 to 11, between bits that must also survive: digit 3 gives
        // 0x12340361. The low byte 61 keeps both attack mode digits decimal, so no load stops
        // early as it does for B2.
        const qint64 flags = 0x12340000 | (quint32(digits[i]) << 8) | 0x61;
        AddItem(ProtoFileName(number),
                ProtoBuilder(ItemType::Weapon).Item(number).Set(Common::ItemFlags, flags).Bytes());
        weapons << ProtoFileName(number);
    }
    Start();
    // Takes each prototype under the data folder and not just the added ones, so that a write into
    // the wrong file is found too.
    QMap<QString, QByteArray> before;
    for (QDirIterator it(f.GameFolder() + QStringLiteral("/data"), QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString file = it.next();
        if (file.endsWith(QStringLiteral(".pro")))
            before[file] = ReadWholeFile(file);
    }

    // The second round loads each weapon again with other boxes left over from the one before,
    // including the step from the last weapon back to the first.
    for (int round = 0; round < 2; ++round)
        for (const QString& weapon : weapons)
            SelectFile(weapon);

    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(ReadWholeFile(it.key()), it.value()) << it.key().toStdString();
    EXPECT_FALSE(Form().BitBtnSave->isEnabled());
}

// One value of the setting and whether the prototype may be written to after a load.
struct PolicyCase {
    const char* policy;
    bool writableAfterLoad;
};

void PrintTo(const PolicyCase& c, std::ostream* out) { *out << "policy " << c.policy; }

class ItemViewAttributePolicy : public ItemWindowTest, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(ItemViewAttributePolicy, IsAppliedToThePrototypeAfterTheLoad) {
    // The setting is written into the game folder before Start, as the program reads it when it
    // starts.
    PrepareGame(GetParam().policy);
    Start();
    // The file's permissions are then set to the opposite of the expected result, so the test
    // cannot pass if the load leaves them alone.
    const QString path = Proto(ProtoFileName(4));
    // The opposite of what the load must leave behind.
    QFile::setPermissions(path, GetParam().writableAfterLoad ? QFileDevice::ReadOwner
                                                             : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    SelectFile(ProtoFileName(4));
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    // With "1" the file must end read-only although it was writable, and with "0" writable
    // although it was read-only.
    EXPECT_EQ(Writable(path), GetParam().writableAfterLoad);
}

// "1" and "0" alone would make poor names, so they become Policy1 and Policy0.
INSTANTIATE_TEST_SUITE_P(ReadOnlyAttr, ItemViewAttributePolicy,
                         ::testing::Values(PolicyCase{"1", false}, PolicyCase{"0", true}),
                         [](const auto& info) { return std::string("Policy") + info.param.policy; });

} // namespace
