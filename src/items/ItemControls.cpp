/*
 * Maps each input control of the item view to the prototype bytes it shows and changes. A single
 * table, built on first use, holds one entry per control: a widget name, an item type, a field
 * and, where the plain number is not enough, function pointers that convert between bytes and row
 * or text. Callers find an entry, then pass it with the item's bytes to the show and store
 * functions, which use the entry's pointers or fall back to the field's number. No item is held
 * here; the caller owns the bytes, and a store writes into them directly.
 */
#include "items/ItemControls.h"

#include "formats/ProtoField.h"
#include "items/ItemPrototype.h"
#include "items/ValueRules.h"
#include "items/WeaponFlags.h"

#include <vector>

namespace {

using namespace ProtoLayout;
using Bytes = QByteArray;

constexpr int ArmorType = int(ItemType::Armor);
constexpr int ContainerType = int(ItemType::Container);
constexpr int DrugType = int(ItemType::Drug);
constexpr int WeaponType = int(ItemType::Weapon);
constexpr int AmmoType = int(ItemType::Ammo);

// Narrows the field's number to int because the row rules take int, where FieldValue works in
// qint32.
int Value(const Bytes& b, const Field& f) { return int(FieldValue(b, f)); }

// Lists whose row is the stored code (hold frame, damage type, caliber, material), each with
// its own rule functions so that a rule of its own can replace the identity one day.
template <const Field& F, int (*Load)(qint32)>
int CodeRow(const Bytes& b, const AmmoRows&) {
    // The stored code goes to the rule whole, so a code without a row gives whatever Load makes of
    // it; ShownRow may therefore return a row outside the list.
    return Load(FieldValue(b, F));
}
// Field and rule are template arguments, not captures, so each instantiation is an ordinary
// function whose address fits ItemControl::storeRow. The unused AmmoRows parameter is there for
// the same signature.
template <const Field& F, qint32 (*Save)(int)>
void StoreCode(Bytes& b, int row, const AmmoRows&) {
    SetFieldValue(b, F, Save(row));
}

// Perk fields: only both halves FFFF are none.
template <const Field& F>
int PerkRow(const Bytes& b, const AmmoRows&) {
    return PerkRowOf(Value(b, HighHalf(F)), Value(b, LowHalf(F)));
}
// Writes both halves in one go, so a perk and "none" are each stored as one complete field value.
template <const Field& F>
void StorePerk(Bytes& b, int row, const AmmoRows&) {
    SetFieldValue(b, F, PerkFieldOfRow(row));
}

// Loading looks at the last byte of the picture id alone, while StoreWorn replaces the whole
// field. Storing the row that is already shown can therefore still change the higher bytes.
template <const Field& F>
int WornRow(const Bytes& b, const AmmoRows&) {
    return WornPictureRowOf(Value(b, LastByte(F)));
}
template <const Field& F>
void StoreWorn(Bytes& b, int row, const AmmoRows&) {
    SetFieldValue(b, F, WornPictureFidOfRow(row));
}

// For lists that convert one field by a pair of rules. Load and Save must be inverses for the rows
// on offer, or a chosen row would come back as another one.
template <const Field& F, int (*Load)(qint32), qint32 (*Save)(int)>
ItemControl CodeList(const char* name, int type) {
    return {name, type, ControlKind::List, F, &CodeRow<F, Load>, &StoreCode<F, Save>};
}

// Leaves all four function pointers null, which sends ShownText and StoreText down their plain
// number path.
ItemControl Box(const char* name, int type, Field field) { return {name, type, ControlKind::NumberBox, field}; }

// The attack modes are digits 8 and 7 of ItemFlags; a save replaces that digit alone.
void StoreAttackModes(Bytes& b, int mode1Row, int mode2Row) {
    // The digits are read afresh from the bytes on each call, so storing mode 1 and then mode 2
    // keeps both. A row of -1 stands for the mode that is not being stored.
    const QString digits = FlagsDigitsOf(FieldValue(b, Common::ItemFlags));
    // No box is passed: the handedness digit is whatever the bytes hold (the boxes write at once).
    SetFieldValue(b, Common::ItemFlags, WeaponFlagsValue(SavedWeaponFlagsDigits(digits, mode1Row, mode2Row, {})));
}

// The addiction-rate box shows the rate's last byte alone (300 shows as 44). While it still
// shows that byte, the stored rate is kept whole.
QString AddictionRateText(const Bytes& b) { return QString::number(Value(b, Drug::AddictionRateLow)); }
// With 300 stored (hex 12C) the box shows 44 (hex 2C). Typing 44 keeps 300, but typing 45 stores
// 45, not 301. The text is parsed first, so text that is no number throws before a byte changes.
void StoreAddictionRate(Bytes& b, const QString& text) {
    const qint32 typed = StrToProtoValue(text);
    if (typed != (FieldValue(b, Drug::AddictionRate) & 0xFF))
        SetFieldValue(b, Drug::AddictionRate, typed);
}

// The order of the entries is the order of the save, so moving one changes which bad box is
// reported first. Names must be unique, because FindItemControl stops at the first match.
std::vector<ItemControl> BuildControls() {
    std::vector<ItemControl> c;
    // Common, in the order of the save.
    c.push_back(Box("EditWeight", AnyItemType, Common::Weight));
    c.push_back(Box("EditPrice", AnyItemType, Common::Cost));
    c.push_back(CodeList<Common::MaterialCode, &MaterialRowOf, &MaterialCodeOfRow>("ComboBox_Material_Type", AnyItemType));
    c.push_back(CodeList<Common::GroundFid, &GroundRowOf, &GroundFidOfRow>("ComboBoxGroundFrame", AnyItemType));
    // Shown from InventoryRow but stored through InventoryFid, so choosing a row writes the
    // complete frame id. The script list below splits ScriptNumber and ScriptId in the same way.
    c.push_back({"ComboBoxInventoryFrame", AnyItemType, ControlKind::List, Common::InventoryFid,
                 [](const Bytes& b, const AmmoRows&) { return InventoryRowOf(Value(b, Common::InventoryRow)); },
                 [](Bytes& b, int row, const AmmoRows&) { SetFieldValue(b, Common::InventoryFid, InventoryFidOfRow(row)); }});
    c.push_back({"ComboBox_Scripts", AnyItemType, ControlKind::List, Common::ScriptId,
                 [](const Bytes& b, const AmmoRows&) { return ScriptRowOf(Value(b, Common::ScriptNumber)); },
                 [](Bytes& b, int row, const AmmoRows&) { SetFieldValue(b, Common::ScriptId, ScriptIdOfRow(row)); }});

    // Armor: the class, then resistance and threshold for each damage type in turn.
    c.push_back(Box("EditArmorClass", ArmorType, Armor::ArmorClass));
    const char* const resistance[] = {"EditDRnormal",     "EditDRlaser", "EditDRfire",     "EditDRplasma",
                                      "EditDRelectrical", "EditDREMP",   "EditDRexplosion"};
    const char* const threshold[] = {"EditDTnormal",     "EditDTlaser", "EditDTfire",     "EditDTplasma",
                                     "EditDTelectrical", "EditDTEMP",   "EditDTexplosion"};
    // The loop index picks the names and the fields alike, so both name arrays must follow the
    // damage type order of DamageResistance and DamageThreshold and hold DamageTypeCount entries.
    for (int d = 0; d < DamageTypeCount; ++d) {
        c.push_back(Box(resistance[d], ArmorType, Armor::DamageResistance(d)));
        c.push_back(Box(threshold[d], ArmorType, Armor::DamageThreshold(d)));
    }
    c.push_back({"ComboBox_Armor_Perk", ArmorType, ControlKind::List, Armor::Perk, &PerkRow<Armor::Perk>,
                 &StorePerk<Armor::Perk>});
    c.push_back({"ComboBox1", ArmorType, ControlKind::List, Armor::MaleFid, &WornRow<Armor::MaleFid>,
                 &StoreWorn<Armor::MaleFid>});
    c.push_back({"ComboBox2", ArmorType, ControlKind::List, Armor::FemaleFid, &WornRow<Armor::FemaleFid>,
                 &StoreWorn<Armor::FemaleFid>});

    c.push_back(Box("Edit_max_size", ContainerType, Container::MaxSize));

    c.push_back({"ComboBox_WD_effect", DrugType, ControlKind::List, Drug::WithdrawalEffect,
                 &PerkRow<Drug::WithdrawalEffect>, &StorePerk<Drug::WithdrawalEffect>});
    c.push_back(CodeList<Drug::Stat1, &Stat1RowOf, &Stat1OfRow>("ComboBox_Stat1", DrugType));
    c.push_back(CodeList<Drug::Stat2, &Stat2RowOf, &Stat2OfRow>("ComboBox_Stat2", DrugType));
    // Stat 3 shares the rules of stat 2; stat 1 has a pair of its own.
    c.push_back(CodeList<Drug::Stat3, &Stat2RowOf, &Stat2OfRow>("ComboBox_Stat3", DrugType));
    c.push_back(Box("Edit_st1_imm", DrugType, Drug::ImmediateAmount1));
    c.push_back(Box("Edit_st2_imm", DrugType, Drug::ImmediateAmount2));
    c.push_back(Box("Edit_st3_imm", DrugType, Drug::ImmediateAmount3));
    c.push_back(Box("Edit_st1_mid", DrugType, Drug::MidAmount1));
    c.push_back(Box("Edit_st2_mid", DrugType, Drug::MidAmount2));
    c.push_back(Box("Edit_st3_mid", DrugType, Drug::MidAmount3));
    c.push_back(Box("Edit_st1_long", DrugType, Drug::LongAmount1));
    c.push_back(Box("Edit_st2_long", DrugType, Drug::LongAmount2));
    c.push_back(Box("Edit_st3_long", DrugType, Drug::LongAmount3));
    c.push_back(Box("Edit_mid_begin", DrugType, Drug::MidTimeBegin));
    c.push_back(Box("Edit_long_begin", DrugType, Drug::LongTimeBegin));
    c.push_back(Box("Edit_addict_begin", DrugType, Drug::AddictionBegin));
    // The two nulls fill the list pointers, so that the text functions land in textOf and
    // storeText.
    c.push_back({"Edit_addict_rate", DrugType, ControlKind::NumberBox, Drug::AddictionRate, nullptr, nullptr,
                 &AddictionRateText, &StoreAddictionRate});

    // Both attack mode lists name ItemFlags as their field, yet each changes one digit of it. In a
    // value ending in hex 12, mode 1 is the 2 and mode 2 the 1.
    c.push_back({"ComboBoxATmode1", WeaponType, ControlKind::List, Common::ItemFlags,
                 [](const Bytes& b, const AmmoRows&) { return AttackMode1Row(FlagsDigitsOf(FieldValue(b, Common::ItemFlags))); },
                 [](Bytes& b, int row, const AmmoRows&) { StoreAttackModes(b, row, -1); }});
    c.push_back({"ComboBoxATmode2", WeaponType, ControlKind::List, Common::ItemFlags,
                 [](const Bytes& b, const AmmoRows&) { return AttackMode2Row(FlagsDigitsOf(FieldValue(b, Common::ItemFlags))); },
                 [](Bytes& b, int row, const AmmoRows&) { StoreAttackModes(b, -1, row); }});
    c.push_back(CodeList<Weapon::HoldFrame, &HoldFrameRowOf, &HoldFrameOfRow>("ComboBoxHoldFrame", WeaponType));
    c.push_back(Box("EditMinDmg", WeaponType, Weapon::MinDamage));
    c.push_back(Box("EditMaxDmg", WeaponType, Weapon::MaxDamage));
    c.push_back(CodeList<Weapon::DamageType, &DamageTypeRowOf, &DamageTypeOfRow>("ComboBoxDmgType", WeaponType));
    c.push_back(Box("EditRangeMode1", WeaponType, Weapon::Range1));
    c.push_back(Box("EditRangeMode2", WeaponType, Weapon::Range2));
    // The row depends on both halves of the projectile number, so the load passes them separately
    // while the store writes the field as one value.
    c.push_back({"ComboBoxFiringFrame", WeaponType, ControlKind::List, Weapon::ProjectilePid,
                 [](const Bytes& b, const AmmoRows&) {
                     return ProjectileRowOf(Value(b, HighHalf(Weapon::ProjectilePid)), Value(b, LowHalf(Weapon::ProjectilePid)));
                 },
                 [](Bytes& b, int row, const AmmoRows&) { SetFieldValue(b, Weapon::ProjectilePid, ProjectileFieldOfRow(row)); }});
    c.push_back(Box("EditMinStrenght", WeaponType, Weapon::MinStrength));
    c.push_back(Box("EditAPmode1", WeaponType, Weapon::ApCost1));
    c.push_back(Box("EditAPmode2", WeaponType, Weapon::ApCost2));
    c.push_back(Box("EditCriticalFail", WeaponType, Weapon::CriticalFail));
    c.push_back({"ComboBox_Perk", WeaponType, ControlKind::List, Weapon::Perk, &PerkRow<Weapon::Perk>,
                 &StorePerk<Weapon::Perk>});
    c.push_back(Box("EditBurstRound", WeaponType, Weapon::BurstRounds));
    c.push_back(CodeList<Weapon::Caliber, &CaliberRowOf, &CaliberOfRow>("ComboBoxAmmoType", WeaponType));
    // When no row is shown, StoreRow ignores the -1, so an ammunition number unknown to the table
    // stays in the bytes.
    c.push_back({"ComboBoxDefaultAmmo", WeaponType, ControlKind::List, Weapon::DefaultAmmoPid,
                 [](const Bytes& b, const AmmoRows& ammo) {
                     // A number the table lacks shows no row rather than another ammunition's.
                     return ammo.rowOfId(FieldValue(b, Weapon::DefaultAmmoPid)).value_or(-1);
                 },
                 [](Bytes& b, int row, const AmmoRows& ammo) { SetFieldValue(b, Weapon::DefaultAmmoPid, ammo.idOfRow(row)); }});
    c.push_back(Box("EditAmmoCapacity", WeaponType, Weapon::Magazine));
    c.push_back({"ComboBox_FireSoundID", WeaponType, ControlKind::List, Weapon::SoundChar,
                 [](const Bytes& b, const AmmoRows&) { return SoundRowOf(Value(b, Weapon::SoundChar)); },
                 [](Bytes& b, int row, const AmmoRows&) { SetFieldValue(b, Weapon::SoundChar, SoundCodeOfRow(row)); }});

    c.push_back(Box("EditACmod", AmmoType, Ammo::AcModifier));
    c.push_back(Box("EditDRmod", AmmoType, Ammo::DrModifier));
    c.push_back(Box("EditDmgmodA", AmmoType, Ammo::DamageModA));
    c.push_back(Box("EditDmgmodB", AmmoType, Ammo::DamageModB));
    c.push_back(CodeList<Ammo::Caliber, &CaliberRowOf, &CaliberOfRow>("ComboBoxCaliberType", AmmoType));
    c.push_back(Box("EditAmmoInMag", AmmoType, Ammo::AmmoInMagazine));
    return c;
}

} // namespace

// Built once, on the first call, and not changed afterwards, so the span and pointers into it stay
// valid until the program ends.
std::span<const ItemControl> ItemControls() {
    static const std::vector<ItemControl> controls = BuildControls();
    return controls;
}

// Compares with exact letter case, as widget object names are compared.
const ItemControl* FindItemControl(const QString& name) {
    for (const ItemControl& control : ItemControls())
        if (name == QLatin1String(control.name))
            return &control;
    return nullptr;
}

// A type code that no entry carries matches the AnyItemType entries alone.
bool ShowsItemType(const ItemControl& control, int typeCode) {
    return control.typeCode == AnyItemType || control.typeCode == typeCode;
}

// Four-byte fields are signed and narrower ones unsigned: FFFFFFFF shows as -1, a single byte FF
// as 255.
QString ShownText(const ItemControl& control, const QByteArray& bytes) {
    return control.textOf ? control.textOf(bytes) : QString::number(FieldValue(bytes, control.field));
}

// For lists only, since a box has a null rowOf. The ammunition table must be filled in before the
// default ammunition list is asked.
int ShownRow(const ItemControl& control, const QByteArray& bytes, const AmmoRows& ammo) {
    return control.rowOf(bytes, ammo);
}

// For boxes only. StrToProtoValue runs before SetFieldValue, so a conversion error leaves the
// bytes untouched.
void StoreText(const ItemControl& control, QByteArray& bytes, const QString& text) {
    if (control.storeText)
        control.storeText(bytes, text);
    else
        SetFieldValue(bytes, control.field, StrToProtoValue(text));
}

// The check here means that no storeRow function has to handle a negative row itself.
void StoreRow(const ItemControl& control, QByteArray& bytes, int row, const AmmoRows& ammo) {
    if (row >= 0)
        control.storeRow(bytes, row, ammo);
}
