/*
 * Builds the field table of critter prototypes: one entry for each value, with its name, caption,
 * control and place in the bytes. The stat, skill and flag entries are made by loops over constant
 * tables, so a row's position in the stat and skill tables fixes its file offset, and moving a row
 * would point its name at another value. CritterFieldTable joins these with the header, list and
 * flag entries, and passes the bits it has already named to the makers of the "Other bits"
 * entries. IsCritterSkill recognises a skill entry afterwards by its offset alone.
 */
#include "formats/ObjectHeader.h"
#include "items/FieldMakers.h"
#include "items/FlagFields.h"
#include "items/KindFieldTables.h"
#include "items/KindFields.h"
#include "items/KindLists.h"
#include "items/ValueRules.h"

#include <array>

// A critter prototype: 416 bytes (412 in the older layout, without the damage type), every
// field big-endian and four bytes wide. The stats come twice, base and bonus, in the same order.

namespace {

using namespace FieldMakers;
using namespace ObjectHeader;
using ProtoLayout::Field;

// The type code of the entries made here; the field reference takes it to mean that every subtype
// has the field.
constexpr int Any = AnyItemType;

// These stay constants at namespace scope because CodeList, ArtLineList and ScriptList take a
// Field by reference as a template argument, which needs an object with static storage.
constexpr Field HeadFid{"HeadFid", 0x20, 4};
constexpr Field AiPacket{"AiPacket", 0x24, 4};
constexpr Field Team{"Team", 0x28, 4};
constexpr Field CritterFlags{"CritterFlags", 0x2C, 4};
// The three blocks follow one another without a gap: 35 stats of 4 bytes take 0x8C, so 0x30 + 0x8C
// = 0xBC and 0xBC + 0x8C = 0x148; 18 skills take 0x48 and end at 0x190, where the body type
// begins. A row more or less in either table would break this.
constexpr int BaseStats = 0x30;
constexpr int BonusStats = 0xBC;
constexpr int Skills = 0x148;
constexpr Field BodyType{"BodyType", 0x190, 4};
constexpr Field Experience{"Experience", 0x194, 4};
constexpr Field KillType{"KillType", 0x198, 4};
// Ends at 0x1A0 (416), so a file of 412 bytes stops exactly where this field starts.
constexpr Field DamageType{"DamageType", 0x19C, 4};

// The texts and limits of one stat, shared by its base and its bonus entry. It holds no offset:
// that comes from the row's index in Stats.
struct Named {
    const char* name;
    const char* bonusName;
    const char* caption;
    const char* control;
    const char* bonusControl;
    // The range the engine keeps base + bonus in; a max HP total below 1 makes it divide by zero.
    qint32 low;
    qint32 high;
};

// The 35 stats in their order in the file.
constexpr std::array<Named, 35> Stats = {{
    {"Strength", "BonusStrength", "Strength", "EditCritterStrength", "EditCritterBonusStrength", 1, 10},
    {"Perception", "BonusPerception", "Perception", "EditCritterPerception", "EditCritterBonusPerception", 1, 10},
    {"Endurance", "BonusEndurance", "Endurance", "EditCritterEndurance", "EditCritterBonusEndurance", 1, 10},
    {"Charisma", "BonusCharisma", "Charisma", "EditCritterCharisma", "EditCritterBonusCharisma", 1, 10},
    {"Intelligence", "BonusIntelligence", "Intelligence", "EditCritterIntelligence", "EditCritterBonusIntelligence", 1, 10},
    {"Agility", "BonusAgility", "Agility", "EditCritterAgility", "EditCritterBonusAgility", 1, 10},
    {"Luck", "BonusLuck", "Luck", "EditCritterLuck", "EditCritterBonusLuck", 1, 10},
    {"MaxHitPoints", "BonusMaxHitPoints", "Hit Points", "EditCritterMaxHitPoints", "EditCritterBonusMaxHitPoints", 1, 999},
    {"ActionPoints", "BonusActionPoints", "Action Points", "EditCritterActionPoints", "EditCritterBonusActionPoints", 1, 99},
    {"ArmorClass", "BonusArmorClass", "Armor Class", "EditCritterArmorClass", "EditCritterBonusArmorClass", 0, 999},
    {"UnarmedDamage", "BonusUnarmedDamage", "Unarmed Damage", "EditCritterUnarmedDamage",
     "EditCritterBonusUnarmedDamage", 0, 2147483647},
    {"MeleeDamage", "BonusMeleeDamage", "Melee Damage", "EditCritterMeleeDamage", "EditCritterBonusMeleeDamage", 0, 500},
    {"CarryWeight", "BonusCarryWeight", "Carry Weight", "EditCritterCarryWeight", "EditCritterBonusCarryWeight", 0, 999},
    {"Sequence", "BonusSequence", "Sequence", "EditCritterSequence", "EditCritterBonusSequence", 0, 60},
    {"HealingRate", "BonusHealingRate", "Healing Rate", "EditCritterHealingRate", "EditCritterBonusHealingRate", 0, 30},
    {"CriticalChance", "BonusCriticalChance", "Critical Chance", "EditCritterCriticalChance",
     "EditCritterBonusCriticalChance", 0, 100},
    {"BetterCriticals", "BonusBetterCriticals", "Better Criticals", "EditCritterBetterCriticals",
     "EditCritterBonusBetterCriticals", -60, 100},
    {"DamageThreshold[0]", "BonusDamageThreshold[0]", "DT Normal", "EditCritterDTnormal", "EditCritterBonusDTnormal", 0, 100},
    {"DamageThreshold[1]", "BonusDamageThreshold[1]", "DT Laser", "EditCritterDTlaser", "EditCritterBonusDTlaser", 0, 100},
    {"DamageThreshold[2]", "BonusDamageThreshold[2]", "DT Fire", "EditCritterDTfire", "EditCritterBonusDTfire", 0, 100},
    {"DamageThreshold[3]", "BonusDamageThreshold[3]", "DT Plasma", "EditCritterDTplasma", "EditCritterBonusDTplasma", 0, 100},
    {"DamageThreshold[4]", "BonusDamageThreshold[4]", "DT Electrical", "EditCritterDTelectrical",
     "EditCritterBonusDTelectrical", 0, 100},
    {"DamageThreshold[5]", "BonusDamageThreshold[5]", "DT EMP", "EditCritterDTEMP", "EditCritterBonusDTEMP", 0, 100},
    {"DamageThreshold[6]", "BonusDamageThreshold[6]", "DT Explosion", "EditCritterDTexplosion",
     "EditCritterBonusDTexplosion", 0, 100},
    {"DamageResistance[0]", "BonusDamageResistance[0]", "DR % Normal", "EditCritterDRnormal",
     "EditCritterBonusDRnormal", 0, 90},
    {"DamageResistance[1]", "BonusDamageResistance[1]", "DR % Laser", "EditCritterDRlaser", "EditCritterBonusDRlaser", 0, 90},
    {"DamageResistance[2]", "BonusDamageResistance[2]", "DR % Fire", "EditCritterDRfire", "EditCritterBonusDRfire", 0, 90},
    {"DamageResistance[3]", "BonusDamageResistance[3]", "DR % Plasma", "EditCritterDRplasma",
     "EditCritterBonusDRplasma", 0, 90},
    {"DamageResistance[4]", "BonusDamageResistance[4]", "DR % Electrical", "EditCritterDRelectrical",
     "EditCritterBonusDRelectrical", 0, 90},
    {"DamageResistance[5]", "BonusDamageResistance[5]", "DR % EMP", "EditCritterDREMP", "EditCritterBonusDREMP", 0, 100},
    {"DamageResistance[6]", "BonusDamageResistance[6]", "DR % Explosion", "EditCritterDRexplosion",
     "EditCritterBonusDRexplosion", 0, 90},
    {"RadiationResistance", "BonusRadiationResistance", "Radiation Resistance", "EditCritterRadiationResistance",
     "EditCritterBonusRadiationResistance", 0, 95},
    {"PoisonResistance", "BonusPoisonResistance", "Poison Resistance", "EditCritterPoisonResistance",
     "EditCritterBonusPoisonResistance", 0, 95},
    {"Age", "BonusAge", "Age", "EditCritterAge", "EditCritterBonusAge", 16, 101},
    {"Gender", "BonusGender", "Gender", "EditCritterGender", "EditCritterBonusGender", 0, 1},
}};

// The 18 skills in their order in the file.
constexpr std::array<std::array<const char*, 3>, 18> SkillNames = {{
    {"SmallGuns", "Small Guns", "EditCritterSmallGuns"},
    {"BigGuns", "Big Guns", "EditCritterBigGuns"},
    {"EnergyWeapons", "Energy Weapons", "EditCritterEnergyWeapons"},
    {"Unarmed", "Unarmed", "EditCritterUnarmed"},
    {"MeleeWeapons", "Melee Weapons", "EditCritterMeleeWeapons"},
    {"Throwing", "Throwing", "EditCritterThrowing"},
    {"FirstAid", "First Aid", "EditCritterFirstAid"},
    {"Doctor", "Doctor", "EditCritterDoctor"},
    {"Sneak", "Sneak", "EditCritterSneak"},
    {"Lockpick", "Lockpick", "EditCritterLockpick"},
    {"Steal", "Steal", "EditCritterSteal"},
    {"Traps", "Traps", "EditCritterTraps"},
    {"Science", "Science", "EditCritterScience"},
    {"Repair", "Repair", "EditCritterRepair"},
    {"Speech", "Speech", "EditCritterSpeech"},
    {"Barter", "Barter", "EditCritterBarter"},
    {"Gambling", "Gambling", "EditCritterGambling"},
    {"Outdoorsman", "Outdoorsman", "EditCritterOutdoorsman"},
}};

// `bit` is a mask within the flags word, not a bit number: 0x20 stands for bit 5.
struct FlagBit {
    const char* name;
    const char* caption;
    const char* control;
    quint32 bit;
};
// Together these masks make 0x7FE2. A bit without a row here, such as 0x1 or 0x10, gets no check
// box of its own from this table and is left to the "Other bits" entry.
constexpr std::array<FlagBit, 11> CritterFlagBits = {{
    {"CanBarter", "Barter", "CheckBoxCritterBarter", 0x2},
    {"NoSteal", "No steal", "CheckBoxCritterNoSteal", 0x20},
    {"NoDrop", "No drop", "CheckBoxCritterNoDrop", 0x40},
    {"NoLimbs", "No limbs", "CheckBoxCritterNoLimbs", 0x80},
    {"NoAge", "No age", "CheckBoxCritterNoAge", 0x100},
    {"NoHeal", "No heal", "CheckBoxCritterNoHeal", 0x200},
    {"Invulnerable", "Invulnerable", "CheckBoxCritterInvulnerable", 0x400},
    {"FlatDead", "Flat", "CheckBoxCritterFlat", 0x800},
    {"SpecialDeath", "Special death", "CheckBoxCritterSpecialDeath", 0x1000},
    {"LongLimbs", "Long limbs", "CheckBoxCritterLongLimbs", 0x2000},
    {"NoKnockdown", "No knockdown", "CheckBoxCritterNoKnockdown", 0x4000},
}};

// Body and kill types: the code is the row of their lists.
int CodeIsRow(qint32 code) { return int(code); }
// Must stay the inverse of CodeIsRow, or loading a prototype and storing the same row would change
// its value.
qint32 RowIsCode(int row) { return row; }

// The damage type: a critter of the older layout ends before it and takes Normal (row 0).
int DamageTypeRow(const QByteArray& b, const AmmoRows&) {
    // The size test has to come first: with 412 bytes, End() is 416 and there is nothing to read.
    return DamageType.End() > b.size() ? 0 : DamageTypeRowOf(FieldValue(b, DamageType));
}
void StoreDamageType(QByteArray& b, int row, const AmmoRows&) {
    // Storing a damage type turns the older layout into the newer one: a file of 412 bytes grows
    // by four zero bytes to 416, and only then is there room for the value. Bytes that already
    // reach the end keep their size.
    if (DamageType.End() > b.size())
        b.append(QByteArray(DamageType.End() - b.size(), '\0'));
    SetFieldValue(b, DamageType, DamageTypeOfRow(row));
}

} // namespace

// Tells a skill by its place: from 0x148 up to but not including 0x190. Outdoorsman at 0x18C is
// in, BodyType at 0x190 is out. The prototype kind is not looked at, so the field passed in has to
// be a critter's.
bool IsCritterSkill(const ItemField& field) {
    return field.field.offset >= Skills && field.field.offset < Skills + 4 * int(SkillNames.size()) &&
           field.field.width == 4;
}

// Returns the entries in the order they are pushed, which is not the order of the bytes: the
// object and extended flags come last here. The field reference sorts them by offset for itself.
std::vector<ItemField> CritterFieldTable() {
    std::vector<ItemField> c;
    // The body art has no "None" row and the head has one, so their rows differ by one: FID
    // 0x01000003 is row 3 of the art list, while 0x08000003 is row 4 of the heads, whose row 0
    // stands for -1.
    c.push_back(ArtLineList<Fid, 1, false>("Fid", "Art FID", "ComboBoxCritterFid", Any, KindLists::Art));
    c.push_back(ArtLineList<HeadFid, 8, true>("HeadFid", "Head FID", "ComboBoxCritterHeadFid", Any, KindLists::Heads));
    c.push_back(Number("LightRadius", "Light radius", "EditCritterLightRadius", Any, LightRadius));
    c.push_back(Number("LightIntensity", "Light intensity", "EditCritterLightIntensity", Any, LightIntensity));
    // The 4 is the type byte written with a chosen script: row 5 stores 0x04000004, and row 0
    // stores -1.
    c.push_back(ScriptList<ScriptId, 4>("ScriptId", "Script", "ComboBoxCritterScriptId", Any));
    // Row r of the list is packet r (ai.txt's numbers have gaps: those rows are empty).
    c.push_back(CodeList<AiPacket, &CodeIsRow, &RowIsCode>("AiPacket", "AI packet", "ComboBoxCritterAiPacket", Any));
    c.push_back(Number("Team", "Team", "EditCritterTeam", Any, Team));
    // Collects the masks given a check box in the loop, so that a flag added to CritterFlagBits
    // leaves the "Other bits" entry without a second change.
    quint32 named = 0;
    for (const FlagBit& flag : CritterFlagBits) {
        ItemField field = Flag(flag.name, flag.caption, flag.control, Any, CritterFlags, flag.bit);
        field.group = FlagFields::CritterFlagsGroup;
        c.push_back(field);
        named |= flag.bit;
    }
    // Has to follow the loop, since `named` is complete only then.
    FlagFields::AddOtherBits(c, "CritterFlagsOther", "Other bits", CritterFlags, named, Any, "Critter",
                             FlagFields::CritterFlagsGroup);
    // Makes the base or the bonus entry of stat `s`. Both halves use the same index, so for
    // MaxHitPoints (row 7) the base lies at 0x30 + 28 = 0x4C and the bonus at 0xBC + 28 = 0xD8.
    const auto stat = [](size_t s, bool bonus) {
        const Field base{Stats[s].name, BaseStats + 4 * int(s), 4};
        const Field extra{Stats[s].bonusName, BonusStats + 4 * int(s), 4};
        // The bonus entry has no caption of its own in Stats and shows its name instead.
        ItemField field = bonus ? Number(Stats[s].bonusName, Stats[s].bonusName, Stats[s].bonusControl, Any, extra)
                                : Number(Stats[s].name, Stats[s].caption, Stats[s].control, Any, base);
        // Each half points at the other, so the total can be worked out from whichever entry is at
        // hand; DerivedStats reads the bonus of a SPECIAL this way. The limits belong to that sum
        // and not to the single value: Strength 8 with a bonus of 3 makes 11, above its 10.
        field.totalWith = bonus ? base : extra;
        field.totalLow = Stats[s].low;
        field.totalHigh = Stats[s].high;
        return field;
    };
    // Two passes rather than one keep all base stats ahead of all bonus stats, as in the file.
    for (size_t s = 0; s < Stats.size(); ++s)
        c.push_back(stat(s, false));
    for (size_t s = 0; s < Stats.size(); ++s)
        c.push_back(stat(s, true));
    // Skills have no bonus half, so they get neither totalWith nor limits for a total. Row 0 lies
    // at 0x148, row 1 at 0x14C.
    for (size_t s = 0; s < SkillNames.size(); ++s)
        c.push_back(Number(SkillNames[s][0], SkillNames[s][1], SkillNames[s][2], Any,
                           {SkillNames[s][0], Skills + 4 * int(s), 4}));
    c.push_back(CodeList<BodyType, &CodeIsRow, &RowIsCode>("BodyType", "Body type", "ComboBoxCritterBodyType", Any));
    c.push_back(Number("Experience", "Experience", "EditCritterExperience", Any, Experience));
    c.push_back(CodeList<KillType, &CodeIsRow, &RowIsCode>("KillType", "Kill type", "ComboBoxCritterKillType", Any));
    // Made with List and its own pair of functions because CodeList's reader goes straight to the
    // bytes, which the older layout does not have.
    ItemField damage = List("DamageType", "Damage type", "ComboBoxCritterDamageType", Any, DamageType, &DamageTypeRow,
                            &StoreDamageType);
    // Names the list of rows apart from the control, whose own name is ComboBoxCritterDamageType.
    damage.list = "ComboBoxDmgType";
    // Marks a field that may be absent from a valid file; the field reference adds a note to its
    // meaning for this.
    damage.optionalTail = true;
    c.push_back(damage);
    FlagFields::AddObjectFlags(c, Flags, Any, "CritterObject"); // "CheckBoxCritterFlat" is a critter flag's
    FlagFields::AddActionFlags(c, FlagsExt, Any, "Critter");
    // FlagFields::Actions plays the part `named` had above: the bits of this word already
    // accounted for.
    FlagFields::AddOtherBits(c, "FlagsExtOther", "Other bits", FlagsExt, FlagFields::Actions, Any, "Critter",
                             FlagFields::ExtendedFlagsGroup);
    return c;
}
