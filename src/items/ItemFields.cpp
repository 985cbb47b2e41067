/*
 * Holds the table that ties each item field to its prototype bytes, and reads and writes those
 * bytes for the item view and for text columns. The table is built once, on first use, and the
 * lookups hand out pointers into it. The view goes through BoxText and ListRow to show a value and
 * through StoreBoxText and StoreListRow to keep one. Columns go through ColumnValue and
 * WithColumnValue, where a text is first matched to a list row and otherwise checked as a number
 * before it is stored. Several fields can lie in one word, so a store changes its own bits and
 * keeps the others.
 */
#include "items/ItemFields.h"

#include "formats/ProtoField.h"
#include "items/FieldMakers.h"
#include "items/FlagFields.h"
#include "items/ItemPrototype.h"
#include "items/ValueRules.h"
#include "items/WeaponFlags.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

#include <QHash>
#include <QSet>
#include <QRegularExpression>

#include <array>
#include <bit>
#include <limits>
#include <vector>

namespace {

using namespace FieldMakers;
using namespace ProtoLayout;
using Bytes = QByteArray;

constexpr int ArmorType = int(ItemType::Armor);
constexpr int ContainerType = int(ItemType::Container);
constexpr int DrugType = int(ItemType::Drug);
constexpr int WeaponType = int(ItemType::Weapon);
constexpr int AmmoType = int(ItemType::Ammo);
constexpr int MiscType = int(ItemType::Misc);
constexpr int KeyType = int(ItemType::Key);

int Value(const Bytes& b, const Field& f) { return int(FieldValue(b, f)); }

// Perk fields: only both halves FFFF are none.
template <const Field& F>
int PerkRow(const Bytes& b, const AmmoRows&) {
    // The field is a template argument so that each perk field gets a plain function, which is
    // what the table's row pointers take.
    return PerkRowOf(Value(b, HighHalf(F)), Value(b, LowHalf(F)));
}
template <const Field& F>
void StorePerk(Bytes& b, int row, const AmmoRows&) {
    SetFieldValue(b, F, PerkFieldOfRow(row));
}

template <const Field& F>
int WornRow(const Bytes& b, const AmmoRows&) {
    // Reading looks at the last byte alone, while StoreWorn writes the whole field. Two different
    // values can therefore show the same row; StandsForRow tells them apart for columns.
    return WornPictureRowOf(Value(b, LastByte(F)));
}
template <const Field& F>
void StoreWorn(Bytes& b, int row, const AmmoRows&) {
    SetFieldValue(b, F, WornPictureFidOfRow(row));
}

// The attack modes are digits 8 and 7 of ItemFlags; a save replaces that digit alone.
void StoreAttackModes(Bytes& b, int mode1Row, int mode2Row) {
    // Each list changes one mode and passes -1 as the row of the other, so the two can be stored
    // one after the other in either order.
    const QString digits = FlagsDigitsOf(FieldValue(b, Common::ItemFlags));
    // No box is passed: the handedness digit is whatever the bytes hold (the boxes write at once).
    SetFieldValue(b, Common::ItemFlags, WeaponFlagsValue(SavedWeaponFlagsDigits(digits, mode1Row, mode2Row, {})));
}

// The addiction-rate box shows the rate's last byte alone (300 shows as 44). While it still
// shows that byte, the stored rate is kept whole.
QString AddictionRateText(const Bytes& b) { return QString::number(Value(b, Drug::AddictionRateLow)); }
// Compares the typed number with the byte the box shows, not with the stored rate. With 300 stored
// the box shows 44: storing 44 again leaves 300, while 45 replaces the whole field with 45. The
// text is parsed before anything is written.
void StoreAddictionRate(Bytes& b, const QString& text) {
    const qint32 typed = StrToProtoValue(text);
    if (typed != (FieldValue(b, Drug::AddictionRate) & 0xFF))
        SetFieldValue(b, Drug::AddictionRate, typed);
}

template <const Field& F>
ItemField PerkList(const char* name, const char* caption, const char* control, int type) {
    return List(name, caption, control, type, F, &PerkRow<F>, &StorePerk<F>);
}

template <const Field& F>
ItemField WornList(const char* name, const char* caption, const char* control) {
    return List(name, caption, control, ArmorType, F, &WornRow<F>, &StoreWorn<F>);
}

// These flags have no control name, so FieldOfControl and ItemViewFields pass them by; they are
// reached by field name or by type.
ItemField WeaponFlag(const char* name, const char* caption, quint32 bit) {
    return Flag(name, caption, nullptr, WeaponType, Common::ItemFlags, bit);
}

// The order of the entries matters. ItemFieldsOf lists them as they stand here, and where two
// types share a name, as with Perk and Caliber, AllItemFields and FindItemField take the earlier
// one.
std::vector<ItemField> BuildFields() {
    std::vector<ItemField> c;
    c.push_back(Number("Weight", "Weight", "EditWeight", AnyItemType, Common::Weight));
    c.push_back(Number("Cost", "Cost", "EditPrice", AnyItemType, Common::Cost));
    c.push_back(CodeList<Common::MaterialCode, &MaterialRowOf, &MaterialCodeOfRow>("Material", "Material",
                                                                                   "ComboBox_Material_Type", AnyItemType));
    // The row is read from InventoryRow but a chosen row replaces the whole InventoryFid, so the
    // two functions are not exact inverses for each stored value.
    c.push_back(List(
        "InventoryFid", "Inven. frame", "ComboBoxInventoryFrame", AnyItemType, Common::InventoryFid,
        [](const Bytes& b, const AmmoRows&) { return InventoryRowOf(Value(b, Common::InventoryRow)); },
        [](Bytes& b, int row, const AmmoRows&) { SetFieldValue(b, Common::InventoryFid, InventoryFidOfRow(row)); }));
    c.push_back(CodeList<Common::GroundFid, &GroundRowOf, &GroundFidOfRow>("GroundFid", "Grnd. frame",
                                                                           "ComboBoxGroundFrame", AnyItemType));
    // Same split as the inventory frame: the script's number gives the row, and a choice writes
    // the complete id, type byte included.
    c.push_back(List(
        "ScriptId", "Scripts", "ComboBox_Scripts", AnyItemType, Common::ScriptId,
        [](const Bytes& b, const AmmoRows&) { return ScriptRowOf(Value(b, Common::ScriptNumber)); },
        [](Bytes& b, int row, const AmmoRows&) { SetFieldValue(b, Common::ScriptId, ScriptIdOfRow(row)); }));
    c.push_back(Number("ArmorClass", "Armor Class", "EditArmorClass", ArmorType, Armor::ArmorClass));
    // These four arrays are indexed by damage type together with the offsets from
    // Armor::DamageResistance and Armor::DamageThreshold, so their entries must keep one common
    // order.
    static const std::array<const char*, DamageTypeCount> resistance = {
        "DR % Normal", "DR % Laser", "DR % Fire", "DR % Plasma", "DR % Electrical", "DR % EMP", "DR % Explosion"};
    static const std::array<const char*, DamageTypeCount> resistanceBox = {
        "EditDRnormal", "EditDRlaser", "EditDRfire", "EditDRplasma", "EditDRelectrical", "EditDREMP", "EditDRexplosion"};
    static const std::array<const char*, DamageTypeCount> threshold = {
        "DT Normal", "DT Laser", "DT Fire", "DT Plasma", "DT Electrical", "DT EMP", "DT Explosion"};
    static const std::array<const char*, DamageTypeCount> thresholdBox = {
        "EditDTnormal", "EditDTlaser", "EditDTfire", "EditDTplasma", "EditDTelectrical", "EditDTEMP", "EditDTexplosion"};
    // All resistances come before the thresholds here, as columns; the view's save takes them in
    // pairs, which ViewSaveOrder sets out on its own.
    for (int d = 0; d < DamageTypeCount; ++d)
        c.push_back(Number(Armor::DamageResistanceNames[d], resistance[d], resistanceBox[d], ArmorType,
                           Armor::DamageResistance(d)));
    for (int d = 0; d < DamageTypeCount; ++d)
        c.push_back(Number(Armor::DamageThresholdNames[d], threshold[d], thresholdBox[d], ArmorType,
                           Armor::DamageThreshold(d)));
    c.push_back(WornList<Armor::MaleFid>("MaleFid", "Male Fid", "ComboBox1"));
    c.push_back(WornList<Armor::FemaleFid>("FemaleFid", "Female Fid", "ComboBox2"));
    c.push_back(PerkList<Armor::Perk>("Perk", "Perk", "ComboBox_Armor_Perk", ArmorType));

    c.push_back(Number("MaxSize", "Max size", "Edit_max_size", ContainerType, Container::MaxSize));
    using FlagFields::OpenFlagsGroup;
    FlagFields::AddFlag(c, "MagicHandsGround", "Magic hands ground", Container::OpenFlags, 0x00000001, ContainerType,
                        "Item", OpenFlagsGroup);
    FlagFields::AddFlag(c, "Locked", "Locked", Container::OpenFlags, 0x02000000, ContainerType, "Item", OpenFlagsGroup);
    FlagFields::AddFlag(c, "Jammed", "Jammed", Container::OpenFlags, 0x04000000, ContainerType, "Item", OpenFlagsGroup);
    // The mask is the union of the three flags above (0x00000001, 0x02000000 and 0x04000000). A
    // flag added to this word must be added to the mask too, or its bit would belong to two
    // fields.
    FlagFields::AddOtherBits(c, "OpenFlagsOther", "Other bits", Container::OpenFlags, 0x06000001, ContainerType,
                             "Item", OpenFlagsGroup);

    c.push_back(CodeList<Drug::Stat1, &Stat1RowOf, &Stat1OfRow>("Stat1", "Effect stat 1", "ComboBox_Stat1", DrugType));
    c.push_back(Number(Drug::ImmediateAmount1.name, "Immediate 1", "Edit_st1_imm", DrugType, Drug::ImmediateAmount1));
    c.push_back(Number(Drug::MidAmount1.name, "Mid-time 1", "Edit_st1_mid", DrugType, Drug::MidAmount1));
    c.push_back(Number(Drug::LongAmount1.name, "Long-time 1", "Edit_st1_long", DrugType, Drug::LongAmount1));
    c.push_back(CodeList<Drug::Stat2, &Stat2RowOf, &Stat2OfRow>("Stat2", "Effect stat 2", "ComboBox_Stat2", DrugType));
    c.push_back(Number(Drug::ImmediateAmount2.name, "Immediate 2", "Edit_st2_imm", DrugType, Drug::ImmediateAmount2));
    c.push_back(Number(Drug::MidAmount2.name, "Mid-time 2", "Edit_st2_mid", DrugType, Drug::MidAmount2));
    c.push_back(Number(Drug::LongAmount2.name, "Long-time 2", "Edit_st2_long", DrugType, Drug::LongAmount2));
    // Stat 3 shares the row mapping of stat 2; stat 1 has one of its own, so the same row need not
    // mean the same stored number in the first list.
    c.push_back(CodeList<Drug::Stat3, &Stat2RowOf, &Stat2OfRow>("Stat3", "Effect stat 3", "ComboBox_Stat3", DrugType));
    c.push_back(Number(Drug::ImmediateAmount3.name, "Immediate 3", "Edit_st3_imm", DrugType, Drug::ImmediateAmount3));
    c.push_back(Number(Drug::MidAmount3.name, "Mid-time 3", "Edit_st3_mid", DrugType, Drug::MidAmount3));
    c.push_back(Number(Drug::LongAmount3.name, "Long-time 3", "Edit_st3_long", DrugType, Drug::LongAmount3));
    c.push_back(Number("MidTimeBegin", "Mid-time begin time", "Edit_mid_begin", DrugType, Drug::MidTimeBegin));
    c.push_back(Number("LongTimeBegin", "Long-time begin time", "Edit_long_begin", DrugType, Drug::LongTimeBegin));
    c.push_back(Number("AddictionBegin", "Addiction begin time", "Edit_addict_begin", DrugType, Drug::AddictionBegin));
    // The whole field in a cell; the page's box shows its last byte alone.
    ItemField rate = Number("AddictionRate", "Addiction rate %", "Edit_addict_rate", DrugType, Drug::AddictionRate);
    rate.boxTextOf = &AddictionRateText;
    rate.storeBoxText = &StoreAddictionRate;
    c.push_back(rate);
    c.push_back(PerkList<Drug::WithdrawalEffect>("WithdrawalEffect", "Withdrawal effect", "ComboBox_WD_effect", DrugType));

    ItemField mode1 = List(
        "AttackMode1", "Atack mode 1", "ComboBoxATmode1", WeaponType, Common::ItemFlags,
        [](const Bytes& b, const AmmoRows&) { return AttackMode1Row(FlagsDigitsOf(FieldValue(b, Common::ItemFlags))); },
        [](Bytes& b, int row, const AmmoRows&) { StoreAttackModes(b, row, -1); });
    // The shifts let a cell read a mode as a number when no row text fits: flags ending in 0x21
    // hold mode 1 = 1 in the lowest digit and mode 2 = 2 in the next one.
    mode1.digitShift = 0;
    ItemField mode2 = List(
        "AttackMode2", "Atack mode 2", "ComboBoxATmode2", WeaponType, Common::ItemFlags,
        [](const Bytes& b, const AmmoRows&) { return AttackMode2Row(FlagsDigitsOf(FieldValue(b, Common::ItemFlags))); },
        [](Bytes& b, int row, const AmmoRows&) { StoreAttackModes(b, -1, row); });
    mode2.digitShift = 4;
    // Each mode is followed by its own range and action point cost, so mode 2 is held back until
    // the three columns of mode 1 are in.
    c.push_back(mode1);
    c.push_back(Number("Range1", "Range 1", "EditRangeMode1", WeaponType, Weapon::Range1));
    c.push_back(Number("ApCost1", "APoints 1", "EditAPmode1", WeaponType, Weapon::ApCost1));
    c.push_back(mode2);
    c.push_back(Number("Range2", "Range 2", "EditRangeMode2", WeaponType, Weapon::Range2));
    c.push_back(Number("ApCost2", "APoints 2", "EditAPmode2", WeaponType, Weapon::ApCost2));
    c.push_back(Number("MinDamage", "Dmg min", "EditMinDmg", WeaponType, Weapon::MinDamage));
    c.push_back(Number("MaxDamage", "Dmg max", "EditMaxDmg", WeaponType, Weapon::MaxDamage));
    c.push_back(CodeList<Weapon::DamageType, &DamageTypeRowOf, &DamageTypeOfRow>("DamageType", "Dmg type",
                                                                                 "ComboBoxDmgType", WeaponType));
    c.push_back(List(
        "ProjectilePid", "Firing frame (Proj. PID)", "ComboBoxFiringFrame", WeaponType, Weapon::ProjectilePid,
        [](const Bytes& b, const AmmoRows&) {
            return ProjectileRowOf(Value(b, HighHalf(Weapon::ProjectilePid)), Value(b, LowHalf(Weapon::ProjectilePid)));
        },
        [](Bytes& b, int row, const AmmoRows&) { SetFieldValue(b, Weapon::ProjectilePid, ProjectileFieldOfRow(row)); }));
    c.push_back(CodeList<Weapon::HoldFrame, &HoldFrameRowOf, &HoldFrameOfRow>("HoldFrame", "Hold frame",
                                                                             "ComboBoxHoldFrame", WeaponType));
    c.push_back(WeaponFlag("TwoHanded", "2Hand", ItemFlagBits::TwoHanded));
    c.push_back(WeaponFlag("BigGun", "BigGun", ItemFlagBits::BigGun));
    c.push_back(PerkList<Weapon::Perk>("Perk", "Perk", "ComboBox_Perk", WeaponType));
    c.push_back(List(
        "SoundChar", "Sound ID char", "ComboBox_FireSoundID", WeaponType, Weapon::SoundChar,
        [](const Bytes& b, const AmmoRows&) { return SoundRowOf(Value(b, Weapon::SoundChar)); },
        [](Bytes& b, int row, const AmmoRows&) { SetFieldValue(b, Weapon::SoundChar, SoundCodeOfRow(row)); }));
    c.push_back(Number("MinStrength", "Min ST", "EditMinStrenght", WeaponType, Weapon::MinStrength));
    c.push_back(Number("CriticalFail", "Crit Fail", "EditCriticalFail", WeaponType, Weapon::CriticalFail));
    c.push_back(Number("Magazine", "Magazine", "EditAmmoCapacity", WeaponType, Weapon::Magazine));
    c.push_back(Number("BurstRounds", "Burst rounds", "EditBurstRound", WeaponType, Weapon::BurstRounds));
    c.push_back(CodeList<Weapon::Caliber, &CaliberRowOf, &CaliberOfRow>("Caliber", "Caliber type", "ComboBoxAmmoType",
                                                                        WeaponType));
    // The rows of this list come from the ammunition table passed in at run time, unlike the fixed
    // mappings of the other weapon lists, so both directions ask `ammo`.
    ItemField ammo = List(
        "DefaultAmmoPid", "Def. ammo", "ComboBoxDefaultAmmo", WeaponType, Weapon::DefaultAmmoPid,
        [](const Bytes& b, const AmmoRows& ammo) {
            // A number the table lacks shows no row rather than another ammunition's.
            return ammo.rowOfId(FieldValue(b, Weapon::DefaultAmmoPid)).value_or(-1);
        },
        [](Bytes& b, int row, const AmmoRows& ammo) { SetFieldValue(b, Weapon::DefaultAmmoPid, ammo.idOfRow(row)); });
    ammo.namesItem = true;
    c.push_back(ammo);

    // A second field named Caliber, at the ammunition's own bytes. Code that has an item's type
    // must look it up with FieldOfType; by name alone the weapon's is found.
    c.push_back(CodeList<Ammo::Caliber, &CaliberRowOf, &CaliberOfRow>("Caliber", "Caliber type", "ComboBoxCaliberType",
                                                                      AmmoType));
    c.push_back(Number("AmmoInMagazine", "Ammo in mag", "EditAmmoInMag", AmmoType, Ammo::AmmoInMagazine));
    c.push_back(Number("AcModifier", "AC mod %", "EditACmod", AmmoType, Ammo::AcModifier));
    c.push_back(Number("DrModifier", "DR mod %", "EditDRmod", AmmoType, Ammo::DrModifier));
    c.push_back(Number("DamageModA", "Dmg mod A", "EditDmgmodA", AmmoType, Ammo::DamageModA));
    c.push_back(Number("DamageModB", "Dmg mod B", "EditDmgmodB", AmmoType, Ammo::DamageModB));

    // What powers a misc item (a Geiger counter's cells): an ammunition by its name, as a
    // weapon's default ammunition is chosen.
    ItemField power = List(
        "PowerPid", "Power", "ComboBoxPowerPid", MiscType, Misc::PowerPid,
        [](const Bytes& b, const AmmoRows& ammo) { return ammo.rowOfId(FieldValue(b, Misc::PowerPid)).value_or(-1); },
        [](Bytes& b, int row, const AmmoRows& ammo) { SetFieldValue(b, Misc::PowerPid, ammo.idOfRow(row)); });
    power.namesItem = true;
    // Borrows the rows of the weapon's default ammunition list, so no separate rows have to be set
    // for this control.
    power.list = "ComboBoxDefaultAmmo";
    c.push_back(power);
    ItemField powerType = CodeList<Misc::PowerType, &CaliberRowOf, &CaliberOfRow>("PowerType", "Power type",
                                                                                 "ComboBoxPowerType", MiscType);
    // Likewise uses the ammunition page's caliber rows, which fit because both fields go through
    // CaliberRowOf and CaliberOfRow.
    powerType.list = "ComboBoxCaliberType";
    c.push_back(powerType);
    c.push_back(Number("Charges", "Charges", "EditCharges", MiscType, Misc::Charges));
    c.push_back(Number("KeyCode", "Key code", "EditKeyCode", KeyType, Key::KeyCode));

    // The second page of every item, after its type's: its flags, light, size and sound.
    c.push_back(Number("LightRadius", "Light radius", "EditItemLightRadius", AnyItemType, Common::LightRadius));
    c.push_back(Number("LightIntensity", "Light intensity", "EditItemLightIntensity", AnyItemType,
                       Common::LightIntensity));
    c.push_back(Number("Size", "Size", "EditItemSize", AnyItemType, Common::Size));
    c.push_back(SoundCharacter<Common::SoundId>("SoundId", "Sound ID", "EditItemSoundId", AnyItemType));
    FlagFields::AddObjectFlags(c, Common::ObjectFlags, AnyItemType, "Item");
    FlagFields::AddActionFlags(c, Common::ItemFlags, AnyItemType, "Item");
    FlagFields::AddFlag(c, "HiddenItem", "Hidden item", Common::ItemFlags, FlagFields::HiddenItem, AnyItemType, "Item",
                        FlagFields::ExtendedFlagsGroup);
    // The rest of the extended flags: a weapon's page names its attack modes and handedness.
    for (const ItemType type : AllItemTypes) {
        // One field for each type, all with the same name and control but not the same mask. For a
        // weapon the named bits are 0x0800FBFF, which leaves 0xF7FF0400; for the other types they
        // are 0x0800F800, which leaves 0xF7FF07FF. A single field for every type would either
        // claim the weapon's attack modes or hide those bits elsewhere.
        const bool weapon = type == ItemType::Weapon;
        FlagFields::AddOtherBits(c, "FlagsExtOther", "Other bits", Common::ItemFlags,
                                 FlagFields::Actions | FlagFields::HiddenItem | (weapon ? FlagFields::WeaponBits : 0),
                                 int(type), "Item", FlagFields::ExtendedFlagsGroup);
    }

    return c;
}

const std::vector<ItemField>& Fields() {
    // Nothing changes the vector after it is built, so pointers to its elements hold until the
    // program ends. Adding a field later could move the elements and break them.
    static const std::vector<ItemField> fields = BuildFields();
    return fields;
}

// The order in which the item view's save stores its controls.
constexpr std::array ViewSaveOrder = {
    // Common
    "EditWeight", "EditPrice", "ComboBox_Material_Type", "ComboBoxGroundFrame", "ComboBoxInventoryFrame",
    "ComboBox_Scripts",
    // Armor: the class, then resistance and threshold for each damage type in turn.
    "EditArmorClass", "EditDRnormal", "EditDTnormal", "EditDRlaser", "EditDTlaser", "EditDRfire", "EditDTfire",
    "EditDRplasma", "EditDTplasma", "EditDRelectrical", "EditDTelectrical", "EditDREMP", "EditDTEMP",
    "EditDRexplosion", "EditDTexplosion", "ComboBox_Armor_Perk", "ComboBox1", "ComboBox2",
    // Container
    "Edit_max_size",
    // Drug
    "ComboBox_WD_effect", "ComboBox_Stat1", "ComboBox_Stat2", "ComboBox_Stat3", "Edit_st1_imm", "Edit_st2_imm",
    "Edit_st3_imm", "Edit_st1_mid", "Edit_st2_mid", "Edit_st3_mid", "Edit_st1_long", "Edit_st2_long", "Edit_st3_long",
    "Edit_mid_begin", "Edit_long_begin", "Edit_addict_begin", "Edit_addict_rate",
    // Weapon
    "ComboBoxATmode1", "ComboBoxATmode2", "ComboBoxHoldFrame", "EditMinDmg", "EditMaxDmg", "ComboBoxDmgType",
    "EditRangeMode1", "EditRangeMode2", "ComboBoxFiringFrame", "EditMinStrenght", "EditAPmode1", "EditAPmode2",
    "EditCriticalFail", "ComboBox_Perk", "EditBurstRound", "ComboBoxAmmoType", "ComboBoxDefaultAmmo",
    "EditAmmoCapacity", "ComboBox_FireSoundID",
    // Ammo
    "EditACmod", "EditDRmod", "EditDmgmodA", "EditDmgmodB", "ComboBoxCaliberType", "EditAmmoInMag"};

// Where a part of a word's number starts.
int LowestBit(const ItemField& field) { return field.countsFromLowestBit ? std::countr_zero(field.mask) : 0; }

// The number a cell holds: the field's (unsigned below four bytes), the attack mode's digit,
// the flag's bit.
qint64 NumberOf(const ItemField& field, const QByteArray& bytes) {
    // A prototype may end before an optional field; the missing field then counts as 0 instead of
    // being read past the end.
    if (field.optionalTail && field.field.End() > bytes.size())
        return 0;
    const qint32 value = FieldValue(bytes, field.field);
    if (field.kind == FieldKind::Flag)
        return (quint32(value) & field.bit) ? 1 : 0;
    // The order of these tests is shared with RangeOf and StoreNumber: flag, digit, masked part,
    // whole field. A new sort of field needs its case in all three, or a number would be checked
    // and stored by different rules.
    if (field.digitShift >= 0)
        return (quint32(value) >> field.digitShift) & 0xF;
    // Without countsFromLowestBit the bits keep their place in the word: transparency 0x00010000
    // reads as 65536. With it the same bits would be shifted down by 14 and read as 4.
    if (field.mask != 0)
        return qint64((quint32(value) & field.mask) >> LowestBit(field));
    return value;
}

// Both ends belong to the range. They are 64 bits wide so that a mask using the top bit gives a
// positive upper end.
struct Range {
    qint64 low, high;
};
Range RangeOf(const ItemField& field) {
    if (field.kind == FieldKind::Flag)
        return {0, 1};
    // An attack mode only where the item view has a row for it: a digit beyond would load nowhere.
    if (field.digitShift >= 0)
        return {0, qint64(AttackModeNames.size()) - 1};
    // The upper end is the mask itself, but a number below it may still hold bits outside the
    // mask; CheckedNumber tests for those separately.
    if (field.mask != 0)
        return {0, qint64(field.mask >> LowestBit(field))};
    if (field.field.width >= 4)
        return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    // One byte gives 0 to 255, two bytes 0 to 65535. Four-byte fields are handled above because
    // they are signed.
    return {0, (qint64(1) << (8 * field.field.width)) - 1};
}

// Expects a number that CheckedNumber has accepted. The digit case does not cut the number down,
// so 16 or more would spill into the neighbouring digits.
void StoreNumber(const ItemField& field, QByteArray& bytes, qint64 number) {
    if (field.optionalTail && field.field.End() > bytes.size()) {
        // Storing 0 into a missing tail changes nothing the reader would see, so the prototype
        // keeps its length.
        if (number == 0)
            return;
        // Fills with zeros up to the field's end, so the read below finds a whole field and any
        // bytes in between read as 0.
        bytes.append(QByteArray(field.field.End() - bytes.size(), '\0'));
    }
    // The old word is the base for the first three cases. With 0x21 stored, setting attack mode 2
    // to 3 clears 0xF0, leaving 0x01, and adds 0x30 for 0x31; mode 1 is untouched.
    const quint32 value = quint32(FieldValue(bytes, field.field));
    if (field.kind == FieldKind::Flag)
        SetFieldValue(bytes, field.field, qint32(number ? value | field.bit : value & ~field.bit));
    else if (field.digitShift >= 0)
        SetFieldValue(bytes, field.field,
                      qint32((value & ~(quint32(0xF) << field.digitShift)) | (quint32(number) << field.digitShift)));
    else if (field.mask != 0)
        SetFieldValue(bytes, field.field,
                      qint32((value & ~field.mask) | ((quint32(number) << LowestBit(field)) & field.mask)));
    else
        SetFieldValue(bytes, field.field, qint32(number));
}

// A cell's number by the number rule, or a decimal whose fraction is zeros ("23.0": spreadsheets
// and data tools write so a whole number they keep as a real one). Nothing for other text; a
// fraction that is not zero throws ConversionError.
std::optional<qint64> CellNumber(const QString& text) {
    if (const std::optional<qint64> number = ParseProtoNumber(text))
        return number;
    // Needs digits on both sides of the point: "23.0" passes, while "23." and ".5" are no numbers
    // at all and give nothing.
    static const QRegularExpression decimal(QStringLiteral(R"(^\s*([+-]?[0-9]+)\.([0-9]+)\s*$)"));
    const QRegularExpressionMatch match = decimal.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // "23.5" is refused here with its own message rather than rounded; returning nothing would let
    // the caller report it as text that is no number.
    for (const QChar digit : match.capturedView(2))
        if (digit != u'0')
            throw ConversionError(Msg::Text(Msg::NotAWholeNumber).arg(text.trimmed()));
    // Only the part before the point is parsed, sign included, so "-4.00" is read exactly as "-4"
    // would be.
    return ParseProtoNumber(match.captured(1));
}

// A whole number in the field's range, or ConversionError: "not a valid integer value" for a
// text that is no number at all, else "out of range".
qint64 CheckedNumber(const ItemField& field, const QString& text) {
    // CellNumber may throw by itself for a fraction, and then neither of the messages below is
    // reached.
    const std::optional<qint64> number = CellNumber(text);
    const Range range = RangeOf(field);
    if (!number) {
        // A whole number too long for any field is out of range, not something else.
        static const QRegularExpression digits(QStringLiteral(R"(^\s*[+-]?[0-9]+\s*$)"));
        if (digits.match(text).hasMatch())
            throw ConversionError(Msg::Text(Msg::ValueOutOfRange).arg(text.trimmed()).arg(range.low).arg(range.high));
        throw ConversionError(Msg::Text(Msg::NotAValidInteger).arg(text.trimmed()));
    }
    // The range alone does not settle a masked field. For the object flags' other bits (mask
    // 0x4FF027E7) the number 8 is in range, yet its bit is Flat's, so the next test refuses it.
    // Several bits inside one mask do pass, even for a choice that has no row for them.
    if (*number < range.low || *number > range.high)
        throw ConversionError(Msg::Text(Msg::ValueOutOfRange).arg(text.trimmed()).arg(range.low).arg(range.high));
    // A part of a word takes its own bits alone: another belongs to a field of its own.
    if (field.mask != 0 && (quint64(*number) & ~quint64(field.mask >> LowestBit(field))) != 0)
        throw ConversionError(Msg::Text(Msg::BitsOutsideField)
                                  .arg(text.trimmed(), QStringLiteral("0x%1").arg(field.mask, 8, 16, QLatin1Char('0'))));
    return *number;
}

int ShownListRow(const ItemField& field, const QByteArray& bytes, const ItemLists& lists) {
    // ListRow lets the exception through to the view. A column must still show something for such
    // bytes, so the row becomes -1 and the cell falls back to the digit as a number.
    try {
        return ListRow(field, bytes, lists.ammo);
    } catch (const ConversionError&) {
        return -1; // an attack-mode digit A-F: no row
    }
}

} // namespace

std::span<const ItemField> ItemFields() { return Fields(); }

bool IsFieldOfType(const ItemField& field, int typeCode) {
    // An unknown type code matches the common fields alone, since no type-specific entry carries
    // it.
    return field.typeCode == AnyItemType || field.typeCode == typeCode;
}

QList<const ItemField*> ItemFieldsOf(int typeCode) {
    QList<const ItemField*> result;
    for (const ItemField& field : Fields())
        if (IsFieldOfType(field, typeCode))
            result.append(&field);
    return result;
}

// The field returned for a shared name belongs to the first type that has it. To read another
// type's bytes, take the name from here and get the field from FieldOfType.
QList<const ItemField*> AllItemFields() {
    QList<const ItemField*> result;
    QStringList names;
    for (const ItemField& field : Fields()) {
        if (names.contains(QLatin1String(field.name)))
            continue;
        names.append(QLatin1String(field.name));
        result.append(&field);
    }
    return result;
}

const ItemField* FindItemField(const QString& name) {
    // Compares with exact letter case and returns the same field AllItemFields lists under that
    // name.
    for (const ItemField& field : Fields())
        if (name == QLatin1String(field.name))
            return &field;
    return nullptr;
}

const ItemField* FieldOfType(const QString& name, int typeCode) {
    // Looked up for every cell of an import: by name first, then by type among a few.
    static const QHash<QString, QList<const ItemField*>> byName = [] {
        // Each name keeps its fields in table order. For "Caliber" and an ammo item the list holds
        // the weapon's field, which fails the type test, and then the ammunition's, which is
        // returned.
        QHash<QString, QList<const ItemField*>> fields;
        for (const ItemField& field : Fields())
            fields[QLatin1String(field.name)].append(&field);
        return fields;
    }();
    const auto found = byName.constFind(name);
    if (found != byName.constEnd())
        for (const ItemField* field : *found)
            if (IsFieldOfType(*field, typeCode))
                return field;
    // Reached both for an unknown name and for a known name this type lacks; callers cannot tell
    // the two apart.
    return nullptr;
}

// A control shared by several types, such as the extended flags' other bits, gives the field of
// the first type only, whose mask may not suit the item at hand.
const ItemField* FieldOfControl(const QString& objectName) {
    for (const ItemField& field : Fields())
        if (field.control && objectName == QLatin1String(field.control))
            return &field;
    return nullptr;
}

const QList<const ItemField*>& ItemViewFields() {
    static const QList<const ItemField*> fields = [] {
        QList<const ItemField*> ordered;
        // Holds the names by content, since a name in ViewSaveOrder and the same name in the table
        // need not be one pointer.
        QSet<QByteArray> inOrder;
        for (const char* control : ViewSaveOrder) {
            // Each name in ViewSaveOrder must be the control of some field; renaming a control in
            // BuildFields without renaming it there trips the assertion below.
            const ItemField* field = FieldOfControl(QLatin1String(control));
            Q_ASSERT_X(field, "ItemViewFields", control);
            ordered.append(field);
            inOrder.insert(control);
        }
        // Then the pages the form lacked (misc, key, the flags and light), in table order; a
        // control of several types' fields (the extended flags' other bits) is each one's.
        for (const ItemField& field : Fields())
            if (field.control && !inOrder.contains(field.control))
                ordered.append(&field);
        return ordered;
    }();
    return fields;
}

QString BoxText(const ItemField& field, const QByteArray& bytes) {
    // A field's own text function goes first, as for the addiction rate, whose box shows 44 where
    // NumberOf gives 300.
    return field.boxTextOf ? field.boxTextOf(bytes) : QString::number(NumberOf(field, bytes));
}

// For list fields only, as boxes need have no row function. An attack-mode digit A-F throws
// ConversionError from here.
int ListRow(const ItemField& field, const QByteArray& bytes, const AmmoRows& ammo) { return field.rowOf(bytes, ammo); }

void StoreBoxText(const ItemField& field, QByteArray& bytes, const QString& text) {
    // A masked number or flag goes through the same check and store as a column's cell. The check
    // finishes before StoreNumber starts, so a refused text leaves the bytes as they were.
    if (field.storeBoxText)
        field.storeBoxText(bytes, text);
    else if (field.mask != 0 || field.kind == FieldKind::Flag)
        StoreNumber(field, bytes, CheckedNumber(field, text)); // the word's other bits are other fields'
    else
        SetFieldValue(bytes, field.field, StrToProtoValue(text));
}

void StoreListRow(const ItemField& field, QByteArray& bytes, int row, const AmmoRows& ammo) {
    // A row below 0 is no selection. Without this test an unselected list would be stored as if it
    // were a choice, and the masked choices would be cleared.
    if (row >= 0)
        field.storeRow(bytes, row, ammo);
}

namespace {
// Whether choosing `row` would store the very value the bytes hold: a value the list reads as a
// row but stores otherwise (a script number with another kind's type byte, a worn picture's
// other bytes) is a number, so that a cell names every bit of the field.
bool StandsForRow(const ItemField& field, const QByteArray& bytes, int row, const ItemLists& lists) {
    thread_local QByteArray again; // no allocation per cell of an export
    again = bytes;
    // Assigning a QByteArray shares its data; detaching gives the trial copy its own bytes, so the
    // store below cannot reach the caller's.
    again.detach();
    StoreListRow(field, again, row, lists.ammo);
    // Only the field's own number is compared. A worn picture whose last byte names a row but
    // whose other bytes differ from what StoreWorn writes fails here and is shown as a number.
    return NumberOf(field, again) == NumberOf(field, bytes);
}
} // namespace

ColumnCell ColumnCellOf(const ItemField& field, const QByteArray& bytes, const ItemLists& lists) {
    if (field.kind == FieldKind::List) {
        const int row = ShownListRow(field, bytes, lists);
        const QString& text = lists.TextNamingRow(ListName(field), row);
        // The text must pass two tests: it names one row alone, and storing that row gives back
        // the same number. If either fails the cell holds the number, so an import of the cell
        // restores the value exactly.
        if (!text.isEmpty() && StandsForRow(field, bytes, row, lists))
            return {&text, 0};
    }
    return {nullptr, NumberOf(field, bytes)};
}

CellValue ColumnValue(const ItemField& field, const QByteArray& bytes, const ItemLists& lists) {
    const ColumnCell cell = ColumnCellOf(field, bytes, lists);
    // The flag beside the text separates a number from a row's text that merely looks like one.
    return cell.text ? CellValue{*cell.text, false} : CellValue{QString::number(cell.number), true};
}

QString ShownColumnText(const ItemField& field, const QByteArray& bytes, const ItemLists& lists) {
    const CellValue cell = ColumnValue(field, bytes, lists);
    // Only a row's text goes through ShownCell. WithColumnValue compares with the text of
    // ColumnValue, not with this one.
    return field.kind == FieldKind::List && !cell.isNumber ? lists.ShownCell(ListName(field), cell.text) : cell.text;
}

// The total a field counts toward must stay where the engine keeps it.
void CheckTotal(const ItemField& field, const QByteArray& bytes, const QString& text) {
    // A width of 0 marks a field that counts toward no total.
    if (field.totalWith.width == 0)
        return;
    // Reads both parts from the bytes after the store, and adds them in 64 bits so that two large
    // values cannot overflow.
    const qint64 total = qint64(FieldValue(bytes, field.field)) + FieldValue(bytes, field.totalWith);
    if (total < field.totalLow || total > field.totalHigh)
        throw ConversionError(
            Msg::Text(Msg::TotalOutOfRange).arg(text.trimmed()).arg(total).arg(field.totalLow).arg(field.totalHigh));
}

QByteArray WithColumnValue(const ItemField& field, QByteArray bytes, const QString& text, const ItemLists& lists) {
    // Comes before every check, so a cell written back unchanged is accepted even when its value
    // would be refused as new input.
    if (text == ColumnValue(field, bytes, lists).text)
        return bytes;
    if (text.trimmed().isEmpty())
        throw ConversionError(Msg::Text(Msg::NoValue));
    if (field.kind == FieldKind::List) {
        // Row texts are tried before numbers, so a text that is both a row's name and a number
        // chooses the row.
        const int row = lists.RowNamed(ListName(field), text.trimmed());
        if (row >= 0) {
            // Choosing the row already shown stores nothing. A script id or picture whose
            // remaining bytes differ from the list's own keeps them.
            if (row != ShownListRow(field, bytes, lists))
                StoreListRow(field, bytes, row, lists.ammo);
            return bytes;
        }
        // Text that is neither a row nor a number gets a message naming the list's caption; a
        // number goes on to the common check below.
        if (!CellNumber(text))
            throw ConversionError(Msg::Text(Msg::NoSuchListRow).arg(text.trimmed(), QLatin1String(field.caption)));
    }
    const QByteArray before = bytes;
    StoreNumber(field, bytes, CheckedNumber(field, text));
    // A number spelled differently, such as "0x10" over a stored 16, gets past the first
    // comparison but changes no byte. The total is then not checked, so one that was already
    // outside its limits does not block it. When the check does throw, only this function's copy
    // has changed.
    if (bytes != before)
        CheckTotal(field, bytes, text);
    return bytes;
}

namespace {
// The position in this list is the type code, so the names must stay in the order of ItemType's
// values.
const std::array<const char*, ItemTypeCount> TypeNames = {"armor", "container", "drug", "weapon",
                                                          "ammo",  "misc",      "key"};
}

QString ItemTypeName(int typeCode) {
    // The bounds test also covers AnyItemType, which is -1 and gives an empty name.
    return typeCode >= 0 && typeCode < ItemTypeCount ? QLatin1String(TypeNames[typeCode]) : QString();
}

int ItemTypeCodeOfName(const QString& name) {
    for (int code = 0; code < ItemTypeCount; ++code)
        if (name.compare(QLatin1String(TypeNames[code]), Qt::CaseInsensitive) == 0)
            return code;
    // -1 is also the value of AnyItemType; passed on unchecked, it would select the common fields
    // instead of reporting an unknown name.
    return -1;
}

QStringList ItemTypeNames() {
    QStringList names;
    for (const char* name : TypeNames)
        names << QLatin1String(name);
    return names;
}
