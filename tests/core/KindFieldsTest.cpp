#include "exchange/ItemSheet.h"
#include "formats/ProtoField.h"
#include "items/ItemPrototype.h"
#include "items/KindFields.h"
#include "platform/Errors.h"
#include "support/QtPrinters.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

QByteArray Zeros(int size) { return QByteArray(size, '\0'); }

QByteArray WithValue(QByteArray bytes, int offset, quint32 value) {
    qToBigEndian(value, bytes.data() + offset);
    return bytes;
}

// What each kind's prototype must hold: the size of each subtype, and the message for one byte fewer.
TEST(KindFieldsTest, EachKindAndSubtypeNeedsItsSizeAndAShorterOneIsRefusedWithTheReason) {
    const struct {
        ProtoKind kind;
        int subtype;
        int size;
        const char* noun;
    } cases[] = {
        {ProtoKind::Critters, 0, 412, "a critter prototype"}, // the older layout, without the damage type
        {ProtoKind::Scenery, 0, 49, "a scenery prototype"},  // door
        {ProtoKind::Scenery, 1, 49, "a scenery prototype"},  // stairs
        {ProtoKind::Scenery, 2, 49, "a scenery prototype"},  // elevator
        {ProtoKind::Scenery, 3, 45, "a scenery prototype"},  // ladder up
        {ProtoKind::Scenery, 5, 45, "a scenery prototype"},  // generic
        {ProtoKind::Scenery, 9, 45, "a scenery prototype"},  // a subtype the game lacks: its header alone
        {ProtoKind::Walls, 0, 36, "a wall prototype"},
        {ProtoKind::Tiles, 0, 28, "a tile prototype"},
        {ProtoKind::Misc, 0, 28, "a misc prototype"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(InfoOf(c.kind).name + std::to_string(c.subtype));
        EXPECT_EQ(RequiredSize(c.kind, c.subtype), c.size);
        const QByteArray whole = c.kind == ProtoKind::Scenery ? WithValue(Zeros(c.size), 0x20, quint32(c.subtype))
                                                               : Zeros(c.size);
        EXPECT_EQ(SubtypeOf(c.kind, ItemPrototypeOf(whole, QStringLiteral("x.pro"), c.kind).bytes), c.subtype);
        try {
            ItemPrototypeOf(whole.chopped(1), QStringLiteral("x.pro"), c.kind);
            ADD_FAILURE() << "one byte short was loaded";
        } catch (const IoError& error) {
            EXPECT_EQ(error.Text(), QStringLiteral("x.pro is not loaded: it holds %1 bytes, and %2 of its type needs at "
                                                   "least %3")
                                        .arg(c.size - 1)
                                        .arg(QLatin1String(c.noun))
                                        .arg(c.size));
        }
    }
}

// A door's fields are not a ladder's: the columns of a subtype, and those of the whole kind once each.
TEST(KindFieldsTest, SceneryColumnsFollowTheSubtype) {
    const auto names = [](const QList<const ItemField*>& fields) {
        QStringList list;
        for (const ItemField* field : fields)
            list << QLatin1String(field->name);
        return list;
    };
    const QStringList header = {"Fid", "LightRadius", "LightIntensity", "ScriptId", "Material", "SoundId"};
    const QStringList flags = {"Flat",    "NoBlock",  "MultiHex", "NoHighlight", "WallTransEnd", "LightThru",
                               "ShootThru", "Transparency", "FlagsOther", "CanUse", "CanUseOn", "CanLook",
                               "CanTalk", "CanPickUp", "LightType", "FlagsExtOther"};
    const QStringList door = header + QStringList{"Locked", "Jammed", "OpenFlagsOther", "KeyCode"} + flags;
    const QStringList ladder = header + QStringList{QStringLiteral("DestinationMap")} + flags;
    const QStringList stairs = header +
                               QStringList{"DestinationTile", "DestinationElevation", "DestinationRotation",
                                           "DestinationMap"} +
                               flags;
    EXPECT_EQ(names(KindFieldsOf(ProtoKind::Scenery, 0)), door);
    EXPECT_EQ(names(KindFieldsOf(ProtoKind::Scenery, 1)), stairs);
    EXPECT_EQ(names(KindFieldsOf(ProtoKind::Scenery, 3)), ladder);
    EXPECT_EQ(names(AllKindFields(ProtoKind::Scenery)).count(QStringLiteral("DestinationMap")), 1);
    EXPECT_EQ(KindFieldOfType(ProtoKind::Scenery, QStringLiteral("KeyCode"), 3), nullptr);
    // A ladder's one value is its map, where a stairs keeps its tile.
    EXPECT_EQ(KindFieldOfType(ProtoKind::Scenery, QStringLiteral("DestinationMap"), 4)->field.offset, 0x29);
    EXPECT_EQ(KindFieldOfType(ProtoKind::Scenery, QStringLiteral("DestinationMap"), 1)->field.offset, 0x2D);
    EXPECT_EQ(SubtypeOfName(ProtoKind::Scenery, QStringLiteral("Ladder Down")), 4);
    EXPECT_EQ(SubtypeOfName(ProtoKind::Critters, QStringLiteral("critter")), 0);
    EXPECT_EQ(SubtypeOfName(ProtoKind::Walls, QStringLiteral("critter")), -1);
}

// Every critter stat, bonus stat and skill lies where the engine reads it; no two fields overlap
// but the flags, which share the critter flags.
TEST(KindFieldsTest, CritterFieldsLieWhereTheEngineReadsThem) {
    const auto offset = [](const char* name) {
        const ItemField* field = KindFieldOfType(ProtoKind::Critters, QLatin1String(name), 0);
        return field ? field->field.offset : -1;
    };
    EXPECT_EQ(offset("Strength"), 0x30);
    EXPECT_EQ(offset("MaxHitPoints"), 0x4C);
    EXPECT_EQ(offset("DamageThreshold[0]"), 0x74);
    EXPECT_EQ(offset("DamageResistance[0]"), 0x90);
    EXPECT_EQ(offset("Gender"), 0xB8);
    EXPECT_EQ(offset("BonusStrength"), 0xBC);
    EXPECT_EQ(offset("BonusGender"), 0x144);
    EXPECT_EQ(offset("SmallGuns"), 0x148);
    EXPECT_EQ(offset("Outdoorsman"), 0x18C);
    EXPECT_EQ(offset("BodyType"), 0x190);
    EXPECT_EQ(offset("DamageType"), 0x19C);
    QByteArray used(416, '\0');
    for (const ItemField& field : KindFields(ProtoKind::Critters)) {
        if (field.kind == FieldKind::Flag || field.mask != 0)
            continue; // the bits of a word: each bit's field is asked of below
        for (int at = field.field.offset; at < field.field.End(); ++at) {
            EXPECT_EQ(used[at], '\0') << field.name << " overlaps at " << at;
            used[at] = 1;
        }
    }
}

// A critter of the older layout shows damage type Normal and stays 412 bytes until another is set.
TEST(KindFieldsTest, AnOlderCritterGrowsOnlyForADamageTypeOtherThanNormal) {
    ItemLists lists;
    lists.SetRows("ComboBoxDmgType", {QStringLiteral("normal_dam"), QStringLiteral("laser")});
    const ItemField* damage = KindFieldOfType(ProtoKind::Critters, QStringLiteral("DamageType"), 0);
    ASSERT_NE(damage, nullptr);
    const QByteArray older = Zeros(412);
    EXPECT_EQ(ColumnValue(*damage, older, lists).text, QStringLiteral("normal_dam"));
    for (const char* same : {"normal_dam", "NORMAL_DAM", "0"})
        EXPECT_EQ(WithColumnValue(*damage, older, QLatin1String(same), lists), older) << same;
    for (const char* laser : {"laser", "1"}) {
        const QByteArray grown = WithColumnValue(*damage, older, QLatin1String(laser), lists);
        EXPECT_EQ(grown, older + QByteArray::fromHex("00000001")) << laser;
        EXPECT_EQ(ColumnValue(*damage, grown, lists).text, QStringLiteral("laser"));
    }
    // The page's list: Normal chosen again changes nothing, another row grows the bytes.
    GameItem critter;
    critter.kind = ProtoKind::Critters;
    critter.item.bytes = older;
    ItemSheet sheet({critter}, lists, ProtoKind::Critters);
    sheet.SetListRow(0, *damage, 0);
    EXPECT_TRUE(sheet.Changes().isEmpty());
    sheet.SetListRow(0, *damage, 1);
    EXPECT_EQ(sheet.Bytes(0), older + QByteArray::fromHex("00000001"));
}

// A stat's base and bonus add up to what the engine holds; an edit that leaves it is refused,
// while a total already outside stays as it is until one of the two is edited.
TEST(KindFieldsTest, AnEditedStatTotalMustStayWithinTheEnginesRange) {
    QByteArray critter = WithValue(Zeros(416), 0x30, 5); // Strength 5
    critter = WithValue(critter, 0x4C, 30);              // max HP 30
    critter = WithValue(critter, 0xB8 + 0x8C, 1);        // bonus Gender 1, Gender 0
    const ItemLists lists;
    const struct {
        const char* field;
        const char* text;
        const char* refusal; // null: taken
    } cases[] = {
        {"BonusStrength", "5", nullptr},
        {"BonusStrength", "6", "'6' makes the total 11, outside what the game allows (1 to 10)"},
        {"Strength", "-4", "'-4' makes the total -4, outside what the game allows (1 to 10)"},
        {"BonusMaxHitPoints", "-29", nullptr},
        {"BonusMaxHitPoints", "-30", "'-30' makes the total 0, outside what the game allows (1 to 999)"},
        {"MaxHitPoints", "0x80000000", "'0x80000000' makes the total -2147483648, outside what the game allows (1 to 999)"},
        {"Gender", "1", "'1' makes the total 2, outside what the game allows (0 to 1)"},
        {"BonusGender", "0", nullptr},
        {"Outdoorsman", "999", nullptr}, // skills have no total here
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        const ItemField* field = KindFieldOfType(ProtoKind::Critters, QLatin1String(c.field), 0);
        ASSERT_NE(field, nullptr);
        try {
            const QByteArray edited = WithColumnValue(*field, critter, QLatin1String(c.text), lists);
            EXPECT_EQ(c.refusal, nullptr) << "taken";
            EXPECT_EQ(ColumnValue(*field, edited, lists).text, QString::number(ParseProtoNumber(QLatin1String(c.text))
                                                                                   .value_or(0)));
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.Text(), QLatin1String(c.refusal ? c.refusal : "(taken)"));
        }
    }
    // A total already outside (Gender 1 with a bonus of 1) is kept where the cell is not changed.
    const QByteArray odd = WithValue(critter, 0xB8, 1);
    const ItemField* gender = KindFieldOfType(ProtoKind::Critters, QStringLiteral("Gender"), 0);
    EXPECT_EQ(WithColumnValue(*gender, odd, QStringLiteral("1"), lists), odd);
}

} // namespace

// Each kind names its script by its line of scripts.lst and stores it with its own script type:
// a critter's 4, a scenery's 3; a value of another type is its number, kept.
TEST(KindFieldsTest, AScriptIsNamedByItsLineAndStoredWithItsKindsType) {
    ItemLists lists;
    lists.SetRows("ComboBox_Scripts", {QStringLiteral("Script not assigned"), QStringLiteral("a.int"),
                                       QStringLiteral("b.int"), QStringLiteral("c.int")});
    const struct {
        ProtoKind kind;
        int size;
        quint32 stored;
        const char* shown;
        const char* chosen; // the row then chosen, null: none
        quint32 after;
    } cases[] = {
        {ProtoKind::Critters, 416, 0x04000001, "b.int", "c.int", 0x04000002},
        {ProtoKind::Critters, 416, 0xFFFFFFFF, "Script not assigned", "a.int", 0x04000000},
        {ProtoKind::Scenery, 45, 0x03000002, "c.int", "Script not assigned", 0xFFFFFFFF},
        {ProtoKind::Scenery, 45, 0x04000002, "67108866", nullptr, 0x04000002}, // a critter's type
        {ProtoKind::Walls, 36, 0x03000000, "a.int", "b.int", 0x03000001},
    };
    for (const auto& c : cases) {
        QByteArray bytes = WithValue(Zeros(c.size), 0x1C, c.stored);
        if (c.kind == ProtoKind::Scenery)
            bytes = WithValue(bytes, 0x20, 5);
        const ItemField* script = KindFieldOfType(c.kind, QStringLiteral("ScriptId"), SubtypeOf(c.kind, bytes));
        ASSERT_NE(script, nullptr);
        EXPECT_EQ(ColumnValue(*script, bytes, lists).text, QLatin1String(c.shown)) << c.stored;
        if (c.chosen)
            bytes = WithColumnValue(*script, bytes, QLatin1String(c.chosen), lists);
        EXPECT_EQ(qFromBigEndian<quint32>(bytes.constData() + 0x1C), c.after) << c.stored;
    }
}
