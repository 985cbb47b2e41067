#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The game loads a message file field by field, {number}{sound}{text}, and refuses the whole
// file at the first field it cannot read. A line that holds a brace is a message line and must
// read as those three fields on their own; other lines (comments, blank lines) do not matter.
// What the game cannot read:
// - a brace out of place: "}" outside a field, "{" inside one, a field still open at the line end;
// - fewer or more than three fields;
// - a field longer than MaxMessageFieldBytes bytes;
// - a number field that is not a whole number.
inline constexpr int MaxMessageFieldBytes = 1023;

struct MessageLineProblem {
    int line = 0;   // 1-based
    QString reason; // a fixed text
};

// The message lines of a file's bytes (in the game's code page) the game could not load, in
// line order.
QList<MessageLineProblem> UnloadableMessageLines(const QByteArray& bytes);
