// The weapon page's handedness boxes: each click is written to the prototype at once, two bits
// of ItemFlags and nothing else; the boxes keep "exactly one of 1Hand and 2Hand" on.
#include "ItemWindowFixture.h"
#include "session/ProgramState.h"

#include <QTest>

#include <vector>

namespace {

using namespace ProtoLayout;

enum class Box { OneHand, TwoHand, BigGun };

// The three check marks as one value, so a single comparison also covers the boxes that were not
// clicked.
struct Boxes {
    bool oneHand;
    bool twoHand;
    bool bigGun;
    bool operator==(const Boxes&) const = default;
};

// One step of a sequence. Its expectations build on the clicks before it, so the steps of a case
// cannot be reordered or taken singly.
struct Click {
    Box box;
    QByteArray storedAfter; // bytes 24-26 of the file after the click
    Boxes boxesAfter;
};

struct ClickCase {
    const char* name;
    quint32 previousFlags; // the weapon shown before: its digit sets the boxes
    QByteArray stored;     // bytes 24-27 of the weapon clicked
    Boxes boxesAfterLoad;
    std::vector<Click> clicks;
};

QByteArray Hex(const char* text) { return QByteArray::fromHex(text); }

void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

// The digit is the low half of byte 26: bit 0 stands for the big gun, bit 1 for two-handed. In the
// first case A0 becomes A2 when 2Hand goes on, A3 when BigGun goes on, and A1 when 2Hand goes off
// again. Digit B shows that the upper bits survive: 1011 loses bit 1 alone and becomes 1001, which
// is 9.
std::vector<ClickCase> ClickCases() {
    return {
        {"Digit0TwoHandBigGunTwoHand", 0x0000A062, Hex("0000A062"), {true, false, false},
         {{Box::TwoHand, Hex("0000A2"), {false, true, false}},
          {Box::BigGun, Hex("0000A3"), {false, true, true}},
          {Box::TwoHand, Hex("0000A1"), {true, false, true}}}},
        {"Digit0OneHandOff", 0x0000A062, Hex("0000A062"), {true, false, false},
         {{Box::OneHand, Hex("0000A2"), {false, true, false}}}},
        {"Digit1OneHandOff", 0x0000A062, Hex("0000A162"), {true, false, true},
         {{Box::OneHand, Hex("0000A3"), {false, true, true}}}},
        {"Digit9BigGunOffKeepsUse", 0x0000A062, Hex("0000A962"), {true, false, true},
         {{Box::BigGun, Hex("0000A8"), {true, false, false}}}},
        {"DigitBOneHandOn", 0x0000A062, Hex("0000AB62"), {false, true, true},
         {{Box::OneHand, Hex("0000A9"), {true, false, true}}}},
        // A digit outside the table shows the previous weapon's boxes, and the click acts on
        // them; bits 2 and 3 of the digit stay set, byte 27 is never touched.
        {"DigitEAfterAOneHandedWeapon", 0x0000A062, Hex("12345E77"), {true, false, false},
         {{Box::BigGun, Hex("12345D"), {true, false, true}}}},
        {"Digit4AfterATwoHandedBigGun", 0x0000A362, Hex("0000A462"), {false, true, true},
         {{Box::TwoHand, Hex("0000A5"), {true, false, true}}, {Box::BigGun, Hex("0000A4"), {true, false, false}}}},
    };
}

class HandednessClick : public ItemWindowTest, public ::testing::WithParamInterface<ClickCase> {
protected:
    QCheckBox* BoxOf(Box box) {
        switch (box) {
        case Box::OneHand:
            return Form().CheckBox_1Hand;
        case Box::TwoHand:
            return Form().CheckBox_2Hand;
        case Box::BigGun:
            break;
        }
        // BigGun breaks out of the switch to reach this return, so every path returns a box
        // without a default label.
        return Form().CheckBox_BigGun;
    }
    Boxes Shown() {
        return {Form().CheckBox_1Hand->isChecked(), Form().CheckBox_2Hand->isChecked(), Form().CheckBox_BigGun->isChecked()};
    }
};

// Loads weapon 140 first so that its digit sets the boxes, then weapon 141, and runs the clicks on
// that one. After each click the file, the boxes and the bytes held by the item view are compared.
TEST_P(HandednessClick, WritesTheTwoBitsAtOnceAfterEachClick) {
    const ClickCase& c = GetParam();
    AddItem(ProtoFileName(140),
            ProtoBuilder(ItemType::Weapon).Item(140).Set(Common::ItemFlags, c.previousFlags).Bytes());
    // The expected image of the whole file. Each click replaces three bytes at the offset of
    // ItemFlags and keeps the rest, so a write anywhere else, byte 27 included, shows as a
    // difference.
    QByteArray file = ProtoBuilder(ItemType::Weapon)
                          .Item(141)
                          .SetBytes(Common::ItemFlags.offset, c.stored)
                          .Set(Weapon::Magazine, 12)
                          .Bytes();
    AddItem(ProtoFileName(141), file);
    // Kept to show at the end that the clicks on weapon 141 left the weapon shown before it alone.
    const QByteArray previous = ReadWholeFile(Proto(ProtoFileName(140)));
    Start();
    SelectFile(ProtoFileName(140));
    SelectFile(ProtoFileName(141));
    ASSERT_EQ(Shown(), c.boxesAfterLoad);
    ASSERT_TRUE(Form().CheckBox_BigGun->isVisible());

    for (size_t i = 0; i < c.clicks.size(); ++i) {
        const Click& click = c.clicks[i];
        QTest::mouseClick(BoxOf(click.box), Qt::LeftButton);
        file.replace(Common::ItemFlags.offset, 3, click.storedAfter);
        EXPECT_EQ(ReadWholeFile(Proto(ProtoFileName(141))).toHex(' '), file.toHex(' ')) << "click " << i;
        EXPECT_EQ(Shown(), click.boxesAfter) << "click " << i;
        // The bytes the save starts from follow the click.
        EXPECT_EQ(Window().View().item.item.bytes.toHex(' '), file.toHex(' ')) << "click " << i;
    }
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    // A click is no pending edit.
    EXPECT_FALSE(Form().BitBtnSave->isEnabled());
    EXPECT_TRUE(Form().ListViewFiles->isEnabled());
    EXPECT_EQ(ReadWholeFile(Proto(ProtoFileName(140))), previous);
}

// The case name becomes part of the test name, so it must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Sequences, HandednessClick, ::testing::ValuesIn(ClickCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class HandednessBoxTest : public ItemWindowTest {};

// The load leaves the prototype read-only, yet a click has to write to it at once. The file then
// stays writable until the item is loaded again.
TEST_F(HandednessBoxTest, AClickLeavesTheFileWritableUntilTheNextLoadAppliesThePolicy) {
    Start();
    const QString weapon = Proto(ProtoFileName(4));
    SelectFile(ProtoFileName(4));
    ASSERT_FALSE(Writable(weapon));
    QTest::mouseClick(Form().CheckBox_BigGun, Qt::LeftButton);
    EXPECT_TRUE(Writable(weapon));
    // Going to weapon 11 and back makes the second selection of weapon 4 a new load.
    SelectFile(ProtoFileName(11));
    SelectFile(ProtoFileName(4));
    EXPECT_FALSE(Writable(weapon));
}

// Here no item is selected after the click: choosing the filter alone must make the clicked weapon
// read-only again.
TEST_F(HandednessBoxTest, ATypeFilterGivesTheWeaponOnViewThePolicyAgain) {
    Start();
    const QString weapon = Proto(ProtoFileName(4));
    SelectFile(ProtoFileName(4));
    QTest::mouseClick(Form().CheckBox_2Hand, Qt::LeftButton);
    ASSERT_TRUE(Writable(weapon));
    Choose("Ammo1");
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(Writable(weapon));
}

} // namespace
