#pragma once

#include <array>
#include <optional>
#include <span>

// The layout of an item prototype (.pro): where each field lies, how wide it is, the file size
// of each item type and the built-in code tables. All multi-byte fields are big-endian; every
// access goes through ReadProtoField / WriteProtoField with the offsets and widths below.

// The type code in byte 35; also the order of the pages of the item view.
enum class ItemType : int { Armor = 0, Container = 1, Drug = 2, Weapon = 3, Ammo = 4, Misc = 5, Key = 6 };

namespace ProtoLayout {

struct Field {
    const char* name;
    int offset;
    int width;
    constexpr int End() const { return offset + width; }
};

// Parts of a 4-byte field that the editor reads on their own: the perk halves (a perk is none
// only when both halves read FFFF), the row in the last two bytes of a reference, the last byte.
constexpr Field HighHalf(Field f) {
    return {f.name, f.offset, 2};
}
constexpr Field LowHalf(Field f) {
    return {f.name, f.offset + 2, 2};
}
constexpr Field LastByte(Field f) {
    return {f.name, f.End() - 1, 1};
}

inline constexpr int ItemTypeCount = 7;
inline constexpr std::array<ItemType, ItemTypeCount> AllItemTypes = {
    ItemType::Armor, ItemType::Container, ItemType::Drug, ItemType::Weapon,
    ItemType::Ammo,  ItemType::Misc,      ItemType::Key};

// Each type has a fixed file size; the catalogue filters by size alone.
inline constexpr std::array<int, ItemTypeCount> FileSizes = {129, 65, 125, 122, 81, 69, 61};
constexpr int FileSize(ItemType type) {
    return FileSizes[static_cast<int>(type)];
}
constexpr std::optional<ItemType> ItemTypeOfSize(long long size) {
    for (ItemType type : AllItemTypes)
        if (FileSize(type) == size)
            return type;
    return std::nullopt;
}
constexpr std::optional<ItemType> ItemTypeOfCode(int code) {
    if (code < 0 || code >= ItemTypeCount)
        return std::nullopt;
    return static_cast<ItemType>(code);
}

// Common header, offsets 0-56, in every type. Fields not interpreted keep a descriptive name.
namespace Common {
inline constexpr Field Pid{"Pid", 0, 4};
inline constexpr Field MessageNumber{"MessageNumber", 4, 4};
inline constexpr Field GroundFid{"GroundFid", 8, 4};
inline constexpr Field Unused12{"Unused12", 12, 8};
inline constexpr Field LightRadius{"LightRadius", 12, 4};
inline constexpr Field LightIntensity{"LightIntensity", 16, 4};
inline constexpr Field ObjectFlags{"ObjectFlags", 20, 4};
inline constexpr Field ItemFlags{"ItemFlags", 24, 4};
inline constexpr Field ScriptId{"ScriptId", 28, 4};
inline constexpr Field ItemType{"ItemType", 32, 4};
inline constexpr Field Material{"Material", 36, 4};
inline constexpr Field Unused40{"Unused40", 40, 4};
inline constexpr Field Size{"Size", 40, 4}; // the volume a container counts

inline constexpr Field Weight{"Weight", 44, 4};
inline constexpr Field Cost{"Cost", 48, 4};
inline constexpr Field InventoryFid{"InventoryFid", 52, 4};
inline constexpr Field Unused56{"Unused56", 56, 1};
inline constexpr Field SoundId{"SoundId", 56, 1};

// The parts of fields that the editor reads or writes on their own.
inline constexpr Field PidNumber{"Pid.Number", 2, 2};                      // new item writes bytes 2-3
inline constexpr Field ObjectFlagsHigh{"ObjectFlags.High", 20, 1};         // new item A0
inline constexpr Field ObjectFlagsLow{"ObjectFlags.Low", 23, 1};           // new item 08
inline constexpr Field ItemFlagsHandedness{"ItemFlags.Handedness", 24, 3}; // the weapon flag boxes
inline constexpr Field ItemFlagsByte26{"ItemFlags.Byte26", 26, 1};         // new item
inline constexpr Field ScriptNumber{"ScriptId.Number", 30, 2};
inline constexpr Field ItemTypeCode{"ItemType.Code", 35, 1};
inline constexpr Field MaterialCode{"Material.Code", 39, 1};
inline constexpr Field Unused40Low{"Unused40.Low", 43, 1}; // new item 1
inline constexpr Field InventoryKind{"InventoryFid.Kind", 52, 1};
inline constexpr Field InventoryZero{"InventoryFid.Zero", 53, 1};
inline constexpr Field InventoryRow{"InventoryFid.Row", 54, 2};
} // namespace Common

inline constexpr std::array<Field, 14> CommonFields = {
    Common::Pid,       Common::MessageNumber, Common::GroundFid,    Common::Unused12, Common::ObjectFlags,
    Common::ItemFlags, Common::ScriptId,      Common::ItemType,     Common::Material, Common::Unused40,
    Common::Weight,    Common::Cost,          Common::InventoryFid, Common::Unused56};

// Every type block starts here, right after the common header.
inline constexpr int TypeBlockOffset = 57;

// Damage types d = 0 normal, 1 laser, 2 fire, 3 plasma, 4 electrical, 5 EMP, 6 explosion.
inline constexpr int DamageTypeCount = 7;

namespace Armor {
inline constexpr Field ArmorClass{"ArmorClass", 57, 4};
inline constexpr std::array<const char*, DamageTypeCount> DamageResistanceNames = {
    "DamageResistance[0]", "DamageResistance[1]", "DamageResistance[2]", "DamageResistance[3]",
    "DamageResistance[4]", "DamageResistance[5]", "DamageResistance[6]"};
inline constexpr std::array<const char*, DamageTypeCount> DamageThresholdNames = {
    "DamageThreshold[0]", "DamageThreshold[1]", "DamageThreshold[2]", "DamageThreshold[3]",
    "DamageThreshold[4]", "DamageThreshold[5]", "DamageThreshold[6]"};
// d = 0..6, the damage type.
constexpr Field DamageResistance(int d) {
    return {DamageResistanceNames[d], 61 + 4 * d, 4};
}
constexpr Field DamageThreshold(int d) {
    return {DamageThresholdNames[d], 89 + 4 * d, 4};
}
inline constexpr Field Perk{"Perk", 117, 4};
inline constexpr Field MaleFid{"MaleFid", 121, 4};
inline constexpr Field FemaleFid{"FemaleFid", 125, 4};
// The view takes the worn-picture row from the last byte alone.
inline constexpr Field MaleFidRow = LastByte(MaleFid);
inline constexpr Field FemaleFidRow = LastByte(FemaleFid);
} // namespace Armor

namespace Container {
inline constexpr Field MaxSize{"MaxSize", 57, 4};
inline constexpr Field Unused61{"Unused61", 61, 4};
inline constexpr Field OpenFlags{"OpenFlags", 61, 4};
} // namespace Container

namespace Drug {
inline constexpr Field Stat1{"Stat1", 57, 4};
inline constexpr Field Stat2{"Stat2", 61, 4};
inline constexpr Field Stat3{"Stat3", 65, 4};
inline constexpr Field ImmediateAmount1{"ImmediateAmount1", 69, 4};
inline constexpr Field ImmediateAmount2{"ImmediateAmount2", 73, 4};
inline constexpr Field ImmediateAmount3{"ImmediateAmount3", 77, 4};
inline constexpr Field MidTimeBegin{"MidTimeBegin", 81, 4};
inline constexpr Field MidAmount1{"MidAmount1", 85, 4};
inline constexpr Field MidAmount2{"MidAmount2", 89, 4};
inline constexpr Field MidAmount3{"MidAmount3", 93, 4};
inline constexpr Field LongTimeBegin{"LongTimeBegin", 97, 4};
inline constexpr Field LongAmount1{"LongAmount1", 101, 4};
inline constexpr Field LongAmount2{"LongAmount2", 105, 4};
inline constexpr Field LongAmount3{"LongAmount3", 109, 4};
inline constexpr Field AddictionRate{"AddictionRate", 113, 4};
inline constexpr Field WithdrawalEffect{"WithdrawalEffect", 117, 4};
inline constexpr Field AddictionBegin{"AddictionBegin", 121, 4};
// The view reads the addiction rate from its last byte alone (0-255); the save writes all 4.
inline constexpr Field AddictionRateLow = LastByte(AddictionRate);
} // namespace Drug

namespace Weapon {
inline constexpr Field HoldFrame{"HoldFrame", 57, 4};
inline constexpr Field MinDamage{"MinDamage", 61, 4};
inline constexpr Field MaxDamage{"MaxDamage", 65, 4};
inline constexpr Field DamageType{"DamageType", 69, 4};
inline constexpr Field Range1{"Range1", 73, 4};
inline constexpr Field Range2{"Range2", 77, 4};
inline constexpr Field ProjectilePid{"ProjectilePid", 81, 4};
inline constexpr Field MinStrength{"MinStrength", 85, 4};
inline constexpr Field ApCost1{"ApCost1", 89, 4};
inline constexpr Field ApCost2{"ApCost2", 93, 4};
inline constexpr Field CriticalFail{"CriticalFail", 97, 4};
inline constexpr Field Perk{"Perk", 101, 4};
inline constexpr Field BurstRounds{"BurstRounds", 105, 4};
inline constexpr Field Caliber{"Caliber", 109, 4};
inline constexpr Field DefaultAmmoPid{"DefaultAmmoPid", 113, 4};
inline constexpr Field Magazine{"Magazine", 117, 4};
inline constexpr Field SoundChar{"SoundChar", 121, 1};
} // namespace Weapon

namespace Ammo {
inline constexpr Field Caliber{"Caliber", 57, 4};
inline constexpr Field AmmoInMagazine{"AmmoInMagazine", 61, 4};
inline constexpr Field AcModifier{"AcModifier", 65, 4};
inline constexpr Field DrModifier{"DrModifier", 69, 4};
inline constexpr Field DamageModA{"DamageModA", 73, 4};
inline constexpr Field DamageModB{"DamageModB", 77, 4};
} // namespace Ammo

namespace Misc {
inline constexpr Field Unused57{"Unused57", 57, 4}; // new item FF FF FF FF
inline constexpr Field Unused61{"Unused61", 61, 8};
inline constexpr Field PowerPid{"PowerPid", 57, 4};
inline constexpr Field PowerType{"PowerType", 61, 4};
inline constexpr Field Charges{"Charges", 65, 4};
} // namespace Misc

namespace Key {
inline constexpr Field Unused57{"Unused57", 57, 4}; // new item FF FF FF FF
inline constexpr Field KeyCode{"KeyCode", 57, 4};
} // namespace Key

// Each type block in file order, covering the block from offset 57 to the end of the file.
inline constexpr std::array<Field, 18> ArmorFields = {Armor::ArmorClass,
                                                      Armor::DamageResistance(0),
                                                      Armor::DamageResistance(1),
                                                      Armor::DamageResistance(2),
                                                      Armor::DamageResistance(3),
                                                      Armor::DamageResistance(4),
                                                      Armor::DamageResistance(5),
                                                      Armor::DamageResistance(6),
                                                      Armor::DamageThreshold(0),
                                                      Armor::DamageThreshold(1),
                                                      Armor::DamageThreshold(2),
                                                      Armor::DamageThreshold(3),
                                                      Armor::DamageThreshold(4),
                                                      Armor::DamageThreshold(5),
                                                      Armor::DamageThreshold(6),
                                                      Armor::Perk,
                                                      Armor::MaleFid,
                                                      Armor::FemaleFid};
inline constexpr std::array<Field, 2> ContainerFields = {Container::MaxSize, Container::Unused61};
inline constexpr std::array<Field, 17> DrugFields = {Drug::Stat1,
                                                     Drug::Stat2,
                                                     Drug::Stat3,
                                                     Drug::ImmediateAmount1,
                                                     Drug::ImmediateAmount2,
                                                     Drug::ImmediateAmount3,
                                                     Drug::MidTimeBegin,
                                                     Drug::MidAmount1,
                                                     Drug::MidAmount2,
                                                     Drug::MidAmount3,
                                                     Drug::LongTimeBegin,
                                                     Drug::LongAmount1,
                                                     Drug::LongAmount2,
                                                     Drug::LongAmount3,
                                                     Drug::AddictionRate,
                                                     Drug::WithdrawalEffect,
                                                     Drug::AddictionBegin};
inline constexpr std::array<Field, 17> WeaponFields = {
    Weapon::HoldFrame,    Weapon::MinDamage,     Weapon::MaxDamage,   Weapon::DamageType, Weapon::Range1,
    Weapon::Range2,       Weapon::ProjectilePid, Weapon::MinStrength, Weapon::ApCost1,    Weapon::ApCost2,
    Weapon::CriticalFail, Weapon::Perk,          Weapon::BurstRounds, Weapon::Caliber,    Weapon::DefaultAmmoPid,
    Weapon::Magazine,     Weapon::SoundChar};
inline constexpr std::array<Field, 6> AmmoFields = {Ammo::Caliber,    Ammo::AmmoInMagazine, Ammo::AcModifier,
                                                    Ammo::DrModifier, Ammo::DamageModA,     Ammo::DamageModB};
inline constexpr std::array<Field, 2> MiscFields = {Misc::Unused57, Misc::Unused61};
inline constexpr std::array<Field, 1> KeyFields = {Key::Unused57};

constexpr std::span<const Field> TypeFields(ItemType type) {
    switch (type) {
    case ItemType::Armor:
        return ArmorFields;
    case ItemType::Container:
        return ContainerFields;
    case ItemType::Drug:
        return DrugFields;
    case ItemType::Weapon:
        return WeaponFields;
    case ItemType::Ammo:
        return AmmoFields;
    case ItemType::Misc:
        return MiscFields;
    case ItemType::Key:
        return KeyFields;
    }
    return {};
}

// Encodings of reference fields.
inline constexpr int NoReference = -1;            // FF FF FF FF: no script, perk, picture or projectile
inline constexpr int ScriptKind = 3;              // byte 28 of a script reference
inline constexpr int InventoryPictureKind = 7;    // byte 52
inline constexpr int WornPictureKind = 1;         // first byte of MaleFid / FemaleFid
inline constexpr int ProjectileKind = 5;          // first byte of ProjectilePid (05 00 row)
inline constexpr int NoPerkHalf = 0xFFFF;         // a perk is none only when both halves read FFFF
inline constexpr int DrugStatMinimumOfStat2 = -2; // Stat1 only
inline constexpr int DrugStatNone = -1;

// ItemFlags bits (bit 0 = least significant bit of the 32-bit value, i.e. of byte 27).
namespace ItemFlagBits {
inline constexpr unsigned AttackMode1Mask = 0x0000000Fu;
inline constexpr int AttackMode2Shift = 4;
inline constexpr unsigned AttackMode2Mask = 0x000000F0u;
inline constexpr unsigned BigGun = 0x100u;
inline constexpr unsigned TwoHanded = 0x200u;
inline constexpr unsigned Use = 0x800u;
} // namespace ItemFlagBits

// What new items store where they differ from zero.
namespace NewItem {
inline constexpr int ObjectFlagsHigh = 0xA0;
inline constexpr int ObjectFlagsLow = 0x08;
inline constexpr int Unused40Low = 1;
inline constexpr int Material = 1;
inline constexpr int Weight = 1;
inline constexpr int Unused56 = 0x30; // the character "0"
// ItemFlags byte 26 per type: A000 (armor, weapon, ammo, misc), B000 (drug, key), 2800 (container).
inline constexpr std::array<int, ItemTypeCount> ItemFlagsByte26 = {0xA0, 0x28, 0xB0, 0xA0, 0xA0, 0xA0, 0xB0};
constexpr int MessageNumberOf(int itemNumber) {
    return 100 * itemNumber;
}
} // namespace NewItem

// Built-in rows of the view's lists; the row index is the stored code. At start-up the
// material, damage-type and caliber lists take their texts from proto.msg instead.
inline constexpr std::array<const char*, ItemTypeCount> ItemTypeCaptions = {"ARMOR", "CONTAINER", "DRUG", "WEAPON",
                                                                            "AMMO",  "MISC",      "KEY"};
inline constexpr std::array<const char*, 8> MaterialNames = {"Glass", "Metal", "Plastic", "Wood",
                                                             "Dirt",  "Stone", "Cement",  "Leather"};
inline constexpr std::array<const char*, DamageTypeCount> DamageTypeNames = {
    "Normal", "Laser", "Fire", "Plasma", "Electrical", "EMP", "Explosion"};
inline constexpr std::array<const char*, 9> AttackModeNames = {"None",  "Punch",  "Kick leg", "Swing", "Thrust",
                                                               "Throw", "Single", "Burst",    "Flame"};
inline constexpr std::array<const char*, 11> HoldFrameNames = {"None",    "Knife",     "Club",           "Sledgehammer",
                                                               "Spear",   "Small gun", "Sub_machinegun", "Rifle",
                                                               "Big gun", "Minigun",   "Rocket launcher"};
inline constexpr std::array<const char*, 19> CaliberNames = {
    "None",     "Rocket", "Flamethrower Fuel", "C Energy Cell", "D Energy Cell", ".223", "5 mm",
    "0.40 cal", "10mm",   ".44 cal",           "14mm",          "12-gauge",      "9mm",  "BB",
    ".45 cal",  "2mm",    "4.7mm caseless",    "HN needler",    "7.62mm"};

} // namespace ProtoLayout
