#pragma once

#include <array>
#include <cstddef>

// The kinds of prototype the game has. Each keeps its prototypes in a folder of its own under
// proto\, lists them in that folder's "<folder>.lst" and names them from its own message file
// (the name at the prototype's message number, the description at the next). A prototype's PID
// holds the kind's type in its high byte and its line of the list, from 1, in the rest.
enum class ProtoKind { Items, Critters, Scenery, Walls, Tiles, Misc };

struct ProtoKindInfo {
    ProtoKind kind;
    const char* name;         // as the command line and the window name it
    const char* folder;       // under proto\, and the base name of its list
    const char* messageFile;  // under text\<language>\game\, without ".msg"
    int pidType;              // the PID's high byte
    std::array<int, 2> sizes; // the sizes its files have (0: none); items go by their item type
};

inline constexpr std::array<ProtoKindInfo, 6> ProtoKinds = {{
    {ProtoKind::Items, "items", "items", "pro_item", 0, {0, 0}},
    // 412 bytes: a critter of the older layout, without the damage type (the engine takes Normal).
    {ProtoKind::Critters, "critters", "critters", "pro_crit", 1, {416, 412}},
    // 49 bytes for doors, stairs and elevators, 45 for ladders and generic scenery.
    {ProtoKind::Scenery, "scenery", "scenery", "pro_scen", 2, {49, 45}},
    {ProtoKind::Walls, "walls", "walls", "pro_wall", 3, {36, 0}},
    {ProtoKind::Tiles, "tiles", "tiles", "pro_tile", 4, {28, 0}},
    {ProtoKind::Misc, "misc", "misc", "pro_misc", 5, {28, 0}},
}};

constexpr const ProtoKindInfo& InfoOf(ProtoKind kind) {
    return ProtoKinds[static_cast<std::size_t>(kind)];
}
