#include "formats/ObjectHeader.h"
#include "items/FieldMakers.h"
#include "items/FlagFields.h"
#include "items/KindFieldTables.h"
#include "items/KindLists.h"
#include "items/ValueRules.h"

#include <tuple>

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

// The FID by its line of the kind's own art list, of art type `ArtType` (the kind's PID type).
template <int ArtType>
ItemField ArtFid(const char* control) {
    return ArtLineList<Fid, ArtType, false>("Fid", "Art FID", control, Any, KindLists::Art);
}

// The lighted kinds' header: FID, light and the script (misc objects have none), each kind's
// widgets named by the kind's word.
struct HeaderControls {
    ItemField fid;
    const char* lightRadius;
    const char* lightIntensity;
    const char* script; // null: no script
};
void LightedHeader(std::vector<ItemField>& c, const HeaderControls& controls) {
    c.push_back(controls.fid);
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
    LightedHeader(c, {ArtFid<2>("ComboBoxSceneryFid"), "EditSceneryLightRadius", "EditSceneryLightIntensity", "ComboBoxSceneryScriptId"});
    c.push_back(Material<SceneryMaterial>("ComboBoxSceneryMaterial"));
    c.push_back(SoundCharacter<SoundId>("SoundId", "Sound ID", "EditScenerySoundId", Any));
    // A door's open flags: what a door placed on a map starts as.
    using FlagFields::OpenFlagsGroup;
    FlagFields::AddFlag(c, "Locked", "Locked", SubtypeData1, 0x02000000, Door, "Scenery", OpenFlagsGroup);
    FlagFields::AddFlag(c, "Jammed", "Jammed", SubtypeData1, 0x04000000, Door, "Scenery", OpenFlagsGroup);
    FlagFields::AddOtherBits(c, "OpenFlagsOther", "Other bits", SubtypeData1, 0x06000000, Door, "Scenery",
                             OpenFlagsGroup);
    c.push_back(Number("KeyCode", "Key code", "EditSceneryKeyCode", Door, SubtypeData2));
    // Stairs: where they lead, as the engine unpacks it (tile | rotation << 26 | elevation << 29;
    // -1: nowhere), and the map.
    for (const auto& [name, caption, control, mask] :
         {std::tuple{"DestinationTile", "Destination tile", "EditSceneryDestinationTile", 0x03FFFFFFu},
          std::tuple{"DestinationElevation", "Destination elevation", "EditSceneryDestinationElevation", 0xE0000000u},
          std::tuple{"DestinationRotation", "Destination rotation", "EditSceneryDestinationRotation", 0x1C000000u}}) {
        ItemField part = Number(name, caption, control, Stairs, SubtypeData1);
        part.mask = mask;
        part.countsFromLowestBit = true;
        c.push_back(part);
    }
    c.push_back(ListAfterNone<SubtypeData2>("DestinationMap", "Destination map", "ComboBoxSceneryDestinationMap",
                                            Stairs, KindLists::Maps));
    c.push_back(ListAfterNone<SubtypeData1>("ElevatorType", "Elevator type", "ComboBoxSceneryElevatorType", Elevator,
                                            KindLists::Elevators));
    c.push_back(Number("ElevatorLevel", "Elevator level", "EditSceneryElevatorLevel", Elevator, SubtypeData2));
    // A ladder's one value is the map it leads to: a placed ladder takes it as its map, its
    // tile is the map's business.
    for (const int ladder : {LadderUp, LadderDown})
        c.push_back(ListAfterNone<SubtypeData1>("DestinationMap", "Destination map", "ComboBoxSceneryDestinationMap",
                                                ladder, KindLists::Maps));
    c.push_back(Number("Value", "Value", "EditSceneryValue", Generic, SubtypeData1));
    FlagWords(c, "Scenery", true);
    return c;
}

std::vector<ItemField> WallFieldTable() {
    std::vector<ItemField> c;
    LightedHeader(c, {ArtFid<3>("ComboBoxWallFid"), "EditWallLightRadius", "EditWallLightIntensity", "ComboBoxWallScriptId"});
    c.push_back(Material<WallMaterial>("ComboBoxWallMaterial"));
    FlagWords(c, "Wall", true);
    return c;
}

std::vector<ItemField> TileFieldTable() {
    std::vector<ItemField> c;
    c.push_back(ArtFid<4>("ComboBoxTileFid"));
    c.push_back(Number("FlagsExt", "Extended flags", "EditTileFlagsExt", Any, TileFlagsExt));
    c.push_back(ScriptList<TileScriptId, 3>("ScriptId", "Script", "ComboBoxTileScriptId", Any));
    c.push_back(Material<TileMaterial>("ComboBoxTileMaterial"));
    FlagFields::AddObjectFlags(c, TileFlags, Any, "Tile");
    return c;
}

std::vector<ItemField> MiscFieldTable() {
    std::vector<ItemField> c;
    LightedHeader(c, {ArtFid<5>("ComboBoxMiscFid"), "EditMiscLightRadius", "EditMiscLightIntensity", nullptr});
    FlagWords(c, "Misc", false);
    return c;
}
