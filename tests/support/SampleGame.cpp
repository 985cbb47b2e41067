/*
 * Generates a game as pairs of inner path and content, gathers them in two lists, one for each
 * archive, and packs these into master.dat and critter.dat; on request the same pairs are also
 * written as loose files. Nothing but numbers ties the pieces together: item n has prototype n,
 * message 100 x n and line n of items.lst, while pictures, scripts and worn pictures are found by
 * their zero-based row in a list file. A change to a count or to the order of a list therefore has
 * to be matched wherever that number is used.
 */
#include "support/SampleGame.h"

#include "formats/ProtoLayout.h"
#include "game/WornPictures.h"
#include "support/DatBuilder.h"
#include "support/FrmBuilder.h"
#include "support/ProtoBuilder.h"
#include "support/SampleGameKinds.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QSet>

#include <array>

namespace {

using namespace ProtoLayout;

const QByteArray CrLf = QByteArrayLiteral("\r\n");

// The position in Kinds sets the item cycle: ProItemMsg and ProtoOf both pick entry (n - 1) % 7,
// so an item's name and its prototype's type agree only while both use the same formula.
struct Kind {
    ItemType type;
    std::array<const char*, 3> names;
    const char* description;
};

// Names and descriptions of our own, three per type.
const std::array<Kind, 7> Kinds = {{
    {ItemType::Armor, {"Patchwork Vest", "Tin Plate Armor", "Scavenger Coat"}, "Armor stitched together for the demo."},
    {ItemType::Container, {"Wooden Crate", "Tool Box", "Old Locker"}, "Holds things. That is its whole story."},
    {ItemType::Drug, {"Bitter Tonic", "Glow Pills", "Dust Snuff"}, "Tastes awful; works sometimes."},
    {ItemType::Weapon, {"Rusty Cleaver", "Pipe Pistol", "Scrap Rifle"}, "A sample weapon made for Quillon's demo game."},
    {ItemType::Ammo, {"Pipe Shells", "Scrap Slugs", "Glass Darts"}, "Fits whatever it fits."},
    {ItemType::Misc, {"Bent Spoon", "Broken Radio", "Lucky Pebble"}, "Of no use to anyone, which is its charm."},
    {ItemType::Key, {"Rusty Key", "Brass Key", "Key Card"}, "Opens a door somewhere."},
}};

// The games's default ammunition numbers: their names are shown by the weapon page.
const std::array<int, 25> DefaultAmmoNumbers = {14,  29,  30,  31,  32,  33,  34,  35,  36,  37,  38,  39, 95,
                                                111, 121, 163, 274, 357, 358, 359, 360, 361, 362, 363, 382};

QByteArray Message(int number, const QByteArray& text) { return SampleMessage(number, text); }

// Every seven items make a round, and each round takes the next of a kind's three names. From the
// fourth round on the names repeat, so a mark is added to tell them apart. Item 25 has kind 24 % 7
// = 3 (weapon) and round 3, which gives name 0 and mark 3 / 3 + 1: "Rusty Cleaver Mk 2", at
// message 2500.
QByteArray ProItemMsg(int items) {
    QByteArray msg = "# Item names and descriptions of Quillon's sample game" + CrLf + CrLf;
    QSet<int> named;
    for (int n = 1; n <= items; ++n) {
        const Kind& kind = Kinds[size_t((n - 1) % 7)];
        const int round = (n - 1) / 7;
        QByteArray name = kind.names[size_t(round % 3)];
        if (round >= 3)
            name += " Mk " + QByteArray::number(round / 3 + 1);
        msg += Message(100 * n, name);
        msg += Message(100 * n + 1, kind.description);
        named.insert(n);
    }
    // Weapons may point to ammunition beyond the generated items, and its name must still be
    // found. Numbers that are items already are skipped, as a second entry would repeat the
    // message number: with 42 items, 29 is skipped and 95 is added as message 9500.
    for (int ammo : DefaultAmmoNumbers)
        if (!named.contains(ammo))
            msg += Message(100 * ammo, "Standard ammo " + QByteArray::number(ammo));
    return msg;
}

// Each block starts at a fixed base to which a prototype's stored code is added: material 3 is
// message 103, damage type 4 is 254, caliber 0 is 300. The block lengths must cover the codes
// ProtoOf produces, such as n % 8 for materials and n % 19 for calibers.
QByteArray ProtoMsg() {
    QByteArray msg = "# Materials" + CrLf;
    for (int i = 0; i < 8; ++i)
        msg += Message(100 + i, MaterialNames[size_t(i)]);
    msg += CrLf + "# Damage types" + CrLf;
    const std::array<const char*, 7> damage = {"normal_dam", "laser", "fire", "plasma", "electrical", "emp", "explosion"};
    for (int i = 0; i < 7; ++i)
        msg += Message(250 + i, damage[size_t(i)]);
    msg += CrLf + "# Calibers" + CrLf;
    for (int i = 0; i < 19; ++i)
        msg += Message(300 + i, CaliberNames[size_t(i)]);
    msg += CrLf + "# Body types" + CrLf;
    for (int i = 0; i < 3; ++i)
        msg += Message(400 + i, std::array{"Biped", "Quadruped", "Robotic"}[size_t(i)]);
    msg += CrLf + "# Kill types" + CrLf;
    const std::array<const char*, 19> kills = {"Men",     "Women",     "Children", "Super Mutants", "Ghouls",
                                               "Brahmin", "Radscorpions", "Rats",  "Floaters",      "Centaurs",
                                               "Robots",  "Dogs",      "Manti",    "Deathclaws",    "Plants",
                                               "Geckos",  "Aliens",    "Giant Ants", "Big Bad Boss"};
    for (int i = 0; i < 19; ++i)
        msg += Message(1450 + i, kills[size_t(i)]);
    return msg;
}

// Message 101 belongs to perk 0, so the number in the text is the zero-based one, 0 to 118.
QByteArray PerkMsg() {
    QByteArray msg;
    for (int n = 101; n <= 219; ++n)
        msg += Message(n, "Sample perk " + QByteArray::number(n - 101));
    return msg;
}

QByteArray ProMiscMsg() {
    QByteArray msg = "# Projectiles" + CrLf;
    // The misc objects' names too (the projectiles), each followed by its description.
    const QList<QByteArray> descriptions = MiscObjectDescriptions();
    // The misc prototypes in SampleGameKinds.cpp store 100 x line as their message number, so k
    // must run in step with their lines for names and descriptions to fit.
    for (int k = 1; k <= 50; ++k) {
        msg += Message(100 * k, "Projectile " + QByteArray::number(k));
        if (k <= descriptions.size())
            msg += Message(100 * k + 1, descriptions[k - 1]);
    }
    return msg;
}

// Prototypes refer to these lines by index from 0. Items use n % 12, so fewer than twelve lines
// would leave some of them pointing past the end.
QByteArray ScriptsLst() {
    QByteArray lst;
    for (int i = 0; i < 12; ++i)
        lst += "sample" + QByteArray::number(i).rightJustified(2, '0') + ".int ; Script " + QByteArray::number(i) +
               " of the sample game" + CrLf;
    return lst;
}

QByteArray Picture(int number, int width, int height) { return SamplePicture(number, width, height); }

// Fields not set here stay zero from the builder. `pictureRows` bounds the one row that serves
// both the ground and the inventory picture: with 24 rows, item 25 uses row 1 of each list.
QByteArray ProtoOf(int n, int pictureRows) {
    const ItemType type = Kinds[size_t((n - 1) % 7)].type;
    const int row = n % pictureRows;
    ProtoBuilder proto(type);
    // Every third item has no script (-1). The others combine script type 3 in the high byte with
    // a line of scripts.lst: item 25 gets 0x03000001.
    proto.Item(n)
        .Set(Common::GroundFid, row)
        .Set(Common::ObjectFlagsHigh, NewItem::ObjectFlagsHigh)
        .Set(Common::ObjectFlagsLow, NewItem::ObjectFlagsLow)
        .Set(Common::ItemFlagsByte26, NewItem::ItemFlagsByte26[size_t(type)])
        .Set(Common::ScriptId, n % 3 == 0 ? -1 : (3ll << 24) | (n % 12))
        .Set(Common::MaterialCode, n % 8)
        .Set(Common::Unused40Low, NewItem::Unused40Low)
        .Set(Common::Weight, 1 + n % 20)
        .Set(Common::Cost, 25 * n)
        .Set(Common::InventoryKind, InventoryPictureKind)
        .Set(Common::InventoryRow, row)
        .Set(Common::Unused56, NewItem::Unused56);
    switch (type) {
    case ItemType::Armor:
        proto.Set(Armor::ArmorClass, 5 + n % 20).Set(Armor::Perk, -1);
        // Two runs of four-byte values, one value per damage type, follow ArmorClass. Type 2 is
        // written at +12 with 20 and at +40 with 2.
        for (int d = 0; d < DamageTypeCount; ++d) {
            proto.Set(Armor::ArmorClass.offset + 4 + 4 * d, 4, 10 + 5 * d);
            proto.Set(Armor::ArmorClass.offset + 32 + 4 * d, 4, d);
        }
        // Art type 1 in the high byte, a row of critters.lst below it. Armor numbers are 1, 8, 15
        // and so on, so 1 + n % 14 comes to 2 or 9.
        proto.Set(Armor::MaleFid, (1ll << 24) | (1 + n % 14)).Set(Armor::FemaleFid, (1ll << 24) | (1 + n % 14));
        break;
    case ItemType::Container:
        proto.Set(Container::MaxSize, 50 + n);
        break;
    case ItemType::Drug:
        proto.Set(Drug::Stat1, -1).Set(Drug::Stat2, 0).Set(Drug::Stat3, -1).Set(Drug::ImmediateAmount2, 2);
        proto.Set(Drug::MidTimeBegin, 60).Set(Drug::LongTimeBegin, 240).Set(Drug::AddictionRate, 10);
        proto.Set(Drug::WithdrawalEffect, -1).Set(Drug::AddictionBegin, 2880);
        break;
    case ItemType::Weapon:
        // Minimum damage runs from 2 to 6 and maximum from 8 to 16, so the two can't cross. Weapon
        // numbers are 4, 11, 18 and so on, which makes n % 7 always 4, the "electrical" type. The
        // default ammunition of weapon 4 is entry 4 of the list, number 32.
        proto.Set(Common::ItemFlags, 0xA000 | 0x60 | 0x02)
            .Set(Weapon::HoldFrame, 1 + n % 10)
            .Set(Weapon::MinDamage, 2 + n % 5)
            .Set(Weapon::MaxDamage, 8 + n % 9)
            .Set(Weapon::DamageType, n % 7)
            .Set(Weapon::Range1, 1 + n % 30)
            .Set(Weapon::Range2, 1)
            .Set(Weapon::ProjectilePid, -1)
            .Set(Weapon::MinStrength, 3 + n % 5)
            .Set(Weapon::ApCost1, 3)
            .Set(Weapon::ApCost2, 4)
            .Set(Weapon::Perk, -1)
            .Set(Weapon::BurstRounds, 0)
            .Set(Weapon::Caliber, n % 19)
            .Set(Weapon::DefaultAmmoPid, DefaultAmmoNumbers[size_t(n % 25)])
            .Set(Weapon::Magazine, 6 + n % 24)
            .Set(Weapon::SoundChar, 'A' + n % 26);
        break;
    case ItemType::Ammo:
        proto.Set(Ammo::Caliber, n % 19).Set(Ammo::AmmoInMagazine, 20).Set(Ammo::AcModifier, -5);
        proto.Set(Ammo::DrModifier, 10).Set(Ammo::DamageModA, 1).Set(Ammo::DamageModB, 1);
        break;
    case ItemType::Misc:
        proto.Set(Misc::Unused57, -1);
        break;
    case ItemType::Key:
        proto.Set(Key::Unused57, -1);
        break;
    }
    return proto.Bytes();
}

struct GameFile {
    QByteArray entry; // inner path, as the archives name it
    QByteArray content;
};

} // namespace

QString WriteSampleGame(const QString& folder, const SampleGameOptions& options) {
    QDir().mkpath(folder);
    WriteWholeFile(folder + QStringLiteral("/fallout2.exe"), {});

    constexpr int InventoryRows = 24;
    // ProtoOf is given InventoryRows alone but uses its row for ground pictures too, so this must
    // not be smaller, or ground rows would lie past the end of items.lst in art\items.
    constexpr int GroundRows = 24;
    QList<GameFile> master;
    master.append({"text\\english\\game\\pro_item.msg", ProItemMsg(options.items)});
    master.append({"text\\english\\game\\proto.msg", ProtoMsg()});
    master.append({"text\\english\\game\\perk.msg", PerkMsg()});
    master.append({"text\\english\\game\\pro_misc.msg", ProMiscMsg()});
    master.append({"scripts\\scripts.lst", ScriptsLst()});

    QByteArray inven;
    QByteArray ground;
    // The list line and the picture are made in the same pass, so line and row agree. Sizes vary
    // with the row: row 13 is 52 x 45.
    for (int row = 0; row < InventoryRows; ++row) {
        const QByteArray name = "sample" + QByteArray::number(row).rightJustified(2, '0') + ".frm";
        inven += name + CrLf;
        master.append({"art\\inven\\" + name, Picture(row, 40 + 4 * (row % 10), 30 + 3 * (row % 8))});
    }
    for (int row = 0; row < GroundRows; ++row) {
        const QByteArray name = "ground" + QByteArray::number(row).rightJustified(2, '0') + ".frm";
        ground += name + CrLf;
        // The added 100 shifts the ink that SamplePicture derives from the number: inventory row 0
        // gets 16 and ground row 0 gets 116, so an item's two pictures differ in color.
        master.append({"art\\items\\" + name, Picture(row + 100, 24 + 2 * (row % 8), 18 + 2 * (row % 6))});
    }
    master.append({"art\\inven\\inven.lst", inven});
    master.append({"art\\items\\items.lst", ground});

    QByteArray itemsLst;
    for (int n = 1; n <= options.items; ++n) {
        const QByteArray name = ProtoFileName(n).toLatin1();
        itemsLst += name + CrLf;
        master.append({"proto\\items\\" + name, ProtoOf(n, InventoryRows)});
    }
    master.append({"proto\\items\\items.lst", itemsLst});
    for (const SampleGameFile& file : OtherKindFiles())
        master.append({file.entry, file.content});

    // Every worn picture the armor page can ask for.
    QList<GameFile> critter;
    QByteArray crittersLst;
    QSet<QByteArray> seen;
    // Each row adds its line to critters.lst, even when its base name came before, because FIDs
    // count these lines. The picture is added just once per base name, which keeps the archive
    // entries unique.
    for (int row = 0; row < WornPictureCount; ++row) {
        crittersLst += QByteArray(WornPictureRows[size_t(row)]) + CrLf;
        const QByteArray base = WornPictureBaseName(row);
        if (seen.contains(base))
            continue;
        seen.insert(base);
        critter.append({"art\\critters\\" + base + "aa.frm", Picture(row + 300, 30, 60)});
    }
    critter.append({"art\\critters\\critters.lst", crittersLst});

    DatBuilder masterDat;
    for (const GameFile& file : master)
        masterDat.Add(file.entry, file.content);
    masterDat.WriteTo(folder + QStringLiteral("/master.dat"));
    DatBuilder critterDat;
    for (const GameFile& file : critter)
        critterDat.Add(file.entry, file.content);
    critterDat.WriteTo(folder + QStringLiteral("/critter.dat"));

    // Both lists go under one data folder, whichever archive holds the entry. Backslashes become
    // slashes, since on Linux a backslash is an ordinary character in a file name. The entry
    // data\ai.txt ends up as data/data/ai.txt.
    if (options.looseFiles) {
        for (const QList<GameFile>* files : {&master, &critter})
            for (const GameFile& file : *files) {
                QString relative = QString::fromLatin1(file.entry);
                relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
                WriteWholeFile(folder + QStringLiteral("/data/") + relative, file.content);
            }
    }
    return folder;
}

// Each item count has its own subfolder, and the folder's existence alone decides whether it is
// generated. Callers get the shared folder itself, so a change made in it would show up in later
// calls with the same count.
QString LooseSampleGameTemplate(int items) {
    static TempFolder templates;
    const QString folder = templates.File(QString::number(items));
    if (!QDir(folder).exists())
        WriteSampleGame(folder, {.items = items, .looseFiles = true});
    return folder;
}
