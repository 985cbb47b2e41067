#pragma once

#include "game/AmmoTable.h"

#include <QList>
#include <QStringList>

#include <array>

// The rows the item view's lists hold from the start. The lists filled from the game's files at
// start-up (scripts, perks, firing frames, damage types, materials, calibers, default ammo) show
// these only until then; the stat, attack-mode, hold-frame, sound and worn-picture lists keep
// them. A row's position is the stored code, so none of the lists is ever sorted.
namespace BuiltInLists {

inline constexpr int StatCount = 38;
inline constexpr int PerkRowCount = 120;       // row = perk number; the last row is "None"
inline constexpr int FiringFrameRowCount = 51; // row 0 is "None"; row r = projectile r
inline constexpr int SoundRowCount = 64;       // row r >= 1 = sound character r + 32
inline constexpr int DefaultAmmoCount = AmmoTable::DefaultRowCount;

extern const std::array<const char*, StatCount> StatNames; // by stat code
extern const std::array<const char*, PerkRowCount> PerkRows;
extern const std::array<const char*, FiringFrameRowCount> FiringFrameRows;
extern const std::array<const char*, SoundRowCount> SoundRows;

// The game's standard ammunition, named until the ammo table is first built from the item texts.
extern const std::array<const char*, DefaultAmmoCount> DefaultAmmoNames;

// Composed lists, row for row as the form shows them.
QStringList Stat1Rows();       // "Minimum value of Stat2", "None", the stats
QStringList Stat2And3Rows();   // "None", the stats
QStringList DefaultAmmoList(); // the standard ammunition, then "None"

// Every list of the item view with its built-in rows, by the objectName of its widget.
struct BuiltInList {
    const char* name;
    QStringList rows;
    bool own = true; // shown in the user's language; the worn pictures' rows name files
};
QList<BuiltInList> Lists();

} // namespace BuiltInLists
