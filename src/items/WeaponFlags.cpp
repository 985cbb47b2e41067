#include "items/WeaponFlags.h"

#include "formats/ProtoField.h"
#include "formats/ProtoLayout.h"
#include "items/ItemPrototype.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

namespace {

constexpr int DigitCount = 8;
// 0-based positions in the text of digits 6, 7 and 8.
constexpr int HandednessPos = 5;
constexpr int AttackMode2Pos = 6;
constexpr int AttackMode1Pos = 7;

// The bits of the handedness digit (bits 8-11 of ItemFlags), which are also the low bits of
// the field's first three bytes.
constexpr int HandednessShift = 8;
constexpr int BigGunBit = int(ProtoLayout::ItemFlagBits::BigGun >> HandednessShift);
constexpr int TwoHandBit = int(ProtoLayout::ItemFlagBits::TwoHanded >> HandednessShift);
constexpr int NotOursBit = 0x4; // set only in digits outside the table
constexpr int UseBit = int(ProtoLayout::ItemFlagBits::Use >> HandednessShift);

QChar HexChar(int value) {
    return QLatin1Char("0123456789ABCDEF"[value & 0xF]);
}

[[noreturn]] void NotAnInteger(const QString& text) {
    throw ConversionError(Msg::Text(Msg::NotAValidInteger).arg(text));
}

// A digits text comes from WeaponFlagsDigits; anything else would write a wrong field, so it is
// refused before any digit is used (an empty text would otherwise store zero flags).
void CheckDigits(const QString& digits) {
    if (digits.size() != DigitCount)
        NotAnInteger(digits);
    for (const QChar c : digits)
        if (HexDigitValue(c) < 0)
            NotAnInteger(digits);
}

// A row as the one decimal digit the save stores, or the loaded digit when the row is none.
QChar AttackModeDigit(int row, QChar loaded) {
    if (row < 0 || row > 9)
        return loaded;
    return QLatin1Char(char('0' + row));
}

} // namespace

QString FlagsDigitsOf(qint32 itemFlags) {
    // Asked for twice per weapon a table or an export shows: no formatting machinery.
    static constexpr char Hex[] = "0123456789ABCDEF";
    QString digits(DigitCount, Qt::Uninitialized);
    quint32 value = quint32(itemFlags);
    for (qsizetype at = DigitCount - 1; at >= 0; --at, value >>= 4)
        digits[at] = QLatin1Char(Hex[value & 0xF]);
    return digits;
}

int AttackModeRowOfDigit(QChar digit) {
    const char16_t u = digit.unicode();
    if (u < u'0' || u > u'9')
        NotAnInteger(QString(digit));
    return u - u'0';
}

int AttackMode1Row(const QString& digits) {
    CheckDigits(digits);
    return AttackModeRowOfDigit(digits[AttackMode1Pos]);
}

int AttackMode2Row(const QString& digits) {
    CheckDigits(digits);
    return AttackModeRowOfDigit(digits[AttackMode2Pos]);
}

int HandednessDigit(const QString& digits) {
    CheckDigits(digits);
    return HexDigitValue(digits[HandednessPos]);
}

std::optional<HandednessBoxes> HandednessBoxesOf(int digit) {
    if (digit < 0 || digit > 0xF || (digit & NotOursBit))
        return std::nullopt;
    HandednessBoxes boxes;
    boxes.twoHand = (digit & TwoHandBit) != 0;
    boxes.oneHand = !boxes.twoHand;
    boxes.bigGun = (digit & BigGunBit) != 0;
    boxes.use = (digit & UseBit) != 0;
    return boxes;
}

HandednessBoxes AfterHandednessClick(HandednessBoxes boxes, HandednessBox clicked) {
    if (clicked == HandednessBox::OneHand)
        boxes.twoHand = !boxes.oneHand;
    else
        boxes.oneHand = !boxes.twoHand;
    return boxes;
}

quint32 HandednessBitsAfterClick(quint32 firstThreeBytes, bool bigGun, bool twoHand) {
    quint32 value = firstThreeBytes & ~quint32(BigGunBit | TwoHandBit);
    if (bigGun)
        value |= BigGunBit;
    if (twoHand)
        value |= TwoHandBit;
    return value;
}

QByteArray WithHandednessClick(QByteArray prototype, bool bigGun, bool twoHand) {
    const ProtoLayout::Field field = ProtoLayout::Common::ItemFlagsHandedness;
    SetFieldValue(prototype, field, qint32(HandednessBitsAfterClick(quint32(FieldValue(prototype, field)), bigGun, twoHand)));
    return prototype;
}

int SavedHandednessDigit(int loadedDigit, const HandednessBoxes& boxes) {
    if (!HandednessBoxesOf(loadedDigit) || boxes.oneHand == boxes.twoHand)
        return loadedDigit;
    return (boxes.bigGun ? BigGunBit : 0) | (boxes.twoHand ? TwoHandBit : 0) | (boxes.use ? UseBit : 0);
}

QString SavedWeaponFlagsDigits(const QString& digits, int attackMode1Row, int attackMode2Row,
                               const HandednessBoxes& boxes) {
    CheckDigits(digits);
    QString result = digits.toUpper();
    result[HandednessPos] = HexChar(SavedHandednessDigit(HexDigitValue(digits[HandednessPos]), boxes));
    result[AttackMode2Pos] = AttackModeDigit(attackMode2Row, result[AttackMode2Pos]);
    result[AttackMode1Pos] = AttackModeDigit(attackMode1Row, result[AttackMode1Pos]);
    return result;
}

qint32 WeaponFlagsValue(const QString& digits) {
    CheckDigits(digits);
    quint32 value = 0;
    for (const QChar c : digits)
        value = (value << 4) | quint32(HexDigitValue(c));
    return qint32(value);
}
