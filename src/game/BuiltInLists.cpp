/*
 * Holds the fixed texts behind the item view's lists and composes them into string lists, one for
 * each widget. The tables are plain UTF-8 C strings; a small template turns a table into a
 * QStringList in the same order, and the composing functions put special rows such as "None"
 * before or after it. The last function gathers these results, along with tables from other
 * headers, and pairs each with the name of its widget. Nothing is kept between calls, so there is
 * no order of calls to respect. Because a row is known by its position, inserting, dropping or
 * reordering an entry changes what the rows after it stand for.
 */
#include "game/BuiltInLists.h"

#include "formats/ProtoLayout.h"
#include "game/WornPictures.h"
#include "items/FlagFields.h"
#include "items/KindLists.h"
#include "platform/Messages.h"

namespace BuiltInLists {

// The index is the stat code, counted from 0: Strength is 0, Maximum Hit Points 7, Current
// Radiation Level 37. There is no "None" here, because Stat2And3Rows puts it in front. The array
// length comes from StatCount: one name too many does not compile, but one too few does, and
// leaves a null pointer at the end that would turn into an empty row. These tables are visible to
// other source files only because the header declares them extern; a const at namespace scope is
// otherwise private to its file.
const std::array<const char*, StatCount> StatNames = {"Strength",
                                                      "Perception",
                                                      "Endurance",
                                                      "Charisma",
                                                      "Intelligence",
                                                      "Agility",
                                                      "Luck",
                                                      "Maximum Hit Points",
                                                      "Maximum Action Points",
                                                      "Armor Class",
                                                      "Unarmed Damage",
                                                      "Melee Damage",
                                                      "Carry Weight",
                                                      "Sequence",
                                                      "Healing Rate",
                                                      "Critical Chance",
                                                      "Better Criticals",
                                                      "Damage Threshold",
                                                      "Damage Threshold Laser",
                                                      "Damage Threshold Fire",
                                                      "Damage Threshold Plasma",
                                                      "Damage Threshold Electrical",
                                                      "Damage Threshold EMP",
                                                      "Damage Threshold Explosion",
                                                      "Damage Resistance",
                                                      "Damage Resistance Laser",
                                                      "Damage Resistance Fire",
                                                      "Damage Resistance Plasma",
                                                      "Damage Resistance Electrical",
                                                      "Damage Resistance EMP",
                                                      "Damage Resistance Explosion",
                                                      "Radiation Resistance",
                                                      "Poison Resistance",
                                                      "Age",
                                                      "Gender",
                                                      "Current Hit Points",
                                                      "Current Poison Level",
                                                      "Current Radiation Level"};

// Unlike the stats, this table carries its own "None", so it goes into a list without further
// composing. The perks take 0 (Awareness) to 118 (Jinxed), and "None" follows at 119; a perk added
// before it would move "None" and need a larger PerkRowCount. Row 36, the one marked UNIMPED, has
// to keep its place, or Pickpocket would no longer be 37. A text is no key across tables: "Better
// Criticals" is perk 21 here but stat 16 in StatNames.
const std::array<const char*, PerkRowCount> PerkRows = {"Awareness",
                                                        "Bonus HtH Attacks",
                                                        "Bonus HtH Damage",
                                                        "Bonus Move",
                                                        "Bonus Ranged Damage",
                                                        "Bonus Rate of Fire",
                                                        "Earlier Sequence",
                                                        "Faster Healing",
                                                        "More Criticals",
                                                        "Night Vision",
                                                        "Presence",
                                                        "Rad Resistance",
                                                        "Toughness",
                                                        "Strong Back",
                                                        "Sharpshooter",
                                                        "Silent Running",
                                                        "Survivalist",
                                                        "Master Trader",
                                                        "Educated",
                                                        "Healer",
                                                        "Fortune Finder",
                                                        "Better Criticals",
                                                        "Empathy",
                                                        "Slayer",
                                                        "Sniper",
                                                        "Silent Death",
                                                        "Action Boy",
                                                        "Mental Block",
                                                        "Lifegiver",
                                                        "Dodger",
                                                        "Snakeater",
                                                        "Mr. Fixit",
                                                        "Medic",
                                                        "Master Thief",
                                                        "Speaker",
                                                        "Heave Ho!",
                                                        "ERROR -- UNIMPED  # was -- Friendly Foe",
                                                        "Pickpocket",
                                                        "Ghost",
                                                        "Cult of Personality",
                                                        "Scrounger",
                                                        "Explorer",
                                                        "Flower Child",
                                                        "Pathfinder",
                                                        "Animal Friend",
                                                        "Scout",
                                                        "Mysterious Stranger",
                                                        "Ranger",
                                                        "Quick Pockets",
                                                        "Smooth Talker",
                                                        "Swift Learner",
                                                        "Tag!",
                                                        "Mutate!",
                                                        "Nuka-Cola Addiction",
                                                        "Buffout Addiction",
                                                        "Mentats Addiction",
                                                        "Psycho Addiction",
                                                        "Radaway Addiction",
                                                        "Weapon Long Range",
                                                        "Weapon Accurate",
                                                        "Weapon Penetrate",
                                                        "Weapon Knockback",
                                                        "Powered Armor",
                                                        "Combat Armor",
                                                        "Weapon Scope Range",
                                                        "Weapon Fast Reload",
                                                        "Weapon Night Sight",
                                                        "Weapon Flameboy",
                                                        "Armor Advanced I",
                                                        "Armor Advanced II",
                                                        "Jet Addiction",
                                                        "Tragic Addiction",
                                                        "Armor Charisma",
                                                        "Gecko Skinning",
                                                        "Dermal Impact Armor",
                                                        "Dermal Impact Asslt. Enhance.",
                                                        "Phoenix Armor Implants",
                                                        "Phoenix Assault Enhancement",
                                                        "Vault City Inoculations",
                                                        "Adrenaline Rush",
                                                        "Cautious Nature",
                                                        "Comprehension",
                                                        "Demolition Expert",
                                                        "Gambler",
                                                        "Gain Strength",
                                                        "Gain Perception",
                                                        "Gain Endurance",
                                                        "Gain Charisma",
                                                        "Gain Intelligence",
                                                        "Gain Agility",
                                                        "Gain Luck",
                                                        "Harmless",
                                                        "Here and Now",
                                                        "HtH Evade",
                                                        "Kama Sutra Master",
                                                        "Karma Beacon",
                                                        "Light Step",
                                                        "Living Anatomy",
                                                        "Magnetic Personality",
                                                        "Negotiator",
                                                        "Pack Rat",
                                                        "Pyromaniac",
                                                        "Quick Recovery",
                                                        "Salesman",
                                                        "Stonewall",
                                                        "Thief",
                                                        "Weapon Handling",
                                                        "Vault City Training",
                                                        "Alcohol Raised hit points",
                                                        "Alcohol Raised hit points II",
                                                        "Alcohol Lowered hit points",
                                                        "Alcohol Lowered hit points II",
                                                        "Autodoc Raised hit points",
                                                        "Autodoc Raised hit points II",
                                                        "Autodoc Lowered hit points",
                                                        "Autodoc Lowered hit points II",
                                                        "Expert Excrement Expeditor",
                                                        "Weapon Enhanced Knockout",
                                                        "Jinxed",
                                                        Msg::NoneRow};

// "None" comes first here, not last as in PerkRows, so the projectiles count from 1: Rocket is 1
// and Dual Plasma Ball 50. The texts cannot serve as keys, since "Explosion" stands at both row 3
// and row 11, and a search by text would find only the first. The numbers inside the labels are no
// guide to the row either: Exit Grid 1 to 8 are rows 16 to 23, while Exit Grid 9 to 24 are rows 31
// to 46.
const std::array<const char*, FiringFrameRowCount> FiringFrameRows = {
    Msg::NoneRow,       "Rocket",       "Plasma Ball",    "Explosion",        "Blood",
    "No-Trans hex",     "knife",        "spear",          "EMP Explosion",    "Laser Blast",
    "Plasma Blast",     "Explosion",    "Scroll Blocker", "Electricity Bolt", "Explosion 1",
    "Explosion 2",      "Exit Grid 1",  "Exit Grid 2",    "Exit Grid 3",      "Exit Grid 4",
    "Exit Grid 5",      "Exit Grid 6",  "Exit Grid 7",    "Exit Grid 8",      "Flare",
    "Grenade",          "Rock",         "Explosion 3",    "Explosion 4",      "Explosion 5",
    "Molotov Cocktail", "Exit Grid 9",  "Exit Grid 10",   "Exit Grid 11",     "Exit Grid 12",
    "Exit Grid 13",     "Exit Grid 14", "Exit Grid 15",   "Exit Grid 16",     "Exit Grid 17",
    "Exit Grid 18",     "Exit Grid 19", "Exit Grid 20",   "Exit Grid 21",     "Exit Grid 22",
    "Exit Grid 23",     "Exit Grid 24", "Robot Rocket",   "Ka-Pow!",          "Plant Spike",
    "Dual Plasma Ball"};

// The weapons' sound codes; the Polish notes name the weapons that use each one (translated
// where shown: translations/quillon_en.ts).
const std::array<const char*, SoundRowCount> SoundRows = {
    QT_TRANSLATE_NOOP("Quillon", " 0   none  broń robota do walki wręcz"),
    QT_TRANSLATE_NOOP("Quillon", "33   !"),
    QT_TRANSLATE_NOOP("Quillon", "34   don't use !"),
    QT_TRANSLATE_NOOP("Quillon", "35   #   pistolet pulsacyjny"),
    QT_TRANSLATE_NOOP("Quillon", "36   $   nóż bossa końcowego"),
    QT_TRANSLATE_NOOP("Quillon", "37   don't use !"),
    QT_TRANSLATE_NOOP("Quillon", "38   don't use !"),
    QT_TRANSLATE_NOOP("Quillon", "39   don't use !"),
    QT_TRANSLATE_NOOP("Quillon", "40   don't use !"),
    QT_TRANSLATE_NOOP("Quillon", "41   don't use !"),
    QT_TRANSLATE_NOOP("Quillon", "42   don't use !"),
    QT_TRANSLATE_NOOP("Quillon", "43   don't use !"),
    QT_TRANSLATE_NOOP("Quillon", "44   don't use !"),
    QT_TRANSLATE_NOOP("Quillon", "45   don't use !"),
    QT_TRANSLATE_NOOP("Quillon", "46   don't use !"),
    QT_TRANSLATE_NOOP("Quillon", "47   don't use !"),
    QT_TRANSLATE_NOOP("Quillon", "48   0   Rozpruwacz, szpon"),
    QT_TRANSLATE_NOOP("Quillon", "49   1   kastet, kolczasty kastet, rękawica, rękawica wspomagana, rękawica bokserska"),
    QT_TRANSLATE_NOOP("Quillon", "50   2   kamień, kolec rośliny, ruda uranu, samorodek"),
    QT_TRANSLATE_NOOP("Quillon", "51   3   \"Mały Jesus\", nóż, nóż bojowy, shiv, wakizashi, sprężynowiec"),
    QT_TRANSLATE_NOOP("Quillon", "52   4   flara, nóż do rzucania"),
    QT_TRANSLATE_NOOP("Quillon", "53   5   klucz, łom"),
    QT_TRANSLATE_NOOP("Quillon", "54   6   kij baseballowy, pałka"),
    QT_TRANSLATE_NOOP("Quillon", "55   7   młot, młot wspomagany"),
    QT_TRANSLATE_NOOP("Quillon", "56   8   włócznia, zaostrzona włócznia, zaostrzony pal"),
    QT_TRANSLATE_NOOP("Quillon", "57   9   pastuch elektryczny"),
    QT_TRANSLATE_NOOP("Quillon", "58   don't use !"),
    QT_TRANSLATE_NOOP("Quillon", "59   don't use !"),
    QT_TRANSLATE_NOOP("Quillon", "60   don't use !"),
    QT_TRANSLATE_NOOP("Quillon", "61   don't use !"),
    QT_TRANSLATE_NOOP("Quillon", "62   don't use !"),
    QT_TRANSLATE_NOOP("Quillon", "63   don't use !"),
    QT_TRANSLATE_NOOP("Quillon", "64   @   karabin plazmowy bossa końcowego"),
    QT_TRANSLATE_NOOP("Quillon", "65   A   pistolet 10 mm"),
    QT_TRANSLATE_NOOP("Quillon", "66   B   Desert Eagle, Mauser 9mm"),
    QT_TRANSLATE_NOOP("Quillon", "67   C   fazer, pistolet laserowy, scorcher"),
    QT_TRANSLATE_NOOP("Quillon", "68   D   pistolet maszynowy 10 mm, pistolet maszynowy M3A1"),
    QT_TRANSLATE_NOOP("Quillon", "69   E   pistolet 14 mm, pistolet .223, rewolwer .44"),
    QT_TRANSLATE_NOOP("Quillon", "70   F   pistolet plazmowy"),
    QT_TRANSLATE_NOOP("Quillon", "71   G   karabin myśliwski .223, sniper rifle, muszkiet"),
    QT_TRANSLATE_NOOP("Quillon", "72   H   FN FAL, HK G11, HK P90c, assault rifle, Thompson, XL70E3"),
    QT_TRANSLATE_NOOP("Quillon", "73   I   miotacz ognia, ognisty oddech"),
    QT_TRANSLATE_NOOP("Quillon", "74   J   karabin laserowy"),
    QT_TRANSLATE_NOOP("Quillon", "75   K   karabin plazmowy, działko plazmowe"),
    QT_TRANSLATE_NOOP("Quillon", "76   L   Bozar, minigany, lekka broń wpsarcia, podwójne działka obrotowe"),
    QT_TRANSLATE_NOOP("Quillon", "77   M   laser Gatlinga"),
    QT_TRANSLATE_NOOP("Quillon", "78   N   bazooka, wyrzutnie dla robotów"),
    QT_TRANSLATE_NOOP("Quillon", "79   O   granat odłamkowy, koktajl Mołotowa"),
    QT_TRANSLATE_NOOP("Quillon", "80   P   granat plazmowy, GRAAL"),
    QT_TRANSLATE_NOOP("Quillon", "81   Q   granat EMP"),
    QT_TRANSLATE_NOOP("Quillon", "82   R   H&K CAWS, M60, obrzyn,Panzor, strzelba, strzelba bojowa"),
    QT_TRANSLATE_NOOP("Quillon", "83   S   blaster Obcych"),
    QT_TRANSLATE_NOOP("Quillon", "84   T"),
    QT_TRANSLATE_NOOP("Quillon", "85   U   wiatrówka"),
    QT_TRANSLATE_NOOP("Quillon", "86   V   samopał"),
    QT_TRANSLATE_NOOP("Quillon", "87   W   karabin Gaussa"),
    QT_TRANSLATE_NOOP("Quillon", "88   X   karabin pulsacyjny"),
    QT_TRANSLATE_NOOP("Quillon", "89   Y   pistolet Gaussa"),
    QT_TRANSLATE_NOOP("Quillon", "90   Z   pistolet wstrzykujący"),
    QT_TRANSLATE_NOOP("Quillon", "91   don't use !"),
    QT_TRANSLATE_NOOP("Quillon", "92   don't use !"),
    QT_TRANSLATE_NOOP("Quillon", "93   don't use !"),
    QT_TRANSLATE_NOOP("Quillon", "94   don't use !"),
    QT_TRANSLATE_NOOP("Quillon", "95   _")};

// The names shown until the ammo table is first built, row for row with AmmoTable::DefaultAmmoIds.
const std::array<const char*, DefaultAmmoCount> DefaultAmmoNames = {
    "HE rocket",      "10mm JHP", "10mm AP",      ".44 JHP",           "flame tank",  "14mm AP",        ".223 FMJ",
    "5mm JHP",        "5mm AP",   "AP rocket",    "small energy cell", "fusion cell", "12 ga.",         ".44 FMJ",
    "9mm Parabellum", "BB",       "robot rocket", "0.45 APC",          "2mm EC",      "4.7mm casseles", "9mm",
    "HN JHP",         "HN AP",    "7.62 FMJ",     "flame tank Mk II"};

namespace {

// Converts a table to a list with entry i at row i, neither skipping nor merging anything, so
// duplicate texts and filler rows such as "don't use !" keep the later rows in place. In SoundRows
// that is what holds row 33 at "65   A", since 33 + 32 = 65. The length N is deduced from the
// array, so one template serves tables of different sizes and no count has to be passed. The texts
// come out as they are written in the tables: QT_TRANSLATE_NOOP only marks a string for
// translation, and nothing is translated here.
template <size_t N> QStringList Rows(const std::array<const char*, N>& texts) {
    QStringList rows;
    // The final size is known beforehand, so the list allocates once instead of growing. The cast
    // is there because std::array counts in the unsigned size_t while Qt containers take the
    // signed qsizetype.
    rows.reserve(qsizetype(N));
    // The decoding must be UTF-8 because the sound notes hold Polish letters such as those in
    // "nóż"; reading them as Latin-1 would turn each such letter into two wrong characters. Plain
    // ASCII tables come out the same either way.
    for (const char* text : texts)
        rows << QString::fromUtf8(text);
    // The list now has exactly N rows, for example 120 for PerkRows with "None" at index 119.
    return rows;
}

// An extra choice for the first stat list alone. It is kept out of StatNames because it is not a
// stat: an entry there would shift the stat codes and would also appear in the second and third
// lists.
constexpr const char MinimumOfStat2[] = "Minimum value of Stat2";

} // namespace

// The first stat list is the list of the other two with one more row on top, so a change to
// Stat2And3Rows reaches all three. The same stat therefore sits one row lower here than there, and
// code that converts between row and stat code must know which list it is dealing with.
QStringList Stat1Rows() {
    // The special row has to be the left operand to become row 0. "None" then moves to row 1 and
    // stat code c to row c + 2: Strength (0) is row 2 and Current Radiation Level (37) is row 39,
    // which makes 40 rows.
    return QStringList{QString::fromUtf8(MinimumOfStat2)} + Stat2And3Rows();
}

// Serves both the second and the third stat list, whose rows are identical. "None" needs a row of
// its own because code 0 is already taken by Strength.
QStringList Stat2And3Rows() {
    // With "None" at row 0, stat code c lands at row c + 1: Strength (0) is row 1, Maximum Hit
    // Points (7) is row 8 and Current Radiation Level (37) is row 38, 39 rows in all.
    return QStringList{Msg::Source(Msg::NoneRow)} + Rows(StatNames);
}

// Gives the same shape as the ammo table in its standard state: the 25 standard rows, then "None".
// Row r here and entry r of AmmoTable::DefaultAmmoIds must describe the same ammunition, so the
// two arrays can only be changed together. Row 0, "HE rocket", goes with item 14, and row 12, "12
// ga.", with item 95.
QStringList DefaultAmmoList() {
    QStringList rows;
    // The names fill rows 0 to 24 in table order. They are not in alphabetical order and must stay
    // so, because the item numbers are matched to them by position alone.
    for (const char* name : DefaultAmmoNames)
        rows << QString::fromUtf8(name);
    // "None" has to be added after the loop so that it closes the list, at row 25. This is the
    // opposite of the stat lists, where it comes first; putting it on top here would push each
    // name one row away from its item number.
    rows << Msg::Source(Msg::NoneRow);
    // The result has 26 rows, one more than DefaultAmmoCount, so that constant is the index of
    // "None" and not the length of the list.
    return rows;
}

// Builds the whole set anew on each call and returns it by value, so a caller may change its copy
// without affecting later calls. An entry is tied to its widget only by the name string: renaming
// a widget in the form without changing the string here breaks the link, and the compiler cannot
// notice it.
QList<BuiltInList> Lists() {
    // Tables needed by more than one widget are converted once and reused. This one goes to three
    // lists: the armor perk, the WD effect and the general perk. QStringList shares its data until
    // someone modifies it, so the copies in the result cost little and still behave as separate
    // lists.
    const QStringList perks = Rows(PerkRows);
    // Used for both the ammo type and the caliber type list, which keeps their rows identical, so
    // a given row means the same caliber in each.
    const QStringList calibers = Rows(ProtoLayout::CaliberNames);
    // Both worn-picture lists take these rows, and they are the only entries below that set `own`
    // to false, because their rows name files and must not be translated.
    const QStringList wornPictures = Rows(WornPictureRows);
    // The two attack modes of a weapon choose from the same rows, so a given row means the same
    // mode in both lists.
    const QStringList attackModes = Rows(ProtoLayout::AttackModeNames);
    // An entry that leaves out the third value gets `own` = true from the struct's default, so a
    // new list whose rows are file names must say false explicitly. The scripts, heads and maps
    // lists start with a single placeholder row, which gives them a row 0 before anything else is
    // added. A list with a stat, ammo or "None" offset must come from its composing function and
    // not from the bare table, or its rows would be off by one or lack the special row.
    return {
        {"ComboBox_Material_Type", Rows(ProtoLayout::MaterialNames)},
        {"ComboBox_Scripts", {Msg::Source(Msg::ScriptNotAssigned)}},
        {"ComboBox_Armor_Perk", perks},
        {"ComboBox1", wornPictures, false},
        {"ComboBox2", wornPictures, false},
        {"ComboBox_Stat1", Stat1Rows()},
        {"ComboBox_Stat2", Stat2And3Rows()},
        {"ComboBox_Stat3", Stat2And3Rows()},
        {"ComboBox_WD_effect", perks},
        {"ComboBoxATmode1", attackModes},
        {"ComboBoxATmode2", attackModes},
        {"ComboBoxDmgType", Rows(ProtoLayout::DamageTypeNames)},
        {"ComboBoxFiringFrame", Rows(FiringFrameRows)},
        {"ComboBoxHoldFrame", Rows(ProtoLayout::HoldFrameNames)},
        {"ComboBox_Perk", perks},
        {"ComboBox_FireSoundID", Rows(SoundRows)},
        {"ComboBoxAmmoType", calibers},
        {"ComboBoxDefaultAmmo", DefaultAmmoList()},
        {"ComboBoxCaliberType", calibers},
        {FlagFields::TransparencyList, FlagFields::TransparencyRows()},
        {FlagFields::LightTypeList, FlagFields::LightTypeRows()},
        {KindLists::Heads, {Msg::Source(Msg::NoneRow)}},
        {KindLists::Maps, {Msg::Source(Msg::NoneRow)}},
        {KindLists::Elevators, KindLists::ElevatorRows()},
    };
}

} // namespace BuiltInLists
