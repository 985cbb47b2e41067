#pragma once

#include <QStringList>

// The lists only the pages of one kind beside the items show, by the names their fields give
// them: each kind's sheet holds its own rows. A FID is chosen by its line of the kind's art
// list, a critter's head by its line of heads.lst, a stairs' or ladder's map by maps.txt, an
// elevator by the engine's names for them.
namespace KindLists {

inline constexpr const char Art[] = "KindArt";
inline constexpr const char Heads[] = "CritterHeads";
inline constexpr const char Maps[] = "SceneryMaps";
inline constexpr const char Elevators[] = "SceneryElevators";

// The engine's elevators, by their numbers (elevator.cc), after a "None" row for -1.
QStringList ElevatorRows();

} // namespace KindLists
