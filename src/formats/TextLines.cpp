#include "formats/TextLines.h"

#include "platform/Errors.h"
#include "platform/Messages.h"

#include <QFile>

QList<TextLine> SplitTextLines(const QByteArray& data) {
    QList<TextLine> lines;
    qsizetype start = 0;
    while (start < data.size()) {
        const qsizetype lf = data.indexOf('\n', start);
        if (lf < 0) {
            lines.append({data.mid(start), {}});
            break;
        }
        const bool cr = lf > start && data[lf - 1] == '\r';
        lines.append({data.mid(start, lf - start - (cr ? 1 : 0)), cr ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n")});
        start = lf + 1;
    }
    return lines;
}

QByteArray ReadWholeFileOrThrow(const QString& path) {
    QFile file(path);
    if (!file.exists())
        throw IoError(Msg::Text(Msg::FileNotFoundAt).arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw IoError(Msg::Text(Msg::UnableToRead).arg(path));
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw IoError(Msg::Text(Msg::UnableToRead).arg(path));
    return data;
}
