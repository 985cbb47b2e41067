#pragma once

#include "formats/ProtoLayout.h"

// The header the prototypes of critters, scenery, walls and misc objects share after the PID
// and the message number: the art FID, the light, the object flags and the script (misc
// objects end before the script). Tiles keep the FID alone there.
namespace ObjectHeader {
inline constexpr ProtoLayout::Field Fid{"Fid", 0x08, 4};
inline constexpr ProtoLayout::Field LightRadius{"LightRadius", 0x0C, 4};
inline constexpr ProtoLayout::Field LightIntensity{"LightIntensity", 0x10, 4};
inline constexpr ProtoLayout::Field Flags{"Flags", 0x14, 4};
inline constexpr ProtoLayout::Field FlagsExt{"FlagsExt", 0x18, 4};
inline constexpr ProtoLayout::Field ScriptId{"ScriptId", 0x1C, 4};
// A tile's, which has no light.
inline constexpr ProtoLayout::Field TileFlags{"Flags", 0x0C, 4};
inline constexpr ProtoLayout::Field TileFlagsExt{"FlagsExt", 0x10, 4};
} // namespace ObjectHeader
