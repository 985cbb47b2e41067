/*
 * Checks the rules that turn the stored bytes of an item prototype into a row of a list and turn a
 * chosen row back into bytes. Each Rule ties a pair of conversion functions to the field they
 * serve, and the Cases table pins down exact bytes for ordinary, empty and out-of-range values.
 * One test runs those cases through a real file and compares the whole file after the save;
 * another takes every row of every list through a save and a load. The last two tests cover fields
 * that are shown or written only in part.
 */
#include "items/ValueRules.h"

#include "formats/ProtoField.h"
#include "formats/ProtoLayout.h"
#include "support/ProtoBuilder.h"
#include "support/TempFolder.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

namespace {

using namespace ProtoLayout;

// Takes any part of a field, so a rule can read a half or a single byte of a wider value.
int Read(const QString& path, const Field& part) {
    return ReadProtoField(path, part.offset, part.width);
}

// One list as the loader and the save use it: the loader reads the parts of `field` that the
// header names and applies the load rule; the save writes the rule's value to `saveField` with
// one WriteProtoField.
struct Rule {
    const char* name;
    ItemType type;
    // The bytes a test fills before loading. The load function also receives this field, but
    // several rules ignore it and read a narrower part by name.
    Field field;
    // Same as `field` except for the material, where the save touches one byte of the four.
    Field saveField;
    int (*load)(const QString& path, const Field& field);
    // Must also accept -1, a list with no selection: the cases fix what each such save writes.
    qint32 (*save)(int row);
    // Valid rows run from 0 to rowCount - 1; the round-trip test tries them all.
    int rowCount; // rows of the list at run time (the game's files for the run-time lists)
};

// The halves are passed separately because "none" needs both of them to be FFFF. FFFFFFFF gives
// row 119, while FFFF0005 gives row 5 from its low half.
int LoadPerk(const QString& path, const Field& f) {
    return PerkRowOf(Read(path, HighHalf(f)), Read(path, LowHalf(f)));
}
// The low half decides the row: FFFF0003 shows row 3, and saving that row writes 05000003 with the
// usual high half restored.
int LoadProjectile(const QString& path, const Field& f) {
    return ProjectileRowOf(Read(path, HighHalf(f)), Read(path, LowHalf(f)));
}

// The filled field is four bytes wide, but load and save both use only its last byte, so FFFFFF07
// is row 7 and the three bytes before it stay as they are.
const Rule Material{"material",
                    ItemType::Misc,
                    Common::Material,
                    Common::MaterialCode,
                    [](const QString& p, const Field&) { return MaterialRowOf(Read(p, Common::MaterialCode)); },
                    [](int r) { return qint32(MaterialCodeOfRow(r)); },
                    8};
// Row 0 is "no script", so every script number sits one row lower in the list: number 5 is row 6.
// Only the low half is read, and the save puts 0300 back into the high half.
const Rule Script{"script",
                  ItemType::Key,
                  Common::ScriptId,
                  Common::ScriptId,
                  [](const QString& p, const Field&) { return ScriptRowOf(Read(p, Common::ScriptNumber)); },
                  ScriptIdOfRow,
                  1400};
// The row is the low half alone, so 00000102 is row 258. FFFF falls back to row 0, which means
// that saving an item without a picture gives it the picture of row 0.
const Rule Inventory{"inventory",
                     ItemType::Ammo,
                     Common::InventoryFid,
                     Common::InventoryFid,
                     [](const QString& p, const Field&) { return InventoryRowOf(Read(p, Common::InventoryRow)); },
                     InventoryFidOfRow,
                     600};
// The whole field is the row, with no kind bytes to strip or add: 00010000 is row 65536 and
// FFFFFFFF is -1.
const Rule Ground{"ground",
                  ItemType::Container,
                  Common::GroundFid,
                  Common::GroundFid,
                  [](const QString& p, const Field& f) { return GroundRowOf(Read(p, f)); },
                  GroundFidOfRow,
                  600};
// Rows 0 to 118 equal the stored perk number, and the last row, 119, stands for none and saves as
// FFFFFFFF. Changing the count moves that row, so the rule and these tables have to agree.
const Rule ArmorPerk{"armor perk", ItemType::Armor, Armor::Perk, Armor::Perk, LoadPerk, PerkFieldOfRow, 120};
const Rule WeaponPerk{"weapon perk", ItemType::Weapon, Weapon::Perk, Weapon::Perk, LoadPerk, PerkFieldOfRow, 120};
const Rule Withdrawal{
    "withdrawal effect", ItemType::Drug, Drug::WithdrawalEffect, Drug::WithdrawalEffect, LoadPerk, PerkFieldOfRow, 120};
// Loading takes the last byte only, so 01000105 shows row 5 and is saved as 01000005. An empty
// FFFFFFFF gives 255, which lies outside the 103 rows.
const Rule MaleFid{"male worn picture",
                   ItemType::Armor,
                   Armor::MaleFid,
                   Armor::MaleFid,
                   [](const QString& p, const Field&) { return WornPictureRowOf(Read(p, Armor::MaleFidRow)); },
                   WornPictureFidOfRow,
                   103};
const Rule FemaleFid{"female worn picture",
                     ItemType::Armor,
                     Armor::FemaleFid,
                     Armor::FemaleFid,
                     [](const QString& p, const Field&) { return WornPictureRowOf(Read(p, Armor::FemaleFidRow)); },
                     WornPictureFidOfRow,
                     103};
// The row is the value plus 2, because -2 and -1 have rows of their own: -2 is row 0, 0 is row 2
// and 37 is row 39, the last. A value of 38 would need row 40, so it shows row 0.
const Rule Stat1{"stat 1",
                 ItemType::Drug,
                 Drug::Stat1,
                 Drug::Stat1,
                 [](const QString& p, const Field& f) { return Stat1RowOf(Read(p, f)); },
                 Stat1OfRow,
                 40};
// One special value fewer than the first stat, so the row is the value plus 1: -1 is row 0 and 37
// is row 38.
const Rule Stat2{"stat 2",
                 ItemType::Drug,
                 Drug::Stat2,
                 Drug::Stat2,
                 [](const QString& p, const Field& f) { return Stat2RowOf(Read(p, f)); },
                 Stat2OfRow,
                 39};
// Shares the conversion functions of stat 2; only the field differs.
const Rule Stat3{"stat 3",
                 ItemType::Drug,
                 Drug::Stat3,
                 Drug::Stat3,
                 [](const QString& p, const Field& f) { return Stat2RowOf(Read(p, f)); },
                 Stat2OfRow,
                 39};
const Rule HoldFrame{"hold frame",
                     ItemType::Weapon,
                     Weapon::HoldFrame,
                     Weapon::HoldFrame,
                     [](const QString& p, const Field& f) { return HoldFrameRowOf(Read(p, f)); },
                     HoldFrameOfRow,
                     11};
const Rule DamageType{"damage type",
                      ItemType::Weapon,
                      Weapon::DamageType,
                      Weapon::DamageType,
                      [](const QString& p, const Field& f) { return DamageTypeRowOf(Read(p, f)); },
                      DamageTypeOfRow,
                      7};
const Rule WeaponCaliber{"weapon caliber",
                         ItemType::Weapon,
                         Weapon::Caliber,
                         Weapon::Caliber,
                         [](const QString& p, const Field& f) { return CaliberRowOf(Read(p, f)); },
                         CaliberOfRow,
                         19};
const Rule AmmoCaliber{"ammo caliber",
                       ItemType::Ammo,
                       Ammo::Caliber,
                       Ammo::Caliber,
                       [](const QString& p, const Field& f) { return CaliberRowOf(Read(p, f)); },
                       CaliberOfRow,
                       19};
// Row 0 means none, so 05000000 and FFFFFFFF both show it and both are saved as FFFFFFFF. The
// other rows equal the low half, up to 50.
const Rule Projectile{"projectile",
                      ItemType::Weapon,
                      Weapon::ProjectilePid,
                      Weapon::ProjectilePid,
                      LoadProjectile,
                      ProjectileFieldOfRow,
                      51};
// Rows are the code minus 32, so 41 (65) is row 33 and 5F (95) is row 63. Row 0 is the exception:
// it is saved as 0 and not as 32. Codes 1 to 31 have no row, as 10 (16) gives -16.
const Rule Sound{"sound",
                 ItemType::Weapon,
                 Weapon::SoundChar,
                 Weapon::SoundChar,
                 [](const QString& p, const Field& f) { return SoundRowOf(Read(p, f)); },
                 [](int r) { return qint32(SoundCodeOfRow(r)); },
                 64};

// The round-trip test walks this list, so a rule that is missing here gets no such check even if
// it appears in Cases.
const Rule* const AllRules[] = {&Material,   &Script,     &Inventory,     &Ground,      &ArmorPerk,  &WeaponPerk,
                                &Withdrawal, &MaleFid,    &FemaleFid,     &Stat1,       &Stat2,      &Stat3,
                                &HoldFrame,  &DamageType, &WeaponCaliber, &AmmoCaliber, &Projectile, &Sound};

// Stored bytes → row shown (unless stored is null); that row saved → bytes of the save field
// (unless saved is null). Row -1 is a list with no selection.
struct Case {
    const Rule* rule;
    // Hex digits in file order, highest byte first, as many bytes as `field` is wide.
    const char* storedHex;
    // Serves twice: as the expected result of the load and as the input of the save.
    int row;
    // As wide as saveField, not as `field`: the material needs one byte here against four in
    // storedHex.
    const char* savedHex;
};

// Where the two hex texts differ, loading and saving without any edit changes the file. Script
// 12340007, for instance, shows row 8 and comes back as 03000007.
const Case Cases[] = {
    {&Material, "00000003", 3, "03"},
    {&Material, "FFFFFF07", 7, "07"}, // only byte 39 is read and written
    {&Material, nullptr, -1, "FF"},

    {&Script, "FFFFFFFF", 0, "FFFFFFFF"},
    {&Script, "03000005", 6, "03000005"},
    {&Script, "03000000", 1, "03000000"},
    {&Script, "0000FFFF", 0, "FFFFFFFF"}, // the number FFFF alone means no script
    {&Script, "12340007", 8, "03000007"}, // bytes 28-29 are not read; the save sets them
    {&Script, nullptr, -1, "FFFFFFFF"},

    {&Inventory, "FFFFFFFF", 0, "07000000"}, // no row stands for "no picture"
    {&Inventory, "07000000", 0, "07000000"},
    {&Inventory, "0700000C", 12, "0700000C"},
    {&Inventory, "00000102", 258, "07000102"},
    {&Inventory, nullptr, -1, "0700FFFF"},

    {&Ground, "00000005", 5, "00000005"},
    {&Ground, "00010000", 65536, "00010000"},
    {&Ground, "FFFFFFFF", -1, "FFFFFFFF"},

    {&ArmorPerk, "FFFF0005", 5, "00000005"}, // not none: only an all-FF field is
    {&ArmorPerk, "FFFFFFFF", 119, "FFFFFFFF"},
    {&ArmorPerk, "00000000", 0, "00000000"},
    {&ArmorPerk, "00000076", 118, "00000076"},
    {&ArmorPerk, "0000FFFF", 65535, nullptr},
    {&ArmorPerk, nullptr, -1, "0000FFFF"},
    {&WeaponPerk, "FFFFFFFF", 119, "FFFFFFFF"},
    {&WeaponPerk, "FFFF0005", 5, "00000005"},
    {&Withdrawal, "FFFFFFFF", 119, "FFFFFFFF"},
    {&Withdrawal, "00000035", 53, "00000035"},

    {&MaleFid, "01000005", 5, "01000005"},
    {&MaleFid, "01000105", 5, "01000005"}, // the view takes the last byte alone
    {&MaleFid, "FFFFFFFF", 255, nullptr},  // a new armor: no such row among 103
    {&MaleFid, nullptr, -1, "01FFFFFF"},
    {&FemaleFid, "01000066", 102, "01000066"},

    {&Stat1, "FFFFFFFE", 0, "FFFFFFFE"}, // "Minimum value of Stat2"
    {&Stat1, "FFFFFFFF", 1, "FFFFFFFF"}, // "None"
    {&Stat1, "00000000", 2, "00000000"}, // "Strength"
    {&Stat1, "00000025", 39, "00000025"},
    {&Stat1, "00000026", 0, "FFFFFFFE"}, // 38 and above show row 0 and come back as -2
    {&Stat1, "7FFFFFFF", 0, "FFFFFFFE"},
    {&Stat1, "FFFFFFFD", -1, "FFFFFFFD"},
    {&Stat2, "FFFFFFFF", 0, "FFFFFFFF"},
    {&Stat2, "00000000", 1, "00000000"},
    {&Stat2, "00000025", 38, "00000025"},
    {&Stat2, "00000026", 0, "FFFFFFFF"}, // 38 and above come back as -1
    {&Stat2, nullptr, -1, "FFFFFFFE"},
    {&Stat3, "000000FF", 0, "FFFFFFFF"},
    {&Stat3, "00000004", 5, "00000004"},

    {&HoldFrame, "0000000A", 10, "0000000A"},
    {&HoldFrame, nullptr, -1, "FFFFFFFF"},
    {&DamageType, "00000006", 6, "00000006"},
    {&WeaponCaliber, "00000012", 18, "00000012"},
    {&AmmoCaliber, "00000005", 5, "00000005"},

    {&Projectile, "0500000C", 12, "0500000C"},
    {&Projectile, "05000000", 0, "FFFFFFFF"}, // row 0 is "None" and saves as none
    {&Projectile, "FFFFFFFF", 0, "FFFFFFFF"},
    {&Projectile, "FFFF0003", 3, "05000003"},
    {&Projectile, "05000032", 50, "05000032"},
    {&Projectile, nullptr, -1, "0500FFFF"},

    {&Sound, "00", 0, "00"},
    {&Sound, "20", 0, "00"}, // code 32 shares row 0 and saves as 0
    {&Sound, "21", 1, "21"},
    {&Sound, "41", 33, "41"}, // "65   A   pistolet 10 mm"
    {&Sound, "5F", 63, "5F"},
    {&Sound, "10", -16, nullptr},
    {&Sound, nullptr, -1, "1F"},
};

class ValueRulesTest : public ::testing::Test {
protected:
    // Builds a complete prototype of the rule's item type with the given bytes in its field. The
    // file name is the same on each call, so a path returned earlier leads to the newest content.
    QString File(const Rule& rule, const QByteArray& stored) {
        return ProtoBuilder(rule.type)
            .SetBytes(rule.field.offset, stored)
            .WriteTo(m_dir.File(QStringLiteral("00000001.pro")));
    }
    TempFolder m_dir;
};

TEST_F(ValueRulesTest, EachRuleShowsTheStoredValueAsItsRowAndSavesTheRowBack) {
    for (const Case& c : Cases) {
        const Rule& rule = *c.rule;
        SCOPED_TRACE(testing::Message() << rule.name << " stored " << (c.storedHex ? c.storedHex : "-") << " row "
                                        << c.row);
        // Surrounding bytes of 5A show any write that strays outside the field.
        const QByteArray filler(rule.field.width, '\x5A');
        // A case without stored bytes starts from the filler, which also reveals a save that
        // covers too little or too much: the unselected material has to turn 5A5A5A5A into
        // 5A5A5AFF.
        const QString path = File(rule, c.storedHex ? QByteArray::fromHex(c.storedHex) : filler);
        if (c.storedHex) {
            EXPECT_EQ(rule.load(path, rule.field), c.row);
        }
        // Rows such as 65535 or -16 lie outside their lists, so there is no saved value to expect.
        if (!c.savedHex)
            continue;
        // The expectation is the file as it was before the save with just the save field replaced.
        // Comparing whole files then catches a changed byte anywhere, not only in the field.
        QByteArray expected = ReadWholeFile(path);
        expected.replace(rule.saveField.offset, rule.saveField.width, QByteArray::fromHex(c.savedHex));
        // The value travels as signed decimal text, so a rule that gives -1 for a four-byte field
        // writes "-1" and the file must then hold FFFFFFFF.
        WriteProtoField(path, rule.saveField.offset, rule.saveField.width, QString::number(rule.save(c.row)));
        EXPECT_EQ(ReadWholeFile(path), expected);
    }
}

// Whatever row the user picks, the next load shows the same row: no rule is off by one in
// either direction anywhere in its list.
TEST_F(ValueRulesTest, EveryRowOfEveryListSurvivesASaveAndALoad) {
    for (const Rule* rule : AllRules) {
        // One file serves all rows of a rule, and each save overwrites the previous one. Bytes
        // that the save leaves alone keep their 5A, so a load that depended on them would fail
        // here.
        const QString path = File(*rule, QByteArray(rule->field.width, '\x5A'));
        for (int row = 0; row < rule->rowCount; ++row) {
            WriteProtoField(path, rule->saveField.offset, rule->saveField.width, QString::number(rule->save(row)));
            // For the last script row, 1399, the save writes number 1398 as 03000576, and the load
            // adds the one back.
            ASSERT_EQ(rule->load(path, rule->field), row) << rule->name;
        }
    }
}

TEST_F(ValueRulesTest, TheAddictionRateIsShownFromItsLastByteAlone) {
    // 300 is 0000012C, and its last byte 2C is 44.
    const QString path =
        ProtoBuilder(ItemType::Drug).Set(Drug::AddictionRate, 300).WriteTo(m_dir.File(QStringLiteral("drug.pro")));
    const int shown = Read(path, Drug::AddictionRateLow);
    EXPECT_EQ(shown, 44);
    // The save covers all four bytes with the number shown, so the upper part of 300 is lost and
    // the whole field reads 44 afterwards.
    WriteProtoField(path, Drug::AddictionRate.offset, Drug::AddictionRate.width, QString::number(shown));
    EXPECT_EQ(Read(path, Drug::AddictionRate), 44);
}

// Without inven.lst the save still writes the kind bytes but leaves the row as stored.
TEST_F(ValueRulesTest, TheInventoryKindHalfCanBeWrittenWithoutTheRow) {
    const QString path =
        ProtoBuilder(ItemType::Misc).Set(Common::InventoryFid, -1).WriteTo(m_dir.File(QStringLiteral("00000002.pro")));
    const Field kind = HighHalf(Common::InventoryFid);
    // Row 12 gives 0700000C, and the shift leaves 0700, the half that is the same for every row.
    // It goes into the first two bytes only, so the FFFF from the stored -1 stays behind it.
    WriteProtoField(path, kind.offset, kind.width, QString::number(InventoryFidOfRow(12) >> 16));
    EXPECT_EQ(ReadWholeFile(path).mid(Common::InventoryFid.offset, 4), QByteArray::fromHex("0700FFFF"));
}

} // namespace
