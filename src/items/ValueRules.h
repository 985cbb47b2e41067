#pragma once

#include <QtGlobal>

// The conversions between a coded prototype field and the row of the item view's list that
// shows it. A row's position is its meaning, so each rule is a little arithmetic, kept here in
// one place; ItemFields.h applies them to a prototype's bytes for the view and the save.
//
// Load rules (…RowOf) take the value of the part of the field
// named below (ProtoLayout names the parts) and return the row to select. The row can lie
// outside the list (a stored value no row stands for, a negative row); the list then shows no
// selection.
//
// Save rules (…OfRow) take the selected row, -1 when the list has no selection, and return the
// value to store in the field named below. Where the field consists of several pieces (a kind
// byte and a row), the value holds all of them, so the whole field is stored at once. Rows that do
// not fit their piece are cut to it, as the field's width would cut them.
//
// The attack modes and the handedness flags share ItemFlags and live in WeaponFlags.h; the
// default ammunition goes through AmmoTable.h.

// Material: the code in byte 39. Load reads Common::MaterialCode (1 byte); the save writes
// Common::MaterialCode (1 byte) only, the other bytes of the field stay.
int MaterialRowOf(int code);
int MaterialCodeOfRow(int row);

// Script: row 0 is "Script not assigned", row r > 0 the script numbered r - 1.
// Load reads Common::ScriptNumber (bytes 30-31): 65535 gives row 0, v gives v + 1.
// Save writes Common::ScriptId (4 bytes): row below 1 gives FF FF FF FF, else 03 00 followed by
// r - 1 in two bytes.
int ScriptRowOf(int storedLowHalf);
qint32 ScriptIdOfRow(int row);

// Inventory picture: row = line of inven.lst. The list has no row for "no picture", so FF FF
// reads as row 0.
// Load reads Common::InventoryRow (bytes 54-55): 65535 gives row 0, v gives v.
// Save writes Common::InventoryFid (4 bytes): 07 00 followed by r in two bytes. When inven.lst
// is missing the row is not written but the kind still is: write only the upper half,
// ProtoLayout::HighHalf(Common::InventoryFid) with InventoryFidOfRow(row) >> 16 (07 00).
int InventoryRowOf(int storedLowHalf);
qint32 InventoryFidOfRow(int row);

// Ground picture: the whole field is the line of items.lst.
// Load reads Common::GroundFid (4 bytes); save writes Common::GroundFid (4 bytes).
int GroundRowOf(qint32 groundFid);
qint32 GroundFidOfRow(int row);

// Perk (Armor::Perk, Weapon::Perk, Drug::WithdrawalEffect): rows 0-118 are the perks, row 119
// is "None". Only an all-FF field is none; FF FF 00 05 is perk 5.
// Load reads both halves, ProtoLayout::HighHalf and LowHalf of the field (2 bytes each).
// Save writes the whole field (4 bytes): row 119 gives FF FF FF FF, else 00 00 and r in two
// bytes (no selection: 00 00 FF FF).
inline constexpr int PerkNoneRow = 119;
int PerkRowOf(int storedHighHalf, int storedLowHalf);
qint32 PerkFieldOfRow(int row);

// Worn picture (Armor::MaleFid, Armor::FemaleFid): kind byte 1, then the row in three bytes.
// Load reads the last byte alone, Armor::MaleFidRow / FemaleFidRow (the list has 103 rows).
// Save writes the whole field (4 bytes): 01 followed by r in three bytes.
int WornPictureRowOf(int storedLastByte);
qint32 WornPictureFidOfRow(int row);

// Drug Stat1: row 0 "Minimum value of Stat2" (-2), row 1 "None" (-1), rows 2-39 the stats 0-37.
// Load reads Drug::Stat1 (4 bytes): v >= 38 gives row 0, else v + 2.
// Save writes Drug::Stat1 (4 bytes): r - 2, so an unknown code of 38 or more comes back as -2.
int Stat1RowOf(qint32 stat);
qint32 Stat1OfRow(int row);

// Drug Stat2 and Stat3: row 0 "None" (-1), rows 1-38 the stats 0-37.
// Load reads Drug::Stat2 / Stat3 (4 bytes): v >= 38 gives row 0, else v + 1.
// Save writes the same field (4 bytes): r - 1, so a code of 38 or more comes back as -1.
int Stat2RowOf(qint32 stat);
qint32 Stat2OfRow(int row);

// Hold frame, damage type and caliber: the code is the row.
// Load reads and save writes Weapon::HoldFrame, Weapon::DamageType, Weapon::Caliber or
// Ammo::Caliber (4 bytes).
int HoldFrameRowOf(qint32 code);
qint32 HoldFrameOfRow(int row);
int DamageTypeRowOf(qint32 code);
qint32 DamageTypeOfRow(int row);
int CaliberRowOf(qint32 code);
qint32 CaliberOfRow(int row);

// Projectile (Weapon::ProjectilePid): row 0 "None", row r the projectile with low half r.
// Only an all-FF field is none; a stored 05 00 00 00 also shows row 0 and is saved as none.
// Load reads both halves, ProtoLayout::HighHalf and LowHalf of the field (2 bytes each).
// Save writes the whole field (4 bytes): row 0 gives FF FF FF FF, else 05 00 and r in two bytes.
int ProjectileRowOf(int storedHighHalf, int storedLowHalf);
qint32 ProjectileFieldOfRow(int row);

// Sound (Weapon::SoundChar, 1 byte): row 0 is code 0, row r the character r + 32. Code 32
// shows row 0 too and is saved as 0.
// Load reads and save writes Weapon::SoundChar (1 byte).
int SoundRowOf(int code);
int SoundCodeOfRow(int row);

// Addiction rate has no list: the loader shows Drug::AddictionRateLow (byte 116 alone), so a
// stored 300 shows as 44, and the save writes the box's number to the whole Drug::AddictionRate.
