#pragma once

#include "items/ItemFields.h"

#include <vector>

// The field tables of the kinds beside the items, each built once by KindFields.cpp.
std::vector<ItemField> CritterFieldTable();
std::vector<ItemField> SceneryFieldTable();
std::vector<ItemField> WallFieldTable();
std::vector<ItemField> TileFieldTable();
std::vector<ItemField> MiscFieldTable();

// Scenery subtypes, by the code at 0x20.
enum class ScenerySubtype { Door = 0, Stairs = 1, Elevator = 2, LadderUp = 3, LadderDown = 4, Generic = 5 };
inline constexpr int ScenerySubtypeCount = 6;
// Where a scenery prototype keeps its subtype.
inline constexpr ProtoLayout::Field ScenerySubtypeField{"Subtype", 0x20, 4};
