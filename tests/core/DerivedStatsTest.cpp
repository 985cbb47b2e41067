// The stats the game derives from a critter's SPECIAL, by the engine's rules
// (critterUpdateDerivedStats in its stat.cc), worked out by hand for each case.
#include "formats/DatDirectory.h"
#include "formats/ListFile.h"
#include "game/GameFolder.h"
#include "game/GameItems.h"
#include "game/unpack.h"
#include "items/DerivedStats.h"
#include "items/ItemFields.h"
#include "support/RecordingUiServices.h"

#include <QDir>
#include <QtEndian>

#include <array>

#include <gtest/gtest.h>

namespace {

constexpr int BaseStats = 0x30;
constexpr int BonusStats = 0xBC;
constexpr int Strength = 0;

// In the order DerivedStatsOf gives them, with each one's place among the 35 stats.
constexpr std::array<std::pair<const char*, int>, 11> Derived = {{{"MaxHitPoints", 7},
                                                                  {"ActionPoints", 8},
                                                                  {"ArmorClass", 9},
                                                                  {"MeleeDamage", 11},
                                                                  {"CarryWeight", 12},
                                                                  {"Sequence", 13},
                                                                  {"HealingRate", 14},
                                                                  {"CriticalChance", 15},
                                                                  {"BetterCriticals", 16},
                                                                  {"RadiationResistance", 31},
                                                                  {"PoisonResistance", 32}}};
using Values = std::array<qint64, 11>;

void Put(QByteArray& bytes, int offset, qint32 value) {
    qToBigEndian(value, bytes.data() + offset);
}

// A critter with the base and bonus SPECIAL given, every other stat 0.
QByteArray Critter(const std::array<qint32, 7>& base, const std::array<qint32, 7>& bonus = {}, int size = 416) {
    QByteArray bytes(size, '\0');
    for (int s = 0; s < 7; ++s) {
        Put(bytes, BaseStats + 4 * s, base[size_t(s)]);
        Put(bytes, BonusStats + 4 * s, bonus[size_t(s)]);
    }
    return bytes;
}

Values DerivedValues(const QList<DerivedStat>& stats) {
    Values values{};
    for (size_t i = 0; i < values.size() && i < size_t(stats.size()); ++i)
        values[i] = stats[qsizetype(i)].derived;
    return values;
}

TEST(DerivedStatsTest, EachDerivedStatFollowsTheEnginesRuleWithItsClampsAndMinimums) {
    const struct {
        const char* why;
        std::array<qint32, 7> base; // S P E C I A L
        std::array<qint32, 7> bonus;
        // HP, AP, AC, melee, carry, sequence, healing, critical, better criticals, radiation, poison
        Values derived;
    } cases[] = {
        {"all fives", {5, 5, 5, 5, 5, 5, 5}, {}, {30, 7, 5, 1, 150, 10, 1, 5, 0, 10, 25}},
        {"Strength 8: carry weight 225", {8, 5, 5, 5, 5, 5, 5}, {}, {33, 7, 5, 3, 225, 10, 1, 5, 0, 10, 25}},
        {"all tens", {10, 10, 10, 10, 10, 10, 10}, {}, {45, 10, 10, 5, 275, 20, 3, 10, 0, 20, 50}},
        // Melee damage and healing rate never below 1.
        {"all ones", {1, 1, 1, 1, 1, 1, 1}, {}, {18, 5, 1, 1, 50, 2, 1, 1, 0, 2, 5}},
        {"Strength 6: melee 1", {6, 5, 5, 5, 5, 5, 5}, {}, {31, 7, 5, 1, 175, 10, 1, 5, 0, 10, 25}},
        // Whole-number halves and thirds, rounded down.
        {"odd agility, endurance 8", {5, 5, 8, 5, 5, 7, 5}, {}, {36, 8, 7, 1, 150, 10, 2, 5, 0, 16, 40}},
        {"endurance 6, agility 4", {5, 5, 6, 5, 5, 4, 5}, {}, {32, 7, 4, 1, 150, 10, 2, 5, 0, 12, 30}},
        {"endurance 9", {5, 5, 9, 5, 5, 5, 5}, {}, {38, 7, 5, 1, 150, 10, 3, 5, 0, 18, 45}},
        // Charisma and Intelligence derive nothing.
        {"charisma, intelligence", {5, 5, 5, 1, 10, 5, 5}, {}, {30, 7, 5, 1, 150, 10, 1, 5, 0, 10, 25}},
        // The bonus counts, the sum kept within 1 to 10; max hit points take the base alone.
        {"bonus added", {5, 5, 5, 5, 5, 5, 5}, {3, 2, 1, 0, 0, 2, 4}, {30, 8, 7, 3, 225, 14, 2, 9, 0, 12, 30}},
        {"bonus over 10", {8, 5, 9, 5, 5, 5, 5}, {4, 9, 3, 0, 0, 9, 9}, {41, 10, 10, 5, 275, 20, 3, 10, 0, 20, 50}},
        {"bonus below 1", {5, 3, 5, 5, 5, 2, 4}, {-9, -9, -9, 0, 0, -5, -10}, {30, 5, 1, 1, 50, 2, 1, 1, 0, 2, 5}},
        // A base outside 1 to 10: clamped for all but max hit points, which take it as it is.
        {"base out of range", {0, 11, -1, 5, 5, 12, 0}, {}, {13, 10, 10, 1, 50, 20, 1, 1, 0, 2, 5}},
        {"large base", {100000, 5, 100000, 5, 5, 5, 5}, {}, {300015, 7, 5, 5, 275, 10, 3, 5, 0, 20, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const QList<DerivedStat> stats = DerivedStatsOf(Critter(c.base, c.bonus));
        ASSERT_EQ(stats.size(), qsizetype(Derived.size()));
        EXPECT_EQ(DerivedValues(stats), c.derived);
    }
}

// Each stat names its base field and reads what that field holds; it differs where that is not
// the rules' value, and a bonus of the derived stat itself changes nothing of it.
TEST(DerivedStatsTest, EachStatIsItsBaseFieldWithTheValueStoredThere) {
    QByteArray bytes = Critter({5, 5, 5, 5, 5, 5, 5});
    const Values agreeing = {30, 7, 5, 1, 150, 10, 1, 5, 0, 10, 25};
    for (size_t i = 0; i < Derived.size(); ++i) {
        Put(bytes, BaseStats + 4 * Derived[i].second, qint32(agreeing[i]));
        Put(bytes, BonusStats + 4 * Derived[i].second, 7); // no part of the rules
    }
    for (const DerivedStat& stat : DerivedStatsOf(bytes))
        EXPECT_FALSE(stat.Differs()) << stat.base->name;

    Put(bytes, BaseStats + 4 * Strength, 8); // the modder's edit
    Put(bytes, BaseStats + 4 * 16, -3);      // better criticals
    const QList<DerivedStat> stats = DerivedStatsOf(bytes);
    ASSERT_EQ(stats.size(), qsizetype(Derived.size()));
    QStringList differing;
    for (size_t i = 0; i < Derived.size(); ++i) {
        const DerivedStat& stat = stats[qsizetype(i)];
        EXPECT_STREQ(stat.base->name, Derived[i].first);
        EXPECT_EQ(stat.base->field.offset, BaseStats + 4 * Derived[i].second) << Derived[i].first;
        if (stat.Differs())
            differing
                << QStringLiteral("%1 %2 -> %3").arg(QLatin1String(stat.base->name)).arg(stat.stored).arg(stat.derived);
    }
    EXPECT_EQ(differing,
              (QStringList{QStringLiteral("MaxHitPoints 30 -> 33"), QStringLiteral("MeleeDamage 1 -> 3"),
                           QStringLiteral("CarryWeight 150 -> 225"), QStringLiteral("BetterCriticals -3 -> 0")}));
}

TEST(DerivedStatsTest, TheOlderLayoutHasThemAndBytesEndingBeforeTheBonusStatsHaveNone) {
    const std::array<qint32, 7> special = {8, 5, 5, 5, 5, 5, 5};
    EXPECT_EQ(DerivedValues(DerivedStatsOf(Critter(special, {}, 412))),
              (Values{33, 7, 5, 3, 225, 10, 1, 5, 0, 10, 25}));
    EXPECT_EQ(DerivedStatsOf(Critter(special).left(0x148)).size(), qsizetype(Derived.size()));
    EXPECT_TRUE(DerivedStatsOf(Critter(special).left(0x147)).isEmpty());
    EXPECT_TRUE(DerivedStatsOf(QByteArray()).isEmpty());
}

// The real critters of the game: values read with a reader of our own and the rules worked out
// by hand. Nearly all of them hold what the rules give.
class RealDataDerivedStatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QDir(QStringLiteral(QUILLON_REALDATA_DIR)).exists())
            GTEST_SKIP() << "no real game data at " << QUILLON_REALDATA_DIR;
        ForgetDatDirectories();
        m_game.directory = QStringLiteral(QUILLON_REALDATA_DIR);
    }
    QByteArray Critter(const QString& name) {
        return ReadFromLowerLayers(m_game, QStringLiteral("proto\\critters\\"), name, WholeGameFile, m_ui);
    }

    GameFolder m_game;
    RecordingUiServices m_ui;
};

TEST_F(RealDataDerivedStatsTest, RealCrittersAgreeWithTheRulesOrDifferWhereTheirMakersSetOtherValues) {
    const struct {
        const char* file;
        Values stored;
        Values derived;
    } cases[] = {
        // Strength 10, Perception 8, Endurance 10, Agility 8, Luck 9: every value the rules'.
        {"00000329.pro", {45, 9, 8, 5, 275, 16, 3, 9, 0, 20, 50}, {45, 9, 8, 5, 275, 16, 3, 9, 0, 20, 50}},
        // Strength 10, Perception 8, Endurance 8, Agility 8, Luck 5: all but better criticals set by hand.
        {"00000542.pro", {400, 12, 10, 10, 200, 10, 1, 8, 0, 10, 25}, {41, 9, 8, 5, 275, 16, 2, 5, 0, 16, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray bytes = Critter(QLatin1String(c.file));
        ASSERT_EQ(bytes.size(), 416);
        const QList<DerivedStat> stats = DerivedStatsOf(bytes);
        ASSERT_EQ(stats.size(), qsizetype(Derived.size()));
        Values stored{};
        for (size_t i = 0; i < stored.size(); ++i)
            stored[i] = stats[qsizetype(i)].stored;
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(DerivedValues(stats), c.derived);
    }

    // Of the 549 critters, these alone hold a value the rules would change.
    const auto list = ReadGameFile(m_game, QStringLiteral("proto\\critters\\"), QStringLiteral("critters.lst"), m_ui);
    ASSERT_TRUE(list);
    QStringList differing;
    for (const QByteArray& line : ListLinesOf(*list, ListedNameLength)) {
        const QString name = QString::fromLatin1(line);
        for (const DerivedStat& stat : DerivedStatsOf(Critter(name)))
            if (stat.Differs()) {
                differing << name;
                break;
            }
    }
    EXPECT_EQ(differing.join(QLatin1Char(' ')),
              QStringLiteral("00000326.pro 00000327.pro 00000328.pro 00000472.pro 00000473.pro 00000474.pro "
                             "00000475.pro 00000503.pro 00000504.pro 00000513.pro 00000514.pro 00000515.pro "
                             "00000516.pro 00000517.pro 00000518.pro 00000519.pro 00000520.pro 00000521.pro "
                             "00000542.pro"));
}

} // namespace
