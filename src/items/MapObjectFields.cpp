#include "formats/ObjectHeader.h"
#include "items/FieldMakers.h"
#include "items/FlagFields.h"
#include "items/KindFieldTables.h"
#include "items/ValueRules.h"

// The prototypes of what maps are built of: scenery, walls, tiles and misc objects. Every field
// big-endian; the header after the PID, message number and FID differs by kind.

namespace {

using namespace FieldMakers;
using namespace ObjectHeader;
using ProtoLayout::Field;

constexpr int Any = AnyItemType;
constexpr int Door = int(ScenerySubtype::Door);
constexpr int Stairs = int(ScenerySubtype::Stairs);
constexpr int Elevator = int(ScenerySubtype::Elevator);
constexpr int LadderUp = int(ScenerySubtype::LadderUp);
constexpr int LadderDown = int(ScenerySubtype::LadderDown);
constexpr int Generic = int(ScenerySubtype::Generic);


constexpr Field SceneryMaterial{"Material", 0x24, 4};
constexpr Field SoundId{"SoundId", 0x28, 1};
constexpr Field SubtypeData1{"SubtypeData1", 0x29, 4};
constexpr Field SubtypeData2{"SubtypeData2", 0x2D, 4};
constexpr Field WallMaterial{"Material", 0x20, 4};
constexpr Field TileScriptId{"ScriptId", 0x14, 4};
constexpr Field TileMaterial{"Material", 0x18, 4};

// The lighted kinds' header: FID, light and the script (misc objects have none), each kind's
// widgets named by the kind's word.
struct HeaderControls {
    const char* fid;
    const char* lightRadius;
    const char* lightIntensity;
    const char* script; // null: no script
};
void LightedHeader(std::vector<ItemField>& c, const HeaderControls& controls) {
    c.push_back(Number("Fid", "Art FID", controls.fid, Any, Fid));
    c.push_back(Number("LightRadius", "Light radius", controls.lightRadius, Any, LightRadius));
    c.push_back(Number("LightIntensity", "Light intensity", controls.lightIntensity, Any, LightIntensity));
    if (controls.script)
        c.push_back(ScriptList<ScriptId, 3>("ScriptId", "Script", controls.script, Any));
}

// Their object flags and extended flags, after the kind's other fields; `word` names the
// widgets ("Scenery" ...). Scenery's and walls' extended flags hold the light type.
void FlagWords(std::vector<ItemField>& c, const char* word, bool lightType) {
    FlagFields::AddObjectFlags(c, Flags, Any, word);
    FlagFields::AddActionFlags(c, FlagsExt, Any, word);
    if (lightType)
        FlagFields::AddLightType(c, FlagsExt, Any, word);
    FlagFields::AddOtherBits(c, "FlagsExtOther", "Other bits", FlagsExt,
                             FlagFields::Actions | (lightType ? FlagFields::LightType : 0), Any, word,
                             FlagFields::ExtendedFlagsGroup);
}

// The material: its code is the row of the items' material list.
template <const Field& F>
ItemField Material(const char* control) {
    ItemField material = CodeList<F, &MaterialRowOf, &MaterialCodeOfRow>("Material", "Material", control, Any);
    material.list = "ComboBox_Material_Type";
    return material;
}

} // namespace

std::vector<ItemField> SceneryFieldTable() {
    std::vector<ItemField> c;
    LightedHeader(c, {"EditSceneryFid", "EditSceneryLightRadius", "EditSceneryLightIntensity", "ComboBoxSceneryScriptId"});
    c.push_back(Material<SceneryMaterial>("ComboBoxSceneryMaterial"));
    c.push_back(Number("SoundId", "Sound ID", "EditScenerySoundId", Any, SoundId));
    // A door's open flags: what a door placed on a map starts as.
    using FlagFields::OpenFlagsGroup;
    FlagFields::AddFlag(c, "Locked", "Locked", SubtypeData1, 0x02000000, Door, "Scenery", OpenFlagsGroup);
    FlagFields::AddFlag(c, "Jammed", "Jammed", SubtypeData1, 0x04000000, Door, "Scenery", OpenFlagsGroup);
    FlagFields::AddOtherBits(c, "OpenFlagsOther", "Other bits", SubtypeData1, 0x06000000, Door, "Scenery",
                             OpenFlagsGroup);
    c.push_back(Number("KeyCode", "Key code", "EditSceneryKeyCode", Door, SubtypeData2));
    // Stairs: tile | rotation << 26 | elevation << 29, and the map.
    c.push_back(Number("Destination", "Destination", "EditSceneryDestination", Stairs, SubtypeData1));
    c.push_back(Number("DestinationMap", "Destination map", "EditSceneryDestinationMap", Stairs, SubtypeData2));
    c.push_back(Number("ElevatorType", "Elevator type", "EditSceneryElevatorType", Elevator, SubtypeData1));
    c.push_back(Number("ElevatorLevel", "Elevator level", "EditSceneryElevatorLevel", Elevator, SubtypeData2));
    c.push_back(Number("Destination", "Destination", "EditSceneryDestination", LadderUp, SubtypeData1));
    c.push_back(Number("Destination", "Destination", "EditSceneryDestination", LadderDown, SubtypeData1));
    c.push_back(Number("Value", "Value", "EditSceneryValue", Generic, SubtypeData1));
    FlagWords(c, "Scenery", true);
    return c;
}

std::vector<ItemField> WallFieldTable() {
    std::vector<ItemField> c;
    LightedHeader(c, {"EditWallFid", "EditWallLightRadius", "EditWallLightIntensity", "ComboBoxWallScriptId"});
    c.push_back(Material<WallMaterial>("ComboBoxWallMaterial"));
    FlagWords(c, "Wall", true);
    return c;
}

std::vector<ItemField> TileFieldTable() {
    std::vector<ItemField> c;
    c.push_back(Number("Fid", "Art FID", "EditTileFid", Any, Fid));
    c.push_back(Number("FlagsExt", "Extended flags", "EditTileFlagsExt", Any, TileFlagsExt));
    c.push_back(ScriptList<TileScriptId, 3>("ScriptId", "Script", "ComboBoxTileScriptId", Any));
    c.push_back(Material<TileMaterial>("ComboBoxTileMaterial"));
    FlagFields::AddObjectFlags(c, TileFlags, Any, "Tile");
    return c;
}

std::vector<ItemField> MiscFieldTable() {
    std::vector<ItemField> c;
    LightedHeader(c, {"EditMiscFid", "EditMiscLightRadius", "EditMiscLightIntensity", nullptr});
    FlagWords(c, "Misc", false);
    return c;
}
