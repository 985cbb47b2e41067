/*
 * Checks the prototype file layout tables against literal byte offsets, widths, sizes and code
 * names. The item type is the key throughout: a code or a file size leads to a type, and the type
 * leads to its field list, which is joined to the common header and walked byte by byte. Fields
 * that name only a part of a larger field are checked separately, because they overlap their whole
 * and would break the walk. The expected numbers are written out here instead of being taken from
 * the layout, so a shifted table shows up as a failure.
 */
#include "formats/ProtoLayout.h"

#include <QByteArray>
#include <QSet>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

using ProtoLayout::Field;

// Copies the common header's fields and then the type's own block into one new vector, which the
// caller may sort without touching the shared tables.
std::vector<Field> WholeLayout(ItemType type) {
    std::vector<Field> fields(ProtoLayout::CommonFields.begin(), ProtoLayout::CommonFields.end());
    const auto block = ProtoLayout::TypeFields(type);
    fields.insert(fields.end(), block.begin(), block.end());
    return fields;
}

TEST(ProtoLayoutTest, EachTypeHasTheFileSizeOfItsCode) {
    // The index is the type code, so code 3 means a file of 122 bytes. The seven sizes all differ,
    // which is what lets a size lead back to exactly one type in the loop below.
    const int sizes[] = {129, 65, 125, 122, 81, 69, 61};
    for (int code = 0; code < 7; ++code) {
        const auto type = ProtoLayout::ItemTypeOfCode(code);
        // A failed lookup must end the test here, because the next lines dereference the optional.
        ASSERT_TRUE(type.has_value());
        EXPECT_EQ(ProtoLayout::FileSize(*type), sizes[code]);
        EXPECT_EQ(ProtoLayout::ItemTypeOfSize(sizes[code]), type);
    }
    // Valid codes run from 0 to 6, so 7 and -1 are the nearest values outside on either side.
    EXPECT_FALSE(ProtoLayout::ItemTypeOfCode(7).has_value());
    EXPECT_FALSE(ProtoLayout::ItemTypeOfCode(-1).has_value());
    EXPECT_FALSE(ProtoLayout::ItemTypeOfSize(0).has_value());
    // One byte short of the 129-byte type: a size must match exactly, and the nearest type is not
    // accepted.
    EXPECT_FALSE(ProtoLayout::ItemTypeOfSize(128).has_value());
}

// The fields of a type, common header included, cover its file from the first byte to the last,
// each byte once: no field overlaps another, none lies outside the file, no byte is forgotten.
TEST(ProtoLayoutTest, FieldsTileEachTypesFileExactly) {
    for (const ItemType type : ProtoLayout::AllItemTypes) {
        std::vector<Field> fields = WholeLayout(type);
        // The walk below needs ascending offsets, whatever order the tables list their fields in.
        std::sort(fields.begin(), fields.end(), [](const Field& a, const Field& b) { return a.offset < b.offset; });
        // The first byte not yet covered. A field that starts above it leaves a gap, and one that
        // starts below it overlaps the field before.
        int next = 0;
        QSet<QByteArray> names;
        for (const Field& f : fields) {
            EXPECT_EQ(f.offset, next) << f.name << " of type " << static_cast<int>(type);
            // A field of width 0 could pass the offset check without covering a byte.
            EXPECT_GE(f.width, 1);
            next = f.End();
            // Names must be unique within one type only; the set is new for each type, so two
            // types may share a field name.
            EXPECT_FALSE(names.contains(f.name)) << "two fields named " << f.name;
            names.insert(f.name);
        }
        // Catches what the loop cannot: bytes left over after the last field, or a last field that
        // runs past the file's end.
        EXPECT_EQ(next, ProtoLayout::FileSize(type)) << static_cast<int>(type);
    }
    EXPECT_EQ(ProtoLayout::CommonFields.back().End(), ProtoLayout::TypeBlockOffset);
}

TEST(ProtoLayoutTest, PartsReadOnTheirOwnLieInsideTheirField) {
    namespace C = ProtoLayout::Common;
    // A part, the field it belongs to, and the literal place the part must have. For instance, the
    // object flags' high byte is at 20 and their low byte at 23, so the most significant byte
    // comes first.
    struct Case {
        Field part;
        Field whole;
        int offset;
        int width;
    } cases[] = {
        {C::PidNumber, C::Pid, 2, 2},
        {C::ObjectFlagsHigh, C::ObjectFlags, 20, 1},
        {C::ObjectFlagsLow, C::ObjectFlags, 23, 1},
        {C::ItemFlagsHandedness, C::ItemFlags, 24, 3},
        {C::ItemFlagsByte26, C::ItemFlags, 26, 1},
        {C::ScriptNumber, C::ScriptId, 30, 2},
        {C::ItemTypeCode, C::ItemType, 35, 1},
        {C::MaterialCode, C::Material, 39, 1},
        {C::Unused40Low, C::Unused40, 43, 1},
        {C::InventoryKind, C::InventoryFid, 52, 1},
        {C::InventoryZero, C::InventoryFid, 53, 1},
        {C::InventoryRow, C::InventoryFid, 54, 2},
        {ProtoLayout::Armor::MaleFidRow, ProtoLayout::Armor::MaleFid, 124, 1},
        {ProtoLayout::Armor::FemaleFidRow, ProtoLayout::Armor::FemaleFid, 128, 1},
        {ProtoLayout::Drug::AddictionRateLow, ProtoLayout::Drug::AddictionRate, 116, 1},
        {ProtoLayout::HighHalf(ProtoLayout::Weapon::Perk), ProtoLayout::Weapon::Perk, 101, 2},
        {ProtoLayout::LowHalf(ProtoLayout::Armor::Perk), ProtoLayout::Armor::Perk, 119, 2},
        {ProtoLayout::LowHalf(ProtoLayout::Weapon::ProjectilePid), ProtoLayout::Weapon::ProjectilePid, 83, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.part.offset, c.offset) << c.part.name;
        EXPECT_EQ(c.part.width, c.width) << c.part.name;
        // Together with the next check this keeps the part within its whole, so a read or write
        // through the part cannot touch a neighbouring field.
        EXPECT_GE(c.part.offset, c.whole.offset) << c.part.name;
        EXPECT_LE(c.part.End(), c.whole.End()) << c.part.name;
    }
}

TEST(ProtoLayoutTest, ArmorDamageFieldsFollowTheDamageTypes) {
    // Seven damage types with four bytes each: 61 + 6 * 4 = 85 for the last resistance. The
    // thresholds start right behind it at 89, and their last is 89 + 6 * 4 = 113.
    EXPECT_EQ(ProtoLayout::Armor::DamageResistance(0).offset, 61);
    EXPECT_EQ(ProtoLayout::Armor::DamageResistance(6).offset, 85);
    EXPECT_EQ(ProtoLayout::Armor::DamageThreshold(0).offset, 89);
    EXPECT_EQ(ProtoLayout::Armor::DamageThreshold(6).offset, 113);
}

TEST(ProtoLayoutTest, WeaponFlagsOf0000A862Decode) {
    namespace B = ProtoLayout::ItemFlagBits;
    const unsigned flags = 0x0000A862u;
    EXPECT_STREQ(ProtoLayout::AttackModeNames[flags & B::AttackMode1Mask], "Kick leg");
    // The mask picks the second mode's bits where they lie in the word, so they must be shifted
    // down before they can serve as a table index. The first mode needs no shift.
    EXPECT_STREQ(ProtoLayout::AttackModeNames[(flags & B::AttackMode2Mask) >> B::AttackMode2Shift], "Single");
    EXPECT_FALSE(flags & B::TwoHanded);
    EXPECT_FALSE(flags & B::BigGun);
    EXPECT_TRUE(flags & B::Use);
}

TEST(ProtoLayoutTest, CodeTablesHoldTheBuiltInRows) {
    // One row to look up in a table, with the table's full length. Codes count from 0, so code 18
    // is the last of the 19 calibers.
    struct Case {
        std::span<const char* const> table;
        std::size_t size;
        std::size_t code;
        const char* text;
    } cases[] = {
        {ProtoLayout::MaterialNames, 8, 7, "Leather"},
        {ProtoLayout::DamageTypeNames, 7, 5, "EMP"},
        {ProtoLayout::AttackModeNames, 9, 8, "Flame"},
        {ProtoLayout::HoldFrameNames, 11, 6, "Sub_machinegun"},
        {ProtoLayout::HoldFrameNames, 11, 10, "Rocket launcher"},
        {ProtoLayout::CaliberNames, 19, 6, "5 mm"},
        {ProtoLayout::CaliberNames, 19, 7, "0.40 cal"},
        {ProtoLayout::CaliberNames, 19, 18, "7.62mm"},
        {ProtoLayout::ItemTypeCaptions, 7, 3, "WEAPON"},
    };
    for (const Case& c : cases) {
        // The length is asserted first because the next line indexes the table without a check of
        // its own.
        ASSERT_EQ(c.table.size(), c.size) << c.text;
        EXPECT_STREQ(c.table[c.code], c.text);
    }
}

} // namespace
