/*
 * Checks that item prototype bytes turn into cell text and back without losing a bit. ColumnValue
 * reads a cell from the bytes with the help of the row lists, and WithColumnValue returns an
 * edited copy or throws ConversionError with the reason. The value tests build their weapon record
 * and lists anew, so no edit passes from one test to the next. The last test covers which columns
 * a type has and how a name shared by several types is resolved.
 */
#include "game/BuiltInLists.h"
#include "items/ItemFields.h"
#include "items/ItemPrototype.h"
#include "platform/Errors.h"
#include "support/ProtoBuilder.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using namespace ProtoLayout;

ItemLists BuiltInItemLists() {
    ItemLists lists;
    for (const BuiltInLists::BuiltInList& list : BuiltInLists::Lists())
        lists.SetRows(list.name, list.rows);
    // These rows are chosen to be awkward: row 0 has trailing blanks, row 2 is empty, and row 3
    // repeats row 1 in another letter case.
    lists.SetRows("ComboBoxGroundFrame", {QStringLiteral("flare.frm   "), QStringLiteral("knife.frm"), QString(),
                                          QStringLiteral("KNIFE.FRM")});
    // Ammo is looked up by id, not by row position: id 14 is row 0 and every other id has no row,
    // so a default ammo of 0 has to be shown as a number.
    lists.ammo.rowOfId = [](int id) -> std::optional<int> {
        if (id == 14)
            return 0;
        return std::nullopt;
    };
    lists.ammo.idOfRow = [](int) { return 14; };
    return lists;
}

QByteArray Weapon() {
    // Inside this function Weapon::Perk still means the layout's field, because C++ ignores
    // functions when it looks up the name before the double colon.
    return ProtoBuilder(ItemType::Weapon)
        .Item(4)
        .Set(Common::ItemFlags, 0x0000A812) // attack modes 2 and 1, handedness 8
        .Set(Common::MaterialCode, 1)
        .Set(Common::GroundFid, 1)
        .Set(Weapon::Perk, 0xFFFF0005) // perk 5 in a form only the low half names
        .Set(Weapon::MinDamage, 10)
        .Set(Weapon::SoundChar, 'A')
        .Bytes();
}

// The type is part of the lookup because types share names: Perk in Armor and Perk in Weapon are
// separate fields.
const ItemField& Column(const char* name, ItemType type = ItemType::Weapon) {
    const ItemField* column = FieldOfType(QLatin1String(name), int(type));
    EXPECT_NE(column, nullptr) << name;
    return *column;
}

// The field of `bytes` that changed, by offset, or -1 when none; -2 when several.
int ChangedOffset(const QByteArray& before, const QByteArray& after) {
    // The first difference replaces -1 by its offset, a second one gives -2, and later ones leave
    // it there. Differences at 3 and 7 take it from -1 to 3 to -2.
    int changed = -1;
    // The length of before sets the range, so after must be at least as long.
    for (int i = 0; i < before.size(); ++i)
        if (before[i] != after[i])
            changed = changed == -1 ? i : -2;
    return changed;
}

// The flag word ends in A8 12. The low half of 12 gives attack mode 1 row 2, and the high half
// gives attack mode 2 row 1. TwoHanded is bit 02 and BigGun bit 01 of A8, both clear.
TEST(ItemFieldsTest, WhatEachKindOfColumnShows) {
    const ItemLists lists = BuiltInItemLists();
    const QByteArray weapon = Weapon();
    const struct {
        const char* column;
        QString shown;
        // Also true for a list column, such as Perk, when its stored value can't be shown as a
        // row.
        bool isNumber;
    } cases[] = {
        {"MinDamage", QStringLiteral("10"), true},
        {"Material", QStringLiteral("Metal"), false},
        {"GroundFid", QStringLiteral("knife.frm"), false},          // a row that a later one repeats
        // FFFF0005 is perk 5 to the item view's list, but no row stores it: the cell keeps every bit.
        {"Perk", QStringLiteral("-65531"), true},
        {"AttackMode1", QString::fromUtf8(AttackModeNames[2]), false},
        {"AttackMode2", QString::fromUtf8(AttackModeNames[1]), false},
        {"TwoHanded", QStringLiteral("0"), true},
        {"BigGun", QStringLiteral("0"), true},
        {"DefaultAmmoPid", QStringLiteral("0"), true}, // a number the ammo table lacks
    };
    for (const auto& c : cases) {
        const CellValue value = ColumnValue(Column(c.column), weapon, lists);
        EXPECT_EQ(value.text, c.shown) << c.column;
        EXPECT_EQ(value.isNumber, c.isNumber) << c.column;
    }
}

// A row's text is shown only if typing it would lead back to the same row; otherwise the cell
// falls back to the stored number.
TEST(ItemFieldsTest, ARowTextThatDoesNotNameItsRowAloneIsShownAsTheNumber) {
    const ItemLists lists = BuiltInItemLists();
    // The plain value 5 shows its row's text, unlike FFFF0005 in the shared weapon.
    const QByteArray perk = ProtoBuilder(ItemType::Weapon).Set(Weapon::Perk, 5).Bytes();
    EXPECT_EQ(ColumnValue(Column("Perk"), perk, lists).text, QString::fromUtf8(BuiltInLists::PerkRows[5]));
    const QByteArray empty = ProtoBuilder(ItemType::Misc).Set(Common::GroundFid, 2).Bytes();
    EXPECT_EQ(ColumnValue(Column("GroundFid", ItemType::Misc), empty, lists).text, QStringLiteral("2"));
    // Text matching ignores letter case, so KNIFE.FRM would be read back as row 1 and row 3 must
    // appear as 3.
    const QByteArray repeated = ProtoBuilder(ItemType::Misc).Set(Common::GroundFid, 3).Bytes();
    EXPECT_EQ(ColumnValue(Column("GroundFid", ItemType::Misc), repeated, lists).text, QStringLiteral("3"));
    // The list has rows 0 to 3, so 40 has no text at all.
    const QByteArray outside = ProtoBuilder(ItemType::Misc).Set(Common::GroundFid, 40).Bytes();
    EXPECT_EQ(ColumnValue(Column("GroundFid", ItemType::Misc), outside, lists).text, QStringLiteral("40"));
}

TEST(ItemFieldsTest, AValueChangesItsFieldAndNoOtherByte) {
    const ItemLists lists = BuiltInItemLists();
    const QByteArray weapon = Weapon();
    // Numbers are stored high byte first, so a small value in a four-byte field changes the byte
    // at offset + 3. For the flags, punch is row 1 and turns 12 into 11, mode 2 set to 8 turns 12
    // into 82, and TwoHanded turns A8 into AA. Each typed value must differ from the stored one,
    // or no offset is found.
    const struct {
        const char* column;
        QString typed;
        int offset;        // the byte that changes
        quint8 byte;       // its new value
    } cases[] = {
        {"MinDamage", QStringLiteral("20"), Weapon::MinDamage.offset + 3, 20},
        {"MinDamage", QStringLiteral(" $1F "), Weapon::MinDamage.offset + 3, 0x1F},
        {"Material", QStringLiteral("wood"), Common::MaterialCode.offset, 3},  // any letter case
        {"Material", QStringLiteral("7"), Common::MaterialCode.offset, 7},     // or the number
        {"GroundFid", QStringLiteral("flare.frm"), Common::GroundFid.offset + 3, 0}, // blanks around ignored
        {"AttackMode1", QStringLiteral("punch"), Common::ItemFlags.offset + 3, 0x11},
        {"AttackMode2", QStringLiteral(" 8 "), Common::ItemFlags.offset + 3, 0x82}, // the last row, by number
        {"TwoHanded", QStringLiteral("1"), Common::ItemFlags.offset + 2, 0xAA},
        {"BigGun", QStringLiteral("1"), Common::ItemFlags.offset + 2, 0xA9},
        {"SoundChar", QStringLiteral("255"), Weapon::SoundChar.offset, 0xFF},
    };
    for (const auto& c : cases) {
        const QByteArray after = WithColumnValue(Column(c.column), weapon, c.typed, lists);
        EXPECT_EQ(ChangedOffset(weapon, after), c.offset) << c.column << " " << c.typed.toStdString();
        EXPECT_EQ(quint8(after[c.offset]), c.byte) << c.column << " " << c.typed.toStdString();
    }
}

TEST(ItemFieldsTest, TheShownValueKeepsEveryByte) {
    // Perk 5 stored as FFFF0005 would be saved as 00000005 through its row: shown again, kept.
    const ItemLists lists = BuiltInItemLists();
    const QByteArray weapon = Weapon();
    // Going through all weapon columns also covers the fallbacks: Perk shows -65531, which must
    // parse back to the same 32 bits.
    for (const ItemField* column : ItemFieldsOf(int(ItemType::Weapon)))
        EXPECT_EQ(WithColumnValue(*column, weapon, ColumnValue(*column, weapon, lists).text, lists), weapon)
            << column->name;
}

// The limits come from the column, not just its width: an attack mode occupies four bits, yet 9 is
// refused. A number too long for any integer type still counts as out of range, not as invalid
// text.
TEST(ItemFieldsTest, ARefusedValueSaysWhy) {
    const ItemLists lists = BuiltInItemLists();
    const QByteArray weapon = Weapon();
    const struct {
        const char* column;
        QString typed;
        QString reason;
    } cases[] = {
        {"MinDamage", QStringLiteral("ten"), QStringLiteral("'ten' is not a valid integer value")},
        {"MinDamage", QStringLiteral("2147483648"),
         QStringLiteral("'2147483648' is out of range: the field takes -2147483648 to 2147483647")},
        {"MinDamage", QStringLiteral(""), QStringLiteral("no value")},
        {"SoundChar", QStringLiteral("256"), QStringLiteral("'256' is out of range: the field takes 0 to 255")},
        {"Weight", QStringLiteral("355555555555555555555555555555555555"),
         QStringLiteral("'355555555555555555555555555555555555' is out of range: the field takes -2147483648 to 2147483647")},
        {"SoundChar", QStringLiteral("-1"), QStringLiteral("'-1' is out of range: the field takes 0 to 255")},
        {"TwoHanded", QStringLiteral("2"), QStringLiteral("'2' is out of range: the field takes 0 to 1")},
        // Only a mode the item view has a row for: it could not load another.
        {"AttackMode1", QStringLiteral("9"), QStringLiteral("'9' is out of range: the field takes 0 to 8")},
        {"AttackMode2", QStringLiteral("11"), QStringLiteral("'11' is out of range: the field takes 0 to 8")},
        {"Material", QStringLiteral("Cheese"), QStringLiteral("'Cheese' is no row of the list \"Material\" and no number")},
    };
    for (const auto& c : cases) {
        try {
            WithColumnValue(Column(c.column), weapon, c.typed, lists);
            // Reached only when nothing was thrown, so an accepted value fails the test instead of
            // passing unnoticed.
            ADD_FAILURE() << c.column << " took " << c.typed.toStdString();
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.Text(), c.reason) << c.column;
        }
    }
}

TEST(ItemFieldsTest, EachTypeHasItsPagesColumnsAndSharedNamesFindTheirOwnField) {
    QStringList misc;
    for (const ItemField* field : ItemFieldsOf(int(ItemType::Misc)))
        misc.append(QLatin1String(field->name));
    // Order matters here, not just presence; HiddenItem comes after these nine and is checked by
    // name alone.
    EXPECT_EQ(misc.mid(0, 9), (QStringList{"Weight", "Cost", "Material", "InventoryFid", "GroundFid", "ScriptId",
                                           "PowerPid", "PowerType", "Charges"}));
    EXPECT_TRUE(misc.contains(QStringLiteral("HiddenItem")));
    EXPECT_EQ(Column("Perk", ItemType::Armor).field.offset, Armor::Perk.offset);
    EXPECT_EQ(Column("Perk", ItemType::Weapon).field.offset, Weapon::Perk.offset);
    EXPECT_EQ(Column("Caliber", ItemType::Ammo).field.offset, Ammo::Caliber.offset);
    EXPECT_EQ(FieldOfType(QStringLiteral("MaxSize"), int(ItemType::Weapon)), nullptr);
    QStringList names;
    for (const ItemField* column : AllItemFields())
        names.append(QLatin1String(column->name));
    // Counted before removeDuplicates, which edits the list and would leave one Perk however many
    // there were.
    EXPECT_EQ(names.count(QStringLiteral("Perk")), 1);
    // The return value is the number of entries removed, so 0 means every name occurs once.
    EXPECT_EQ(names.removeDuplicates(), 0);
}

} // namespace
