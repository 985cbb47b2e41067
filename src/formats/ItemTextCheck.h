#pragma once

#include <QByteArray>
#include <QString>

class GameCodePage;

// The item name and description go into the game's message file as {number}{}{text}, one
// line each. A text the game cannot read back is refused before anything is saved:
// - "{" or "}" would end the text early or start a field of its own;
// - a line break (or any other control character) would end the line of the message early;
// - more than MaxItemTextBytes bytes overflow the game's line buffer;
// - a character outside the game's code page has no byte to be stored as.
inline constexpr int MaxItemTextBytes = 1023;

// The text in the code page `codePage`, or ConversionError with the message that names the box
// (`boxName`, a fixed text) and the reason.
QByteArray CheckedItemText(const QString& text, const QString& boxName, const GameCodePage& codePage);
