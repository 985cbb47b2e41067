/*
 * Splits bytes into lines that own their text and ending, and reads whole files, throwing IoError
 * on failure.
 */
#include "formats/TextLines.h"

#include "platform/Errors.h"
#include "platform/Messages.h"

#include <QFile>

QList<TextLine> SplitTextLines(const QByteArray& data) {
    static const QByteArray CrLf = QByteArrayLiteral("\r\n");
    static const QByteArray Lf = QByteArrayLiteral("\n");
    QList<TextLine> lines;
    ForEachTextLine(data, [&lines](QByteArrayView text, QByteArrayView ending) {
        // The text is copied, so the lines may outlive `data`; the endings share two static
        // arrays.
        lines.append({text.toByteArray(), ending.isEmpty() ? QByteArray() : ending.size() == 2 ? CrLf : Lf});
    });
    return lines;
}

QByteArray ReadWholeFileOrThrow(const QString& path) {
    QFile file(path);
    if (!file.exists())
        throw IoError(Msg::Text(Msg::FileNotFoundAt).arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw IoError(Msg::Text(Msg::UnableToRead).arg(path));
    // readAll reports no failure itself, so without the check of error() a partial read would pass
    // as the whole file.
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw IoError(Msg::Text(Msg::UnableToRead).arg(path));
    return data;
}
