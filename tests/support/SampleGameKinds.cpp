#include "support/SampleGameKinds.h"

#include "support/FrmBuilder.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

const QByteArray CrLf = QByteArrayLiteral("\r\n");

// The PID's and the FID's high bytes: the kind's type, the art's type.
enum : int { CritterType = 1, SceneryType = 2, WallType = 3, TileType = 4, MiscType = 5, HeadType = 8 };
// Scripts: the high byte says the script's type, 4 for a critter's, 3 for the others.
constexpr qint32 CritterScript = 4 << 24;
constexpr qint32 ObjectScript = 3 << 24;
constexpr qint32 None = -1;

// Every field four bytes, big-endian, as the engine reads them (a scenery's sound ID one byte).
void Put(QByteArray& bytes, int offset, qint64 value, int width = 4) {
    for (int i = 0; i < width; ++i)
        bytes[offset + i] = char(quint64(value) >> (8 * (width - 1 - i)));
}

// PID, message number and FID, which every kind starts with.
QByteArray Prototype(int size, int type, int line, int artType, int artRow) {
    QByteArray bytes(size, '\0');
    Put(bytes, 0x00, (type << 24) | line);
    Put(bytes, 0x04, 100 * line);
    Put(bytes, 0x08, (artType << 24) | artRow);
    return bytes;
}

QByteArray FileName(int line) {
    return QByteArray::number(line).rightJustified(8, '0') + ".pro";
}

QByteArray Comment(const char* text) {
    return "# " + QByteArray(text) + CrLf + CrLf;
}

// A kind's prototype list, and its prototypes under proto\<folder>\.
void AddPrototypes(QList<SampleGameFile>& files, const char* folder, const QList<QByteArray>& prototypes) {
    QByteArray list;
    for (qsizetype i = 0; i < prototypes.size(); ++i) {
        const QByteArray name = FileName(int(i + 1));
        list += name + CrLf;
        files.append({"proto\\" + QByteArray(folder) + "\\" + name, prototypes[i]});
    }
    files.append({"proto\\" + QByteArray(folder) + "\\" + folder + ".lst", list});
}

// A kind's art list and a picture for each of its lines.
void AddArt(QList<SampleGameFile>& files, const char* folder, const QList<QByteArray>& names, int seed, int width,
            int height) {
    QByteArray list;
    for (qsizetype row = 0; row < names.size(); ++row) {
        list += names[row] + CrLf;
        files.append({"art\\" + QByteArray(folder) + "\\" + names[row],
                      SamplePicture(seed + int(row), width + 4 * int(row % 3), height + 2 * int(row % 4))});
    }
    files.append({"art\\" + QByteArray(folder) + "\\" + folder + ".lst", list});
}

struct Texts {
    const char* name;
    const char* description;
};

// The names and descriptions of a kind's prototypes, line k at message 100 x k.
QByteArray Names(const char* comment, const QList<Texts>& texts) {
    QByteArray msg = Comment(comment);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        msg += SampleMessage(100 * int(i + 1), texts[i].name);
        msg += SampleMessage(100 * int(i + 1) + 1, texts[i].description);
    }
    return msg;
}

// --- Critters ---------------------------------------------------------------------------------

struct Critter {
    const char* name;
    const char* description;
    int artRow;   // of critters.lst (the armor page's worn pictures share it)
    int headRow;  // of heads.lst; -1: no head
    int aiPacket; // ai.txt's packet_num
    int team;
    quint32 critterFlags;
    std::array<int, 7> special; // Strength ... Luck
    int hitPoints;
    int bodyType; // proto.msg 400 + n
    int killType; // proto.msg 1450 + n
    int damageType;
    int script; // a line of scripts.lst; -1: none
};

const std::array<Critter, 5> Critters = {{
    {"Cave Rat", "A rat the size of a dog, and as friendly.", 24, -1, 0, 10, 0, {2, 6, 3, 1, 1, 7, 4}, 8, 1, 7, 0, -1},
    {"Radscorpion Scout", "Its tail glows faintly.", 22, -1, 0, 11, 0x800, {5, 4, 6, 1, 1, 5, 5}, 26, 1, 6, 0, 2},
    {"Wasteland Trader", "She has seen every road twice.", 36, 0, 1, 1, 0x2, {4, 7, 5, 8, 6, 5, 6}, 30, 0, 1, 0, 5},
    {"Town Guard", "Paid to look bored, and good at it.", 44, 1, 2, 1, 0x20, {7, 5, 7, 4, 4, 6, 5}, 45, 0, 0, 1, 7},
    {"Tribal Elder", "Remembers the names of the old wells.", 98, 2, 1, 2, 0x40, {3, 8, 4, 9, 9, 3, 7}, 22, 0, 0, 0, 9},
}};

QByteArray CritterProto(int line, const Critter& c) {
    QByteArray b = Prototype(416, CritterType, line, CritterType, c.artRow);
    Put(b, 0x14, 0x20000000); // object flags
    Put(b, 0x18, 0x6000);     // can look and talk
    Put(b, 0x1C, c.script < 0 ? None : CritterScript | c.script);
    Put(b, 0x20, c.headRow < 0 ? None : (HeadType << 24) | c.headRow);
    Put(b, 0x24, c.aiPacket);
    Put(b, 0x28, c.team);
    Put(b, 0x2C, c.critterFlags);
    // Base stats from 0x30, 35 of them, in the engine's order; every bonus stat (from 0xBC)
    // and skill (from 0x148) stays 0.
    const int strength = c.special[0], perception = c.special[1], endurance = c.special[2], agility = c.special[5];
    std::array<int, 35> stats{}; // the damage thresholds and resistances (17 to 30) stay 0
    std::copy(c.special.begin(), c.special.end(), stats.begin());
    stats[7] = c.hitPoints;
    stats[8] = 5 + agility / 2;             // action points
    stats[9] = agility;                     // armor class
    stats[11] = std::max(1, strength - 5);  // melee damage
    stats[12] = 25 * (strength + 2);        // carry weight
    stats[13] = 2 * perception;             // sequence
    stats[14] = std::max(1, endurance / 3); // healing rate
    stats[15] = c.special[6];               // critical chance
    stats[31] = 2 * endurance;              // radiation resistance
    stats[32] = 5 * endurance;              // poison resistance
    stats[33] = 25 + 5 * line;              // age
    stats[34] = line % 2 == 1 ? 0 : 1;      // gender
    for (size_t s = 0; s < stats.size(); ++s)
        Put(b, 0x30 + 4 * int(s), stats[s]);
    Put(b, 0x190, c.bodyType);
    Put(b, 0x194, 25 * c.hitPoints); // experience
    Put(b, 0x198, c.killType);
    Put(b, 0x19C, c.damageType);
    return b;
}

// --- Scenery ----------------------------------------------------------------------------------

enum Subtype { Door = 0, Stairs = 1, Elevator = 2, LadderUp = 3, LadderDown = 4, Generic = 5 };

struct Scenery {
    const char* name;
    const char* description;
    const char* art;
    Subtype subtype;
    int material; // proto.msg 100 + n: glass, metal, plastic, wood, dirt, stone, cement, leather
    char soundId;
    qint32 data1; // a door's open flags, a stairs' destination, an elevator, a ladder's map, a value
    qint32 data2; // a door's key code, a stairs' map, an elevator's level
    int script;   // a line of scripts.lst; -1: none
};

// Where a stairs leads: the tile, its rotation and elevation packed as the engine packs them.
constexpr qint32 Destination(int tile, int elevation, int rotation) {
    return tile | rotation << 26 | elevation << 29;
}

const std::array<Scenery, 8> SceneryObjects = {{
    {"Wooden Door", "Creaks when it opens, and when it does not.", "woodoor1.frm", Door, 3, 'D', 0, 0, 1},
    {"Vault Door", "Locked. A key somewhere fits it.", "vaultdr1.frm", Door, 1, 'V', 0x02000000, 7, 4},
    {"Stone Stairs", "They lead down to the caves.", "stairs01.frm", Stairs, 5, '0', Destination(20100, 0, 2), 1, -1},
    {"Freight Elevator", "Still hums after all these years.", "elevat01.frm", Elevator, 1, 'E', 8, 0, -1},
    {"Rope Ladder Up", "Up to the town above.", "ladrup01.frm", LadderUp, 3, '0', 2, 0, -1},
    {"Rope Ladder Down", "Down into the dark.", "ladrdn01.frm", LadderDown, 3, '0', 1, 0, -1},
    {"Dead Tree", "Nothing has grown on it for a hundred years.", "deadtre1.frm", Generic, 3, '0', 0, 0, -1},
    {"Rusty Barrel", "Empty, thankfully.", "barrel01.frm", Generic, 1, 'B', 3, 0, 10},
}};

QByteArray SceneryProto(int line, const Scenery& s, int artRow) {
    const bool twoValues = s.subtype == Door || s.subtype == Stairs || s.subtype == Elevator;
    QByteArray b = Prototype(twoValues ? 49 : 45, SceneryType, line, SceneryType, artRow);
    Put(b, 0x14, 0);
    Put(b, 0x18, 0x2000); // can look
    Put(b, 0x1C, s.script < 0 ? None : ObjectScript | s.script);
    Put(b, 0x20, s.subtype);
    Put(b, 0x24, s.material);
    Put(b, 0x28, quint8(s.soundId), 1);
    Put(b, 0x29, s.data1);
    if (twoValues)
        Put(b, 0x2D, s.data2);
    return b;
}

// --- Walls, tiles, misc -----------------------------------------------------------------------

struct Simple {
    const char* name;
    const char* description;
    const char* art;
    int material; // walls and tiles
};

const std::array<Simple, 4> Walls = {{
    {"Adobe Wall", "Mud and straw, baked hard.", "adobe01.frm", 4},
    {"Brick Wall", "Old bricks, older mortar.", "brick01.frm", 5},
    {"Cave Wall", "Rough rock, damp to the touch.", "cavewl01.frm", 5},
    {"Metal Fence", "Rusted through in places.", "fence01.frm", 1},
}};

const std::array<Simple, 4> Tiles = {{
    {"Sand", "Sand.", "sand01.frm", 4},
    {"Cracked Earth", "Dry for years.", "earth01.frm", 4},
    {"Metal Floor", "Rings underfoot.", "metflr01.frm", 1},
    {"Carpet", "Once red.", "carpet01.frm", 7},
}};

// Misc objects: the projectiles, one for each firing-frame row of pro_misc.msg, as the game has
// them; the pictures and descriptions go round.
constexpr int MiscObjectCount = 50;
struct MiscPicture {
    const char* art;
    const char* description;
};
const std::array<MiscPicture, 5> MiscArt = {{
    {"rocket01.frm", "Flies fast and straight."},
    {"flame01.frm", "Burns on the way."},
    {"plasma01.frm", "A ball of green light."},
    {"spear01.frm", "Spins as it flies."},
    {"bolt01.frm", "Leaves a smell of ozone."},
}};

QByteArray WallProto(int line, const Simple& w) {
    QByteArray b = Prototype(36, WallType, line, WallType, line - 1);
    Put(b, 0x18, 0x2000);
    Put(b, 0x1C, None);
    Put(b, 0x20, w.material);
    return b;
}

QByteArray TileProto(int line, const Simple& t) {
    QByteArray b = Prototype(28, TileType, line, TileType, line - 1);
    Put(b, 0x14, None);
    Put(b, 0x18, t.material);
    return b;
}

QByteArray MiscProto(int line) {
    QByteArray b = Prototype(28, MiscType, line, MiscType, (line - 1) % int(MiscArt.size()));
    Put(b, 0x0C, 8);     // light radius, as the game's own have it
    Put(b, 0x10, 65536); // light intensity
    return b;
}

// --- The files their fields name ------------------------------------------------------------

QByteArray AiTxt() {
    QByteArray txt;
    const std::array<std::array<const char*, 3>, 3> packets = {{
        {"Sample Animal", "0", "100"},
        {"Sample Peaceful", "1", "10"},
        {"Sample Guard", "2", "60"},
    }};
    for (const auto& [name, number, aggression] : packets) {
        txt += "[" + QByteArray(name) + "]" + CrLf;
        txt += "aggression=" + QByteArray(aggression) + CrLf;
        txt += "max_dist=8" + CrLf;
        txt += "min_hp=10" + CrLf;
        txt += "packet_num=" + QByteArray(number) + CrLf + CrLf;
    }
    return txt;
}

QByteArray MapsTxt() {
    QByteArray txt = "; The maps the sample game's stairs and ladders lead to" + CrLf + CrLf;
    const std::array<std::array<const char*, 2>, 3> maps = {{
        {"Desert Crossing", "desert1"},
        {"Sample Caves", "cave1"},
        {"Sample Town", "town1"},
    }};
    for (size_t n = 0; n < maps.size(); ++n) {
        txt += "[Map " + QByteArray::number(int(n)).rightJustified(3, '0') + "]" + CrLf;
        txt += "lookup_name=" + QByteArray(maps[n][0]) + CrLf;
        txt += "map_name=" + QByteArray(maps[n][1]) + CrLf;
        txt += "saved=Yes" + CrLf + CrLf;
    }
    return txt;
}

} // namespace

QByteArray SampleMessage(int number, const QByteArray& text) {
    return "{" + QByteArray::number(number) + "}{}{" + text + "}" + CrLf;
}

QByteArray SamplePicture(int number, int width, int height) {
    const quint8 ink = quint8(16 + (number * 37) % 200);
    const quint8 frame = quint8(1 + number % 15);
    return FrmBuilder(width, height)
        .Fill([=](int x, int y) -> quint8 {
            if (x == 0 || y == 0 || x == width - 1 || y == height - 1)
                return frame;
            const int dx = std::abs(2 * x - width);
            const int dy = std::abs(2 * y - height);
            return dx * height + dy * width < width * height ? ink : quint8(0);
        })
        .Bytes();
}

QList<SampleGameFile> OtherKindFiles() {
    QList<SampleGameFile> files;

    QList<QByteArray> prototypes;
    QList<Texts> texts;
    for (size_t i = 0; i < Critters.size(); ++i) {
        prototypes.append(CritterProto(int(i + 1), Critters[i]));
        texts.append(Texts{Critters[i].name, Critters[i].description});
    }
    AddPrototypes(files, "critters", prototypes);
    files.append(
        {"text\\english\\game\\pro_crit.msg", Names("Critter names and descriptions of Quillon's sample game", texts)});
    const QList<QByteArray> heads = {"hdtradr", "hdguard", "hdelder"};
    QByteArray headsLst;
    for (qsizetype row = 0; row < heads.size(); ++row) {
        headsLst += heads[row] + CrLf;
        // The picture a head FID of animation code 0 names: the line's name, "g", "v".
        files.append({"art\\heads\\" + heads[row] + "gv.frm", SamplePicture(500 + int(row), 64, 40)});
    }
    files.append({"art\\heads\\heads.lst", headsLst});
    files.append({"data\\ai.txt", AiTxt()});

    prototypes.clear();
    texts.clear();
    QList<QByteArray> art;
    for (size_t i = 0; i < SceneryObjects.size(); ++i) {
        prototypes.append(SceneryProto(int(i + 1), SceneryObjects[i], int(i)));
        texts.append(Texts{SceneryObjects[i].name, SceneryObjects[i].description});
        art.append(SceneryObjects[i].art);
    }
    AddPrototypes(files, "scenery", prototypes);
    AddArt(files, "scenery", art, 600, 40, 50);
    files.append(
        {"text\\english\\game\\pro_scen.msg", Names("Scenery names and descriptions of Quillon's sample game", texts)});
    files.append({"data\\maps.txt", MapsTxt()});

    const auto simpleKind = [&files](const auto& objects, const char* folder, const char* messageFile,
                                     const char* comment, auto proto, int seed, int width, int height) {
        QList<QByteArray> kindPrototypes;
        QList<Texts> kindTexts;
        QList<QByteArray> kindArt;
        for (size_t i = 0; i < objects.size(); ++i) {
            kindPrototypes.append(proto(int(i + 1), objects[i]));
            kindTexts.append(Texts{objects[i].name, objects[i].description});
            kindArt.append(objects[i].art);
        }
        AddPrototypes(files, folder, kindPrototypes);
        AddArt(files, folder, kindArt, seed, width, height);
        files.append({"text\\english\\game\\" + QByteArray(messageFile), Names(comment, kindTexts)});
    };
    simpleKind(Walls, "walls", "pro_wall.msg", "Wall names and descriptions of Quillon's sample game", &WallProto, 700,
               32, 60);
    simpleKind(Tiles, "tiles", "pro_tile.msg", "Tile names and descriptions of Quillon's sample game", &TileProto, 800,
               80, 36);
    // pro_misc.msg is the items' file too: written with the firing frames.
    prototypes.clear();
    for (int line = 1; line <= MiscObjectCount; ++line)
        prototypes.append(MiscProto(line));
    AddPrototypes(files, "misc", prototypes);
    art.clear();
    for (const MiscPicture& misc : MiscArt)
        art.append(misc.art);
    AddArt(files, "misc", art, 900, 20, 12);
    return files;
}

QList<QByteArray> MiscObjectDescriptions() {
    QList<QByteArray> descriptions;
    for (int line = 1; line <= MiscObjectCount; ++line)
        descriptions.append(MiscArt[size_t(line - 1) % MiscArt.size()].description);
    return descriptions;
}
