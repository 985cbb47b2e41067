// A critter's page beside each derived stat shows what the game's rules give from its SPECIAL,
// marks where the stored base differs, and stores the rules' values only when told, as one step.
#include "app/KindPageFixture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <QtEndian>


#include <gtest/gtest.h>

namespace {

constexpr int BaseStats = 0x30;
constexpr int BonusStats = 0xBC;
// Places among the 35 stats.
constexpr int Strength = 0, Endurance = 2, MaxHitPoints = 7, MeleeDamage = 11, CarryWeight = 12;

void Put(QByteArray& bytes, int offset, qint32 value) {
    qToBigEndian(value, bytes.data() + offset);
}
void PutBase(QByteArray& bytes, int stat, qint32 value) {
    Put(bytes, BaseStats + 4 * stat, value);
}

// Strength 6, every other SPECIAL 5, and every derived stat what the rules give for them; the
// bytes outside the stats hold a pattern a stray write would break.
QByteArray AgreeingCritter() {
    QByteArray bytes(416, '\0');
    for (int at = 0; at < bytes.size(); ++at)
        bytes[at] = char(at * 7 + 3);
    for (int stat = 0; stat < 35; ++stat) {
        PutBase(bytes, stat, 5);
        Put(bytes, BonusStats + 4 * stat, stat % 3); // small bonuses: every total stays in range
    }
    for (int stat = 0; stat < 7; ++stat)
        Put(bytes, BonusStats + 4 * stat, 0);
    PutBase(bytes, Strength, 6);
    const std::pair<int, qint32> derived[] = {
        {MaxHitPoints, 31}, {8, 7},  {9, 5}, {MeleeDamage, 1}, {CarryWeight, 175}, {13, 10}, {14, 1}, {15, 5}, {16, 0},
        {31, 10},           {32, 25}};
    for (const auto& [stat, value] : derived)
        PutBase(bytes, stat, value);
    PutBase(bytes, 33, 25); // age
    PutBase(bytes, 34, 0);  // gender
    Put(bytes, BonusStats + 4 * 34, 0);
    return bytes;
}

class DerivedStatsPageTest : public KindPageTest {
protected:
    void Show(const QByteArray& bytes, const QString& problem = {}) {
        GameItem critter;
        critter.kind = ProtoKind::Critters;
        critter.fileName = QStringLiteral("00000005.pro");
        critter.item.bytes = bytes;
        critter.problem = problem;
        critter.name = "Radscorpion";
        ShowPrototype(critter, ItemLists());
    }
    QColor TextColour(const char* label) { return Control<QLabel>(label)->palette().color(QPalette::WindowText); }
    QColor UsualColour() const { return m_panel.palette().color(QPalette::WindowText); }
};

TEST_F(DerivedStatsPageTest, AStrengthEditMarksWhatTheRulesChangeAndTheButtonStoresItAsOneStep) {
    const QByteArray original = AgreeingCritter();
    Show(original);
    auto* recompute = Control<QPushButton>("BitBtnRecomputeDerived");
    ASSERT_NE(recompute, nullptr);
    EXPECT_EQ(recompute->text(), QStringLiteral("Recompute derived stats"));
    EXPECT_FALSE(recompute->isEnabled()); // nothing differs
    EXPECT_EQ(Control<QLabel>("LabelDerivedCritterCarryWeight")->text(), QStringLiteral("175"));
    EXPECT_EQ(TextColour("LabelDerivedCritterCarryWeight"), UsualColour());
    EXPECT_TRUE(Control<QLabel>("LabelDerivedCritterCarryWeight")->toolTip().isEmpty());

    Type("EditCritterStrength", QStringLiteral("8"));
    QByteArray edited = original;
    PutBase(edited, Strength, 8);
    ASSERT_EQ(Bytes(), edited); // the derived stats stay as they are until told
    EXPECT_EQ(Control<QLineEdit>("EditCritterCarryWeight")->text(), QStringLiteral("175"));
    const struct {
        const char* label;
        const char* shown;
        const char* tip; // null: agrees, no mark
    } marks[] = {
        {"LabelDerivedCritterCarryWeight", "225",
         "The game's rules give 225 from the SPECIAL: a critter made from this prototype gets 225, not the 175 stored"},
        {"LabelDerivedCritterMeleeDamage", "3",
         "The game's rules give 3 from the SPECIAL: a critter made from this prototype gets 3, not the 1 stored"},
        {"LabelDerivedCritterMaxHitPoints", "33",
         "The game's rules give 33 from the SPECIAL: a critter made from this prototype gets 33, not the 31 stored"},
        {"LabelDerivedCritterActionPoints", "7", nullptr},
        {"LabelDerivedCritterPoisonResistance", "25", nullptr},
    };
    for (const auto& mark : marks) {
        SCOPED_TRACE(mark.label);
        EXPECT_EQ(Control<QLabel>(mark.label)->text(), QLatin1String(mark.shown));
        EXPECT_EQ(Control<QLabel>(mark.label)->toolTip(), QLatin1String(mark.tip ? mark.tip : ""));
        EXPECT_EQ(TextColour(mark.label) != UsualColour(), mark.tip != nullptr);
    }
    EXPECT_EQ(m_panel.findChild<QLabel*>(QStringLiteral("LabelDerivedCritterStrength")), nullptr); // not derived
    EXPECT_EQ(m_panel.findChild<QLabel*>(QStringLiteral("LabelDerivedCritterDTnormal")), nullptr);
    ASSERT_TRUE(recompute->isEnabled());

    recompute->click();
    QByteArray recomputed = edited;
    PutBase(recomputed, CarryWeight, 225);
    PutBase(recomputed, MeleeDamage, 3);
    PutBase(recomputed, MaxHitPoints, 33);
    EXPECT_EQ(Bytes(), recomputed); // those three bases, every other byte as it was
    EXPECT_EQ(Control<QLineEdit>("EditCritterCarryWeight")->text(), QStringLiteral("225"));
    EXPECT_EQ(TextColour("LabelDerivedCritterCarryWeight"), UsualColour());
    EXPECT_FALSE(recompute->isEnabled());
    EXPECT_EQ(m_history.Stack().count(), 2); // the Strength, then the recompute
    EXPECT_EQ(m_history.Stack().undoText(), QStringLiteral("Recompute of the derived stats of Radscorpion"));

    m_history.Undo();
    EXPECT_EQ(Bytes(), edited);
    EXPECT_EQ(Control<QLineEdit>("EditCritterCarryWeight")->text(), QStringLiteral("175"));
    EXPECT_TRUE(recompute->isEnabled());
    m_history.Undo();
    EXPECT_EQ(Bytes(), original);
    EXPECT_TRUE(m_sheet->EditedItems().isEmpty());
    EXPECT_TRUE(m_ui.messages.isEmpty()) << m_ui.messages.join(QLatin1Char('\n')).toStdString();
}

// A derived value the sheet refuses (its total with the bonus out of the game's range) refuses
// the whole command: the values stored before it are put back and no step is left.
TEST_F(DerivedStatsPageTest, ARefusedValueLeavesEveryBaseAsItWas) {
    QByteArray critter = AgreeingCritter();
    PutBase(critter, Strength, 1);                    // hit points 26, carry weight 50 by the rules
    Put(critter, BonusStats + 4 * CarryWeight, -150); // 175 - 150 = 25 now; 50 - 150 would be -100
    Show(critter);
    ASSERT_TRUE(Control<QPushButton>("BitBtnRecomputeDerived")->isEnabled());
    Control<QPushButton>("BitBtnRecomputeDerived")->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(m_ui.messages.size(), 1);
    EXPECT_EQ(m_ui.messages[0], QStringLiteral("00000005.pro, Carry Weight: '50' makes the total -100, outside what "
                                               "the game allows (0 to 999)"));
    EXPECT_EQ(Bytes(), critter);
    EXPECT_EQ(Control<QLineEdit>("EditCritterMaxHitPoints")->text(), QStringLiteral("31"));
    EXPECT_EQ(m_history.Stack().count(), 0);
}

TEST_F(DerivedStatsPageTest, APrototypeNotLoadedShowsNoRulesValueAndNoCommand) {
    QByteArray critter = AgreeingCritter();
    PutBase(critter, Endurance, 9);
    Show(critter);
    EXPECT_TRUE(Control<QPushButton>("BitBtnRecomputeDerived")->isEnabled());
    Show(critter, QStringLiteral("it holds 100 bytes"));
    EXPECT_FALSE(Control<QPushButton>("BitBtnRecomputeDerived")->isEnabled());
    EXPECT_TRUE(Control<QLabel>("LabelDerivedCritterHealingRate")->text().isEmpty());
}

} // namespace
