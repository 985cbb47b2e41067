#pragma once

#include "items/ItemFields.h"

#include <vector>

// The bits of the prototypes' flag words as the engine names them, for the field tables of every
// kind: each named bit a flag, a choice among bits one list, and the bits no name covers one
// number ("other bits"), so that every bit of the word belongs to exactly one field.
namespace FlagFields {

// Object flags: their word's bits.
inline constexpr quint32 Flat = 0x00000008;
inline constexpr quint32 NoBlock = 0x00000010;
inline constexpr quint32 MultiHex = 0x00000800;
inline constexpr quint32 NoHighlight = 0x00001000;
inline constexpr quint32 Transparency = 0x000FC000; // TransRed ... TransEnergy, one of them
inline constexpr quint32 WallTransEnd = 0x10000000;
inline constexpr quint32 LightThru = 0x20000000;
inline constexpr quint32 ShootThru = 0x80000000;

// Extended flags: what can be done with the object (every kind beside the tiles), an item that
// is part of its owner, and the light type of scenery and walls.
inline constexpr quint32 Actions = 0x0000F800; // CanUse ... CanPickUp
inline constexpr quint32 HiddenItem = 0x08000000;
inline constexpr quint32 LightType = 0xF8000000; // EastWest ... WestCorner, one of them; none: NorthSouth
// A weapon's attack modes, BigGun and TwoHanded: fields of the weapon page.
inline constexpr quint32 WeaponBits = 0x000003FF;

// The list of the transparency choice and of the light type: row r is the r-th bit of the
// choice, row 0 none of them.
inline constexpr const char TransparencyList[] = "Transparency";
inline constexpr const char LightTypeList[] = "LightType";
QStringList TransparencyRows();
QStringList LightTypeRows();

// The fields of a kind's object flags at `word`, for prototypes of `type`; each control named by
// its widget, `prefix` (the kind's word) and the field's name ("CheckBoxSceneryFlat",
// "ComboBoxSceneryTransparency", "EditSceneryFlagsOther"), which must be no other control's of the
// page (a critter's are "CheckBoxCritterObjectFlat" ...: its critter flags have a "Flat" too).
void AddObjectFlags(std::vector<ItemField>& fields, const ProtoLayout::Field& word, int type, const char* prefix);

// The action flags of the extended flags at `word`.
void AddActionFlags(std::vector<ItemField>& fields, const ProtoLayout::Field& word, int type, const char* prefix);

// The light type of scenery's and walls' extended flags.
void AddLightType(std::vector<ItemField>& fields, const ProtoLayout::Field& word, int type, const char* prefix);

// The captions the pages group the words' fields under.
inline constexpr const char ObjectFlagsGroup[] = "Object flags";
inline constexpr const char ExtendedFlagsGroup[] = "Extended flags";
inline constexpr const char OpenFlagsGroup[] = "Open flags";
inline constexpr const char CritterFlagsGroup[] = "Critter flags";

// A flag of its own, shown under `group`: `name` is the field's and its control's name after `prefix`.
void AddFlag(std::vector<ItemField>& fields, const char* name, const char* caption, const ProtoLayout::Field& word,
             quint32 bit, int type, const char* prefix, const char* group);

// The bits of the word at `word` no other field of `type` names (`named`), as one number named
// `name` ("FlagsOther" ...).
void AddOtherBits(std::vector<ItemField>& fields, const char* name, const char* caption,
                  const ProtoLayout::Field& word, quint32 named, int type, const char* prefix, const char* group);

} // namespace FlagFields
