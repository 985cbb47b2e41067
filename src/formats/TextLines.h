#pragma once

#include <QByteArray>
#include <QList>

// One line of a text file as the game's tools write them: its bytes without the line end, and
// the line end it had ("\r\n", "\n", or nothing for a last line without one), so that a line
// can be written back exactly as it was.
struct TextLine {
    QByteArray text;
    QByteArray ending;
};

// Splits at every LF, dropping one CR before it from the text. A line end at the very end of
// the data does not start another line.
QList<TextLine> SplitTextLines(const QByteArray& data);

// Reads a whole file; throws IoError "File not found: <path>" or "Unable to read <path>".
QByteArray ReadWholeFileOrThrow(const QString& path);
