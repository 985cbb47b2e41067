#pragma once

#include "formats/TextCodec.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The game loads a message file field by field, {number}{sound}{text}, and refuses the whole
// file at the first field it cannot read. A line that holds a brace begins a message, which
// must read as those three fields on their own; other lines (comments, blank lines) do not
// matter. The game reads a field up to its "}" across line ends, so a field still open at the
// end of a line goes on at the next line(s), and the message with it; the line ends are no
// part of the field. What the game cannot read:
// - a brace out of place: "}" outside a field, "{" inside one, a field never closed;
// - fewer or more than three fields;
// - a field longer than MaxMessageFieldBytes bytes;
// - a number field that is not a whole number.
inline constexpr int MaxMessageFieldBytes = 1023;

struct MessageLineProblem {
    int line = 0;   // 1-based
    QString reason; // a fixed text
};

// The message lines of a file's bytes (in the code page `codePage`) the game could not load, in
// line order: each message by the line it begins on, a field left open by the line it opens
// on. After a field from an earlier line meets a "{", that line is checked as a message of its
// own.
QList<MessageLineProblem> UnloadableMessageLines(const QByteArray& bytes,
                                                const GameCodePage& codePage = GameCodePage());
