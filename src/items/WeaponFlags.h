#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A weapon's ItemFlags as the weapon page sees it: eight upper-case hexadecimal digits, digit 1
// leftmost. Digit 8 is attack mode 1, digit 7 attack mode 2, digit 6 the handedness digit
// (bits 8-11: bit 0 big gun, bit 1 two-handed, bit 2 not ours, bit 3 use). Digits 1-5 are
// carried through untouched.
//
// Functions taking a digits text expect exactly eight hexadecimal digits and throw
// ConversionError "'<text>' is not a valid integer value" otherwise.

// The text of the field, taken at load: 0000A862 for the value A862 hex.
QString FlagsDigitsOf(qint32 itemFlags);

// An attack-mode digit read as a decimal digit: '0'-'9' give rows 0-9 (9 has no row in the
// nine-row list, so it shows no selection). A digit A-F is no decimal digit and throws
// ConversionError "'A' is not a valid integer value", which stops the load there.
int AttackModeRowOfDigit(QChar digit);
int AttackMode1Row(const QString& digits); // digit 8
int AttackMode2Row(const QString& digits); // digit 7

// Digit 6, 0 to 15.
int HandednessDigit(const QString& digits);

struct HandednessBoxes {
    bool oneHand = false;
    bool twoHand = false;
    bool bigGun = false;
    bool use = false; // the hidden box
    bool operator==(const HandednessBoxes&) const = default;
};

// The boxes that show a handedness digit, or nothing for a digit outside the table (4-7, C-F,
// bit 2 set): the view then leaves the boxes as they are.
std::optional<HandednessBoxes> HandednessBoxesOf(int digit);

// The three visible boxes. A click is written to the file at once.
enum class HandednessBox { OneHand, TwoHand, BigGun };

// The pair rule: `boxes` as they are right after the widget toggled `clicked`; returns them with
// exactly one of 1Hand and 2Hand on. A click on 1Hand sets 2Hand to its opposite; a click on
// 2Hand or BigGun sets 1Hand to the opposite of 2Hand.
HandednessBoxes AfterHandednessClick(HandednessBoxes boxes, HandednessBox clicked);

// The click's new value of the first three bytes of ItemFlags (offset 24, big-endian): bit 0
// from BigGun, bit 1 from 2Hand, every other bit as read.
quint32 HandednessBitsAfterClick(quint32 firstThreeBytes, bool bigGun, bool twoHand);

// A prototype's bytes after a click: the first three bytes of ItemFlags by
// HandednessBitsAfterClick, every other byte as it was (byte 27, the attack modes, included).
// The window writes them at once.
QByteArray WithHandednessClick(QByteArray prototype, bool bigGun, bool twoHand);

// The handedness digit the save stores. A loaded digit of the table is replaced by the table's
// digit for the four boxes when exactly one of 1Hand and 2Hand is on, and kept otherwise. A
// loaded digit outside the table is kept whole: the boxes then still show the previous weapon,
// and encoding them would change bits this weapon never showed (bit 2 would even be lost).
int SavedHandednessDigit(int loadedDigit, const HandednessBoxes& boxes);

// The save's new digits text (also the new WeaponFlagsDigits): digits 1-5 as in `digits`, digit
// 6 by SavedHandednessDigit, digit 7 the row of attack mode 2 and digit 8 the row of attack
// mode 1 as decimal digits. A row that is no decimal digit, -1 for no selection above all,
// keeps the digit of `digits`: a stored 9, which no row shows, is saved as 9 again.
QString SavedWeaponFlagsDigits(const QString& digits, int attackMode1Row, int attackMode2Row,
                               const HandednessBoxes& boxes);

// The field value of a digits text, for WriteProtoField on Common::ItemFlags (4 bytes).
qint32 WeaponFlagsValue(const QString& digits);
