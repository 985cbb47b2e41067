#include "formats/MessageFileCheck.h"

#include "formats/TextCodec.h"
#include "platform/Messages.h"

namespace {

constexpr int FieldsPerMessage = 3;

bool IsWholeNumber(const QByteArray& field) {
    const QByteArray digits = field.trimmed();
    qsizetype i = digits.startsWith('-') || digits.startsWith('+') ? 1 : 0;
    if (i == digits.size())
        return false;
    for (; i < digits.size(); ++i)
        if (digits[i] < '0' || digits[i] > '9')
            return false;
    return true;
}

// Why the game could not use these fields as a message, or a null text when it could.
QString ProblemOf(const QList<QByteArray>& fields, const GameCodePage& codePage) {
    if (fields.size() != FieldsPerMessage)
        return Msg::Text(Msg::MessageLineFieldCount);
    for (const QByteArray& f : fields)
        if (f.size() > MaxMessageFieldBytes)
            return Msg::Text(Msg::MessageLineFieldTooLong).arg(f.size());
    if (!IsWholeNumber(fields.first()))
        return Msg::Text(Msg::MessageLineNotANumber).arg(codePage.Decode(fields.first()));
    return QString();
}

struct MessageRead {
    qsizetype next = 0;        // the first line after the message
    qsizetype problemLine = 0; // 0-based
    QString reason;            // null: the game loads it
};

// Reads the message that begins on line `first`. The game reads a field up to its "}" across
// line ends, which are not part of the field, so a field open at a line end goes on at the
// next line.
MessageRead ReadMessage(const QList<QByteArray>& lines, qsizetype first, const GameCodePage& codePage) {
    QList<QByteArray> fields;
    QByteArray field;
    qsizetype fieldLine = -1; // where the open field began; -1: none is open
    for (qsizetype i = first; i < lines.size(); ++i) {
        for (const char c : lines[i]) {
            if (c == '{') {
                // A field from an earlier line most likely lacks its "}", and this line begins
                // the next message: it is checked as one.
                if (fieldLine >= 0)
                    return {fieldLine < i ? i : i + 1, fieldLine, Msg::Text(Msg::MessageLineBrace)};
                fieldLine = i;
                field.clear();
            } else if (c == '}') {
                if (fieldLine < 0)
                    return {i + 1, first, Msg::Text(Msg::MessageLineBrace)};
                fieldLine = -1;
                fields.append(field);
            } else if (fieldLine >= 0) {
                field += c;
            }
        }
        if (fieldLine < 0)
            return {i + 1, first, ProblemOf(fields, codePage)};
    }
    return {lines.size(), fieldLine, Msg::Text(Msg::MessageLineBrace)};
}

} // namespace

QList<MessageLineProblem> UnloadableMessageLines(const QByteArray& bytes, const GameCodePage& codePage) {
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    QList<MessageLineProblem> problems;
    for (qsizetype i = 0; i < lines.size();) {
        if (!lines[i].contains('{') && !lines[i].contains('}')) {
            ++i;
            continue;
        }
        const MessageRead message = ReadMessage(lines, i, codePage);
        if (!message.reason.isNull())
            problems.append({int(message.problemLine) + 1, message.reason});
        i = message.next;
    }
    return problems;
}
