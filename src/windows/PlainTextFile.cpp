#include "windows/PlainTextFile.h"

#include "formats/TextCodec.h"
#include "formats/TextLines.h"
#include "platform/AtomicWrite.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

#include <QStringList>
#include <QTextDocument>

namespace {

// The first character of the line that the code page has no byte for, whole even where it takes
// two UTF-16 code units.
QString FirstUnstorable(const QString& line, const GameCodePage& codePage) {
    for (qsizetype j = 0; j < line.size(); ++j) {
        const bool pair = line[j].isHighSurrogate() && j + 1 < line.size() && line[j + 1].isLowSurrogate();
        const QString character = line.mid(j, pair ? 2 : 1);
        if (!codePage.CanEncode(character))
            return character;
        if (pair)
            ++j;
    }
    return line;
}

} // namespace

namespace PlainTextFile {

QString FromBytes(const QByteArray& bytes, const GameCodePage& codePage) {
    QString text = codePage.Decode(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // A lone CR ends a line in the box as well; saying so here keeps the text and the box alike.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QByteArray ToBytes(const QString& text, const GameCodePage& codePage) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    QByteArray bytes;
    bytes.reserve(text.size() + lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (!codePage.CanEncode(line))
            throw ConversionError(Msg::Text(Msg::LineNotInGameCodePage).arg(i + 1).arg(FirstUnstorable(line, codePage)));
        if (i > 0)
            bytes += "\r\n";
        bytes += codePage.Encode(line);
    }
    return bytes;
}

QString Read(const QString& path, const GameCodePage& codePage) {
    return FromBytes(ReadWholeFileOrThrow(path), codePage);
}

void Save(const QString& path, const QString& text, const GameCodePage& codePage) {
    WriteFileAtomically(path, ToBytes(text, codePage));
}

QString TextOf(const QTextDocument& document) {
    QString text = document.toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

} // namespace PlainTextFile
