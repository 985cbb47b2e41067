#pragma once

#include <QString>

// The values the whole editor shares for the life of the process.

// The game folder exactly as stored in quillon.ini (no trailing separator but for a root).
inline QString GameDirectory;
// The attribute policy for prototype files: "1" read-only, anything else archive.
inline QString ReadOnlyAttrSetting = QStringLiteral("1");
// GameDirectory + "\data\proto\items\", set once the start-up loading has run.
inline QString ProtoItemsDirectory;
// Lines of the prototype items.lst, counted once at start-up.
inline int ItemCount = 0;

// The item on view: its prototype's path (GameDirectory + "\data\proto\items\" + file name;
// empty when no catalogue row is selected), its ItemType, its MessageNumber (the cache keys of
// its name and description), its row in the catalogue, and for a weapon its ItemFlags as
// eight upper-case hexadecimal digits.
inline QString CurrentItemPath;
inline int CurrentItemType = 0;
inline int CurrentMessageNumber = 0;
inline int CurrentItemIndex = 0;
inline QString WeaponFlagsDigits;
// Set by File > New, taken by the type filter that follows: select the new item's row.
inline bool SelectNewItem = false;

// Back to the values of a fresh process (tests build several windows in one process).
void ResetProgramState();
