#pragma once

#include <QByteArray>
#include <QByteArrayView>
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

// The same split without copies, for readers of big files: `take(text, ending)` for each line,
// both views into `data`.
template <typename Take> void ForEachTextLine(QByteArrayView data, Take take) {
    for (qsizetype start = 0; start < data.size();) {
        const qsizetype lf = data.indexOf('\n', start);
        if (lf < 0) {
            take(data.sliced(start), QByteArrayView());
            return;
        }
        const bool cr = lf > start && data[lf - 1] == '\r';
        const qsizetype end = cr ? lf - 1 : lf;
        take(data.sliced(start, end - start), data.sliced(end, lf + 1 - end));
        start = lf + 1;
    }
}

// Reads a whole file; throws IoError "File not found: <path>" or "Unable to read <path>".
QByteArray ReadWholeFileOrThrow(const QString& path);
