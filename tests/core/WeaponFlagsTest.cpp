/*
 * Checks how a weapon's 32-bit flags field is turned into eight hexadecimal digits, attack-mode
 * rows and handedness boxes, and how clicks and saves turn those back into the field. Counted from
 * the right, the first digit is attack mode 1, the second attack mode 2 and the third the
 * handedness digit. Two ways of writing are covered: a click changes two bits in the prototype's
 * bytes at once, while a save rebuilds the digits from the loaded text, the rows and the boxes.
 * The last test runs a click and then a stored row on the same bytes, to show that the second
 * keeps the first.
 */
#include "items/ItemFields.h"
#include "items/WeaponFlags.h"

#include "formats/ProtoField.h"
#include "formats/ProtoLayout.h"
#include "platform/Errors.h"
#include "support/ProtoBuilder.h"
#include "support/TempFolder.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HandednessBoxes and can't move into the unnamed one below. Without it a failed comparison would
// not name the boxes.
void PrintTo(const HandednessBoxes& b, std::ostream* out) {
    *out << "{1Hand " << b.oneHand << ", 2Hand " << b.twoHand << ", BigGun " << b.bigGun << ", Use " << b.use << "}";
}

namespace {

using namespace ProtoLayout;

// Keeps the tables below short. The order of the arguments is 1Hand, 2Hand, BigGun, Use.
constexpr HandednessBoxes Boxes(bool oneHand, bool twoHand, bool bigGun, bool use) {
    return {oneHand, twoHand, bigGun, use};
}

// Returns the message, so that a test can compare it like any other value. When nothing is thrown,
// the placeholder makes the comparison fail with a readable text; an exception of another type
// passes through and fails the test.
template <typename Call> QString ConversionErrorText(Call call) {
    try {
        call();
    } catch (const ConversionError& e) {
        return e.Text();
    }
    return QStringLiteral("(no ConversionError)");
}

TEST(WeaponFlagsTest, TheFieldIsShownAsEightUpperCaseHexadecimalDigits) {
    const struct {
        qint32 value;
        const char* digits;
    } cases[] = {{0x0000A862, "0000A862"},
                 {0, "00000000"},
                 {-1, "FFFFFFFF"},
                 {qint32(0x80000000u), "80000000"},
                 {0x12AB5C0F, "12AB5C0F"}};
    // Checked in both directions. The field is signed, so digits from 80000000 upwards have to
    // come back as negative numbers, FFFFFFFF as -1.
    for (const auto& c : cases) {
        EXPECT_EQ(FlagsDigitsOf(c.value), QLatin1String(c.digits));
        EXPECT_EQ(WeaponFlagsValue(QLatin1String(c.digits)), c.value) << c.digits;
    }
}

TEST(WeaponFlagsTest, AttackModeDigitsAreReadAsDecimalDigits) {
    for (int d = 0; d <= 9; ++d)
        EXPECT_EQ(AttackModeRowOfDigit(QLatin1Char(char('0' + d))), d);
    // Valid hexadecimal digits, but an attack mode is read as a decimal one, so they're refused
    // and not turned into rows 10 to 15.
    for (const char c : {'A', 'B', 'C', 'D', 'E', 'F'})
        EXPECT_EQ(ConversionErrorText([c] { AttackModeRowOfDigit(QLatin1Char(c)); }),
                  QStringLiteral("'%1' is not a valid integer value").arg(QLatin1Char(c)));

    // The last digit, 9, is mode 1 and the one before it, B, is mode 2. The bad digit therefore
    // fails only the call that reads it.
    const QString digits = QStringLiteral("000008B9");
    EXPECT_EQ(AttackMode1Row(digits), 9); // a 9 shows no row of the nine
    EXPECT_EQ(ConversionErrorText([&] { AttackMode2Row(digits); }), QStringLiteral("'B' is not a valid integer value"));
}

TEST(WeaponFlagsTest, TheHandednessTableSetsTheFourBoxesOrLeavesThem) {
    // The digit is a set of bits: 1 is BigGun, 2 chooses 2Hand over 1Hand, and 8 is Use. B is 8 +
    // 2 + 1 and so shows 2Hand, BigGun and Use. Digits with bit 4 set, 4 to 7 and C to F, have no
    // entry, and the boxes are then left as they were.
    const std::optional<HandednessBoxes> expected[16] = {
        Boxes(true, false, false, false), // 0
        Boxes(true, false, true, false),  // 1
        Boxes(false, true, false, false), // 2
        Boxes(false, true, true, false),  // 3
        std::nullopt,
        std::nullopt,
        std::nullopt,
        std::nullopt,
        Boxes(true, false, false, true), // 8
        Boxes(true, false, true, true),  // 9
        Boxes(false, true, false, true), // A
        Boxes(false, true, true, true),  // B
        std::nullopt,
        std::nullopt,
        std::nullopt,
        std::nullopt,
    };
    for (int digit = 0; digit < 16; ++digit)
        EXPECT_EQ(HandednessBoxesOf(digit), expected[digit]) << digit;
}

TEST(WeaponFlagsTest, AWeaponStoredWithA862ShowsItsModesAndBoxesAndStaysUnchanged) {
    TempFolder dir;
    const QString path = ProtoBuilder(ItemType::Weapon)
                             .Item(8)
                             .Set(Common::ItemFlags, 0x0000A862)
                             .WriteTo(dir.File(QStringLiteral("00000008.pro")));
    // Taken before the reads, to show at the end that displaying a weapon does not alter its file.
    const QByteArray before = ReadWholeFile(path);

    const QString digits = FlagsDigitsOf(ReadProtoField(path, Common::ItemFlags.offset, Common::ItemFlags.width));
    EXPECT_EQ(digits, QStringLiteral("0000A862"));
    EXPECT_EQ(AttackMode1Row(digits), 2); // "Kick leg"
    EXPECT_EQ(AttackMode2Row(digits), 6); // "Single"
    // The 8 in A862, which has the Use bit set and the 2Hand bit clear, hence 1Hand and Use below.
    EXPECT_EQ(HandednessDigit(digits), 8);
    EXPECT_EQ(HandednessBoxesOf(HandednessDigit(digits)), Boxes(true, false, false, true));
    EXPECT_EQ(ReadWholeFile(path), before);
}

TEST(WeaponFlagsTest, ThePairRuleKeepsExactlyOneOfOneHandAndTwoHandOn) {
    const struct {
        // The boxes with the clicked one already switched, since the widget toggles before the
        // rule runs. In the first row 1Hand was just switched off, which leaves neither on, so
        // 2Hand comes on. In the second it was just switched on beside 2Hand, so 2Hand goes off.
        // The clicked box keeps its new state; its partner gives way.
        HandednessBoxes afterToggle;
        HandednessBox clicked;
        HandednessBoxes expected;
    } cases[] = {
        {Boxes(false, false, false, false), HandednessBox::OneHand, Boxes(false, true, false, false)},
        {Boxes(true, true, true, false), HandednessBox::OneHand, Boxes(true, false, true, false)},
        {Boxes(true, true, false, true), HandednessBox::TwoHand, Boxes(false, true, false, true)},
        {Boxes(false, false, true, false), HandednessBox::TwoHand, Boxes(true, false, true, false)},
        // BigGun: neither on turns 1Hand on; exactly one on stays as it is.
        {Boxes(false, false, true, false), HandednessBox::BigGun, Boxes(true, false, true, false)},
        {Boxes(true, false, false, false), HandednessBox::BigGun, Boxes(true, false, false, false)},
        {Boxes(false, true, true, true), HandednessBox::BigGun, Boxes(false, true, true, true)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AfterHandednessClick(c.afterToggle, c.clicked), c.expected) << static_cast<int>(c.clicked);
}

// The window's click handler: the widget toggles, the pair rule runs, the two bits change in
// the prototype's bytes, which the window then writes.
class HandednessClickTest : public ::testing::Test {
protected:
    // The text is the flags field in file order, so the same string serves as bytes and as the
    // digits shown. MinDamage puts a value outside the field that a click must leave alone. In
    // Weapon::MinDamage the name before the colons means the layout, as functions are not
    // considered there.
    static QByteArray Weapon(const char* firstFourBytesHex) {
        return ProtoBuilder(ItemType::Weapon)
            .Item(3)
            .Set(Weapon::MinDamage, 7)
            .SetBytes(Common::ItemFlags.offset, QByteArray::fromHex(firstFourBytesHex))
            .Bytes();
    }
    // Does one click as the window would and returns the changed bytes. Any box other than 1Hand
    // and 2Hand is treated as BigGun, so Use must not be passed.
    QByteArray Click(const QByteArray& bytes, HandednessBox box) {
        bool& toggled = box == HandednessBox::OneHand   ? m_boxes.oneHand
                        : box == HandednessBox::TwoHand ? m_boxes.twoHand
                                                        : m_boxes.bigGun;
        // Has to come before the pair rule, which expects the state after the toggle.
        toggled = !toggled;
        m_boxes = AfterHandednessClick(m_boxes, box);
        // 1Hand is not passed: once the rule has run, it is on exactly when 2Hand is off.
        return WithHandednessClick(bytes, m_boxes.bigGun, m_boxes.twoHand);
    }
    // Carries the boxes from one click to the next. A test sets it before its first Click, from
    // the digit or from its table.
    HandednessBoxes m_boxes;
};

TEST_F(HandednessClickTest, EachClickChangesOnlyTheTwoBitsOfTheHandednessDigit) {
    struct Step {
        HandednessBox click;
        const char* flagsAfter; // bytes 24-27
    };
    // In the first row digit 0 shows 1Hand. Clicking 2Hand moves the pair over and gives 2, BigGun
    // adds 1 and gives 3, and a second click on 2Hand returns to 1Hand and gives 1. In the last
    // row E is 1110 in binary; the click clears the 2Hand bit and sets the BigGun bit, which gives
    // 1101, or D, and the upper two bits stay.
    const struct {
        const char* stored;
        std::optional<HandednessBoxes> boxesBefore; // none: as the load sets them
        std::vector<Step> steps;
    } cases[] = {
        {"0000A062",
         std::nullopt,
         {{HandednessBox::TwoHand, "0000A262"},
          {HandednessBox::BigGun, "0000A362"},
          {HandednessBox::TwoHand, "0000A162"}}},
        {"0000A062", std::nullopt, {{HandednessBox::OneHand, "0000A262"}}},
        {"0000A162", std::nullopt, {{HandednessBox::OneHand, "0000A362"}}},
        {"00000977", std::nullopt, {{HandednessBox::BigGun, "00000877"}}}, // the use bit stays
        {"00FFFB00", std::nullopt, {{HandednessBox::OneHand, "00FFF900"}, {HandednessBox::BigGun, "00FFF800"}}},
        // Digit E is outside the table: the boxes still show the previous weapon.
        {"12345E9C", Boxes(true, false, false, false), {{HandednessBox::BigGun, "12345D9C"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        QByteArray bytes = Weapon(c.stored);
        const QByteArray before = bytes;
        const int digit = HandednessDigit(QLatin1String(c.stored));
        // value() throws for a digit outside the table, so a row with such a digit must bring its
        // own boxes.
        m_boxes = c.boxesBefore ? *c.boxesBefore : HandednessBoxesOf(digit).value();
        for (const Step& step : c.steps) {
            bytes = Click(bytes, step.click);
            // Built from the original bytes with just the field replaced, so a change anywhere
            // else in the prototype fails too.
            QByteArray expected = before;
            expected.replace(Common::ItemFlags.offset, 4, QByteArray::fromHex(step.flagsAfter));
            EXPECT_EQ(bytes.toHex(), expected.toHex()) << "after " << step.flagsAfter;
        }
    }
}

TEST(WeaponFlagsTest, TheSaveRebuildsTheFieldFromTheLoadedDigitsRowsAndBoxes) {
    // In the third row mode 1 becomes 7, mode 2 becomes 1, and 1Hand, BigGun and Use make 8 + 1 =
    // 9, so A862 is saved as A917. The handedness digit changes only if the loaded one is in the
    // table and exactly one of 1Hand and 2Hand is on.
    const struct {
        // May hold small letters; the saved text has capitals.
        const char* loaded;
        // The row is the new digit. -1 means that no row is selected, and like -2 and 10 it leaves
        // the loaded digit in place.
        int mode1Row;
        int mode2Row;
        HandednessBoxes boxes;
        const char* saved;
    } cases[] = {
        {"0000A862", 2, 6, Boxes(true, false, false, true), "0000A862"},
        {"0000A862", 2, 6, Boxes(false, true, false, true), "0000AA62"}, // 2Hand ticked
        {"0000A862", 7, 1, Boxes(true, false, true, true), "0000A917"},
        {"FEDCB085", 5, 8, Boxes(true, false, true, false), "FEDCB185"},   // digits 1-5 as loaded
        {"00000899", -1, -1, Boxes(true, false, false, true), "00000899"}, // no row: the stored 9 stays
        {"00000899", 0, -1, Boxes(true, false, false, true), "00000890"},
        {"00000833", 10, -2, Boxes(true, false, false, true), "00000833"}, // not a decimal digit: kept
        // Neither or both of 1Hand and 2Hand on (nothing shown yet): the digit stays.
        {"0000A362", 2, 6, Boxes(false, false, false, false), "0000A362"},
        {"0000A362", 2, 6, Boxes(true, true, false, false), "0000A362"},
        // A digit outside the table keeps its loaded bits whatever the stale boxes say.
        {"0000AE62", 2, 6, Boxes(true, false, true, false), "0000AE62"},
        {"00005400", 0, 0, Boxes(false, true, true, true), "00005400"},
        {"0000a862", 2, 6, Boxes(true, false, false, true), "0000A862"},
    };
    for (const auto& c : cases) {
        const QString saved = SavedWeaponFlagsDigits(QLatin1String(c.loaded), c.mode1Row, c.mode2Row, c.boxes);
        EXPECT_EQ(saved, QLatin1String(c.saved)) << c.loaded << " rows " << c.mode1Row << "/" << c.mode2Row;
    }
}

TEST(WeaponFlagsTest, ADigitsTextThatIsNotEightHexadecimalDigitsIsRefused) {
    const HandednessBoxes boxes = Boxes(true, false, false, false);
    // Three of these have eight characters, so counting them is not enough: a G, a leading blank
    // and a leading dollar sign have to be refused as well. The message quotes the whole text,
    // even from HandednessDigit, which needs just one digit of it.
    for (const char* text : {"", "0000A86", "0000A8620", "0000G862", " 000A862", "$000A862"}) {
        const QString digits = QLatin1String(text);
        const QString message = QStringLiteral("'%1' is not a valid integer value").arg(digits);
        EXPECT_EQ(ConversionErrorText([&] { SavedWeaponFlagsDigits(digits, 2, 6, boxes); }), message);
        EXPECT_EQ(ConversionErrorText([&] { WeaponFlagsValue(digits); }), message);
        EXPECT_EQ(ConversionErrorText([&] { HandednessDigit(digits); }), message);
    }
}

// Click, then a save that changes an attack mode, as the window runs them: the save starts
// from the clicked bytes and replaces the attack-mode digit alone, also for a digit outside
// the table.
TEST_F(HandednessClickTest, ASaveAfterAClickKeepsWhatTheClickWrote) {
    // In the second row the click turns handedness digit 8 into 9 and row 7 replaces the last
    // digit 2, so A862 ends as A967. Mode 2 keeps its 6.
    const struct {
        const char* stored;
        HandednessBoxes boxesBefore;
        HandednessBox click;
        int mode1Row;
        const char* saved;
    } cases[] = {
        {"0000A862", Boxes(true, false, false, true), HandednessBox::TwoHand, 2, "0000AA62"},
        {"0000A862", Boxes(true, false, false, true), HandednessBox::BigGun, 7, "0000A967"},
        {"12345E98", Boxes(true, false, false, false), HandednessBox::BigGun, 1, "12345D91"},
    };
    const ItemField* mode1 = FieldOfControl(QStringLiteral("ComboBoxATmode1"));
    // Stops the test here, because the pointer is dereferenced in the loop.
    ASSERT_NE(mode1, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        m_boxes = c.boxesBefore;
        QByteArray bytes = Click(Weapon(c.stored), c.click);
        // Works on the bytes that Click returned. Starting from the stored ones would bring the
        // old handedness digit back.
        StoreListRow(*mode1, bytes, c.mode1Row, {});
        // toHex gives small letters, while the table has capitals.
        EXPECT_EQ(bytes.mid(Common::ItemFlags.offset, 4).toHex().toUpper(), QByteArray(c.saved));
    }
}

} // namespace
