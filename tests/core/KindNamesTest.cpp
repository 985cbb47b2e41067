// Values of the other kinds by the names the game gives them: a FID by its art list's line, a
// head, a map and an elevator by name, a stairs' destination unpacked, a sound ID as its
// character; a value no name stands for is its number, and comes back as it was.
#include "exchange/ItemExchange.h"
#include "exchange/ImportRows.h"
#include "game/GameLists.h"
#include "items/ItemPrototype.h"
#include "items/KindFields.h"
#include "items/KindLists.h"
#include "platform/Errors.h"
#include "support/QtPrinters.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Subtype numbers of scenery. They choose which fields a prototype has: stairs have a packed
// destination, a ladder only a map, an elevator its type.
constexpr int Stairs = 1;
constexpr int Elevator = 2;
constexpr int LadderUp = 3;
constexpr int Generic = 5;

// The built-in lists with made-up rows in place of a game's. Each art name carries its own row
// number, so FID 0x01000002 must show as art2.frm, and artLines lets a test make the list longer
// than a FID can reach.
ItemLists Lists(int artLines = 4) {
    ItemLists lists = BuiltInItemLists(GameCodePage());
    // The two ammo lookups find nothing; they are set so that the lists hold a callable answer
    // without any game's ammo behind it.
    lists.ammo.rowOfId = [](int) { return std::nullopt; };
    lists.ammo.idOfRow = [](int) { return -1; };
    QStringList art;
    for (int line = 0; line < artLines; ++line)
        art << QStringLiteral("art%1.frm").arg(line);
    lists.SetRows(KindLists::Art, art);
    // Row 0 is "None" and stands for -1, so a row's value is one less than its position: "bishop"
    // is head 0 and "mrcus,3,3,3" is head 1. The maps below follow the same rule, and their empty
    // row keeps the place of map 1, leaving "arcaves" as map 2.
    lists.SetRows(KindLists::Heads, {QStringLiteral("None"), QStringLiteral("bishop"), QStringLiteral("mrcus,3,3,3")});
    lists.SetRows(KindLists::Maps, {QStringLiteral("None"), QStringLiteral("desert1"), QString(), QStringLiteral("arcaves")});
    return lists;
}

// A prototype of exactly the size its kind and subtype need, all zero, so that a test can compare
// whole byte arrays and see a write that touched anything but its field.
QByteArray Prototype(ProtoKind kind, int subtype) {
    QByteArray bytes(RequiredSize(kind, subtype), '\0');
    // Scenery keeps its subtype in its own bytes, big-endian. Without this, code that is handed
    // only the bytes, as PlanImport is, would take stairs or a ladder for subtype 0, a door.
    if (kind == ProtoKind::Scenery)
        qToBigEndian(quint32(subtype), bytes.data() + 0x20);
    return bytes;
}

// The subtype matters as much as the name, since scenery of one subtype has fields that another
// lacks. The result refers to the entry found and is no copy.
const ItemField& Field(ProtoKind kind, int subtype, const char* name) {
    const ItemField* field = KindFieldOfType(kind, QLatin1String(name), subtype);
    EXPECT_NE(field, nullptr) << name;
    return *field;
}

struct NameCase {
    ProtoKind kind;
    int subtype;
    const char* field;
    qint32 stored;
    const char* cell; // null: the number
};

TEST(KindNamesTest, AStoredValueShowsByItsNameOrElseByItsNumber) {
    const ItemLists lists = Lists();
    const NameCase cases[] = {
        {ProtoKind::Critters, 0, "Fid", 0x01000002, "art2.frm"},
        {ProtoKind::Critters, 0, "Fid", 0x0100B002, nullptr},  // an animation's bits: no line names it
        {ProtoKind::Critters, 0, "Fid", 0x02000002, nullptr},  // of the scenery's art
        {ProtoKind::Critters, 0, "Fid", 0x01000009, nullptr},  // beyond the list
        {ProtoKind::Critters, 0, "HeadFid", -1, "None"},
        {ProtoKind::Critters, 0, "HeadFid", 0x08000001, "mrcus,3,3,3"},
        {ProtoKind::Critters, 0, "HeadFid", 0x08010001, nullptr}, // another reaction of that head
        {ProtoKind::Scenery, Generic, "Fid", 0x02000001, "art1.frm"},
        {ProtoKind::Walls, 0, "Fid", 0x03000000, "art0.frm"},
        {ProtoKind::Tiles, 0, "Fid", 0x04000003, "art3.frm"},
        {ProtoKind::Misc, 0, "Fid", 0x03000001, nullptr},
        {ProtoKind::Scenery, Stairs, "DestinationMap", -1, "None"},
        {ProtoKind::Scenery, Stairs, "DestinationMap", 2, "arcaves"},
        {ProtoKind::Scenery, Stairs, "DestinationMap", 1, nullptr}, // maps.txt has no map 1
        {ProtoKind::Scenery, Stairs, "DestinationMap", -5, nullptr},
        {ProtoKind::Scenery, LadderUp, "DestinationMap", 0, "desert1"},
        {ProtoKind::Scenery, Elevator, "ElevatorType", 3, "Master lower"},
        {ProtoKind::Scenery, Elevator, "ElevatorType", -1, "None"},
        {ProtoKind::Scenery, Elevator, "ElevatorType", 24, nullptr},
    };
    // Each row is checked in both directions: the stored number to its cell, then the cell's text
    // back to the bytes it came from.
    for (const NameCase& c : cases) {
        const ItemField& field = Field(c.kind, c.subtype, c.field);
        QByteArray bytes = Prototype(c.kind, c.subtype);
        SetFieldValue(bytes, field.field, c.stored);
        const CellValue cell = ColumnValue(field, bytes, lists);
        const std::string label = QStringLiteral("%1 %2").arg(QLatin1String(c.field)).arg(c.stored).toStdString();
        EXPECT_EQ(cell.text, c.cell ? QString::fromUtf8(c.cell) : QString::number(c.stored)) << label;
        // The flag has to agree with the text, so the same null that asks for the number also asks
        // for isNumber.
        EXPECT_EQ(cell.isNumber, c.cell == nullptr) << label;
        // The cell gives the same bytes back, by name or by number.
        QByteArray other = Prototype(c.kind, c.subtype);
        // The field starts at 0x7F instead of zero. A row that stores 0, such as map 0 "desert1",
        // would otherwise pass even if WithColumnValue wrote nothing.
        SetFieldValue(other, field.field, 0x7F);
        EXPECT_EQ(WithColumnValue(field, other, cell.text, lists), bytes) << label;
    }
}

TEST(KindNamesTest, ANameChosenStoresTheValueTheGameReadsByIt) {
    const ItemLists lists = Lists();
    const struct {
        ProtoKind kind;
        int subtype;
        const char* field;
        const char* text;
        qint32 stored;
    } cases[] = {
        {ProtoKind::Critters, 0, "Fid", "ART3.FRM", 0x01000003},
        {ProtoKind::Critters, 0, "HeadFid", "bishop", 0x08000000},
        {ProtoKind::Critters, 0, "HeadFid", "None", -1},
        {ProtoKind::Scenery, Generic, "Fid", "art0.frm", 0x02000000},
        {ProtoKind::Misc, 0, "Fid", "art2.frm", 0x05000002},
        {ProtoKind::Scenery, LadderUp, "DestinationMap", "arcaves", 2},
        {ProtoKind::Scenery, Elevator, "ElevatorType", "Vault 13", 8},
        {ProtoKind::Scenery, Elevator, "ElevatorType", "24", 24},
    };
    for (const auto& c : cases) {
        const ItemField& field = Field(c.kind, c.subtype, c.field);
        const QByteArray bytes = WithColumnValue(field, Prototype(c.kind, c.subtype), QLatin1String(c.text), lists);
        EXPECT_EQ(FieldValue(bytes, field.field), c.stored) << c.field << " " << c.text;
    }
}

// The list has 4098 rows, two more than the twelve low bits of a FID can tell apart. Row 4095 is
// 0xFFF and still fits, giving 0x02000FFF; row 4096 would need a thirteenth bit and has to be
// refused, not cut short.
TEST(KindNamesTest, AnArtLineBeyondWhatAFidCanNameIsRefused) {
    const ItemLists lists = Lists(4098);
    const ItemField& fid = Field(ProtoKind::Scenery, Generic, "Fid");
    const QByteArray bytes = Prototype(ProtoKind::Scenery, Generic);
    EXPECT_EQ(FieldValue(WithColumnValue(fid, bytes, QStringLiteral("art4095.frm"), lists), fid.field), 0x02000FFF);
    try {
        WithColumnValue(fid, bytes, QStringLiteral("art4096.frm"), lists);
        FAIL() << "line 4097 taken";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.Text(), "line 4097 of the art list lies beyond the 4096 lines a FID can name");
    }
}

// Tile | rotation << 26 | elevation << 29, as the engine unpacks it; every bit one part's.
TEST(KindNamesTest, AStairsDestinationIsItsTileElevationAndRotation) {
    const ItemLists lists = Lists();
    // Three columns over one stored 32-bit number. ColumnValue takes out a column's own bits,
    // while FieldValue and SetFieldValue with tile.field handle the whole packed number.
    const ItemField& tile = Field(ProtoKind::Scenery, Stairs, "DestinationTile");
    const ItemField& elevation = Field(ProtoKind::Scenery, Stairs, "DestinationElevation");
    const ItemField& rotation = Field(ProtoKind::Scenery, Stairs, "DestinationRotation");
    // Gives tile, elevation, rotation in that order, which is not the order of their bits:
    // rotation lies below elevation.
    const auto parts = [&](const QByteArray& bytes) {
        return QStringList{ColumnValue(tile, bytes, lists).text, ColumnValue(elevation, bytes, lists).text,
                           ColumnValue(rotation, bytes, lists).text};
    };
    QByteArray bytes = Prototype(ProtoKind::Scenery, Stairs);
    SetFieldValue(bytes, tile.field, qint32(12345u | 3u << 26 | 2u << 29));
    EXPECT_EQ(parts(bytes), (QStringList{"12345", "2", "3"}));
    bytes = WithColumnValue(rotation, bytes, QStringLiteral("5"), lists);
    // Only the rotation's bits go from 3 to 5; the tile and elevation 2 next to them have to
    // survive the write.
    EXPECT_EQ(quint32(FieldValue(bytes, tile.field)), 12345u | 5u << 26 | 2u << 29);
    bytes = WithColumnValue(elevation, bytes, QStringLiteral("0"), lists);
    bytes = WithColumnValue(tile, bytes, QStringLiteral("39999"), lists);
    // Elevation 0 has to clear its old bits, not merely add none, so just the new tile and
    // rotation 5 remain.
    EXPECT_EQ(quint32(FieldValue(bytes, tile.field)), 39999u | 5u << 26);
    // The highest values follow from the widths: 26 bits give 67108863, and three bits give 7 for
    // each of the others.
    SetFieldValue(bytes, tile.field, -1); // nowhere: every part at its highest
    EXPECT_EQ(parts(bytes), (QStringList{"67108863", "7", "7"}));
    try {
        // 8 needs a fourth bit, and 8 << 26 equals 1 << 29, so letting it through would change the
        // elevation.
        WithColumnValue(rotation, bytes, QStringLiteral("8"), lists);
        FAIL() << "rotation 8 taken";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.Text(), "'8' is out of range: the field takes 0 to 7");
    }
}

// Files made before the destination was unpacked, or a ladder's value was known as its map.
TEST(KindNamesTest, AnOlderFilesPackedDestinationStillImports) {
    const ItemLists lists = Lists();
    QList<GameItem> items;
    // Stairs, a ladder and a door, named 00000001.pro to 00000003.pro by the list's size before
    // each is added. The rows of the CSV files below find them by these names.
    for (const int subtype : {Stairs, LadderUp, 0}) {
        GameItem item;
        item.kind = ProtoKind::Scenery;
        item.fileName = QStringLiteral("0000000%1.pro").arg(items.size() + 1);
        item.item.bytes = Prototype(ProtoKind::Scenery, subtype);
        items.append(item);
    }
    // The old Destination column holds the whole packed number: 536883257 is 1 << 29 plus 12345.
    // The rotation column must be laid over it and not be lost under it, and the ladder's empty
    // rotation cell must raise no problem.
    const QByteArray csv = "file,Destination,DestinationRotation\r\n"
                           "00000001.pro,536883257,4\r\n" // 12345, elevation 1, then rotation 4
                           "00000002.pro,3,\r\n";
    const ImportPlan plan = PlanImport(items, ReadImportFile(csv, ExchangeFormat::Csv, QStringLiteral("f")), lists,
                                       QStringLiteral("f"), ProtoKind::Scenery);
    ASSERT_EQ(plan.problems, QStringList());
    ASSERT_EQ(plan.changes.size(), 2);
    // Read straight at 0x29 and not through a named column, so the check does not lean on the
    // unpacking under test. Stairs and ladder keep their value at the same place, packed for the
    // one and a plain map number for the other.
    EXPECT_EQ(quint32(FieldValue(plan.changes[0].bytes, {"", 0x29, 4})), 12345u | 4u << 26 | 1u << 29);
    EXPECT_EQ(FieldValue(plan.changes[1].bytes, {"", 0x29, 4}), 3); // the ladder's map
    // A door has no destination.
    const ImportPlan door = PlanImport(items, ReadImportFile("file,Destination\r\n00000003.pro,5\r\n",
                                                             ExchangeFormat::Csv, QStringLiteral("f")),
                                       lists, QStringLiteral("f"), ProtoKind::Scenery);
    EXPECT_EQ(door.problems.size(), 1);
}

// One character in the box means that character, so "1" is 49 and not 1. That is why 7 shows as
// "07": a bare "7" would be read back as the character. The space and values such as 127 and 200
// show as numbers.
TEST(KindNamesTest, ASoundIdsBoxShowsItsCharacterAndTakesOneOrANumber) {
    const ItemField& sound = Field(ProtoKind::Scenery, Generic, "SoundId");
    const struct {
        int stored;
        const char* box;
    } shown[] = {{48, "0"}, {65, "A"}, {7, "07"}, {0, "00"}, {32, "32"}, {127, "127"}, {200, "200"}};
    for (const auto& c : shown) {
        QByteArray bytes = Prototype(ProtoKind::Scenery, Generic);
        SetFieldValue(bytes, sound.field, c.stored);
        EXPECT_EQ(BoxText(sound, bytes), QLatin1String(c.box)) << c.stored;
        QByteArray back = Prototype(ProtoKind::Scenery, Generic);
        // What the box shows must store the same value when it is put back untouched, or merely
        // opening and saving a prototype could change its sound.
        StoreBoxText(sound, back, BoxText(sound, bytes));
        EXPECT_EQ(back, bytes) << c.stored;
    }
    const struct {
        const char* typed;
        int stored; // -1: refused
    } typed[] = {{"B", 66}, {" 1 ", 49}, {"66", 66}, {"0x41", 65}, {"300", -1}, {"ab", -1}, {"-1", -1}};
    for (const auto& c : typed) {
        QByteArray bytes = Prototype(ProtoKind::Scenery, Generic);
        // One number covers both outcomes. A row to be refused that is taken compares its stored
        // value with -1 and fails here; a good row that is refused fails in the handler.
        try {
            StoreBoxText(sound, bytes, QLatin1String(c.typed));
            EXPECT_EQ(FieldValue(bytes, sound.field), c.stored) << c.typed;
        } catch (const ConversionError&) {
            EXPECT_EQ(c.stored, -1) << c.typed;
        }
    }
}

} // namespace
