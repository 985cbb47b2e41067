/*
 * Walks a message file's bytes line by line and reports each brace-bearing line that does not read
 * as three fields. UnloadableMessageLines splits and filters the lines, and ProblemOf scans one
 * line and returns its first problem, with brace errors found before field count, length and
 * number.
 */
#include "gamedata/MessageFileCheck.h"

#include "gamedata/TextCodec.h"
#include "platform/Messages.h"

namespace {

constexpr int FieldsPerMessage = 3;

bool IsWholeNumber(const QByteArray& field) {
    // Outer blanks and one leading sign are accepted, so " -12 " passes; an empty field or a lone
    // "+" fails because no digit is left.
    const QByteArray digits = field.trimmed();
    qsizetype i = digits.startsWith('-') || digits.startsWith('+') ? 1 : 0;
    if (i == digits.size())
        return false;
    for (; i < digits.size(); ++i)
        if (digits[i] < '0' || digits[i] > '9')
            return false;
    return true;
}

// Why the game could not read this line, or a null text when it could.
QString ProblemOf(const QByteArray& line) {
    QList<QByteArray> fields;
    bool inField = false;
    QByteArray field;
    for (const char c : line) {
        if (c == '{') {
            if (inField)
                return Msg::Text(Msg::MessageLineBrace);
            inField = true;
            field.clear();
        } else if (c == '}') {
            if (!inField)
                return Msg::Text(Msg::MessageLineBrace);
            inField = false;
            fields.append(field);
        } else if (inField) {
            field += c;
        }
    }
    if (inField)
        return Msg::Text(Msg::MessageLineBrace);
    if (fields.size() != FieldsPerMessage)
        return Msg::Text(Msg::MessageLineFieldCount);
    for (const QByteArray& f : fields)
        if (f.size() > MaxMessageFieldBytes)
            return Msg::Text(Msg::MessageLineFieldTooLong).arg(f.size());
    if (!IsWholeNumber(fields.first()))
        return Msg::Text(Msg::MessageLineNotANumber).arg(DecodeGameText(fields.first()));
    return QString();
}

} // namespace

QList<MessageLineProblem> UnloadableMessageLines(const QByteArray& bytes) {
    QList<MessageLineProblem> problems;
    int number = 0;
    for (QByteArray line : bytes.split('\n')) {
        ++number;
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.contains('{') && !line.contains('}'))
            continue;
        const QString reason = ProblemOf(line);
        if (!reason.isNull())
            problems.append({number, reason});
    }
    return problems;
}
