/*
 * Turns list files into lines of raw bytes; reading and counting both go through SplitTextLines,
 * so a count agrees with the lines read.
 */
#include "formats/ListFile.h"

#include "formats/TextLines.h"

#include <QFile>

QList<QByteArray> ListLinesOf(const QByteArray& data, int maxChars) {
    QList<QByteArray> lines;
    // Cutting shortens a line but never drops it, so positions, the file numbers, hold.
    for (const TextLine& line : SplitTextLines(data))
        lines.append(maxChars < 0 ? line.text : line.text.left(maxChars));
    return lines;
}

QList<QByteArray> ReadListLines(const QString& path, int maxChars) { return ListLinesOf(ReadWholeFileOrThrow(path), maxChars); }

int CountListLines(const QString& path) {
    if (!QFile::exists(path))
        return 0;
    return int(SplitTextLines(ReadWholeFileOrThrow(path)).size());
}

std::optional<QList<QByteArray>> ReadPictureList(const QString& path) {
    // Tested first, since the read below throws when it fails.
    if (!QFile::exists(path))
        return std::nullopt;
    return ReadListLines(path);
}
