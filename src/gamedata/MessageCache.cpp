#include "gamedata/MessageCache.h"

#include "gamedata/TextLines.h"
#include "platform/AtomicWrite.h"
#include "platform/IniProfile.h"

#include <QFile>

namespace {

const QByteArray Header = QByteArrayLiteral("[Descriptions]");
const QByteArray Section = QByteArrayLiteral("Descriptions");
const QByteArray LineEnd = QByteArrayLiteral("\r\n");

// The key of a cache line as the profile functions match it; null for a line without "=",
// which no key ever reaches.
QByteArray KeyOf(const QByteArray& cacheLine) {
    const qsizetype eq = cacheLine.indexOf('=');
    return eq < 0 ? QByteArray() : cacheLine.left(eq).trimmed().toLower();
}

} // namespace

std::optional<QByteArray> CacheLineOf(const QByteArray& messageLine) {
    if (messageLine.isEmpty() || messageLine[0] != '{')
        return std::nullopt;
    QByteArray line = messageLine.mid(1);
    line.chop(1); // the closing brace of the text, or whatever the last character is
    const qsizetype close = line.indexOf('}');
    if (close >= 0) {
        // In a well-formed line: "}{}{" between the number and the text.
        line.remove(close, 4);
        line.insert(close, '=');
    }
    return line;
}

std::optional<QByteArray> MessageLineOf(const QByteArray& cacheLine) {
    if (cacheLine.isEmpty() || cacheLine == " ")
        return std::nullopt;
    QByteArray line = '{' + cacheLine + '}';
    const qsizetype eq = line.indexOf('=');
    if (eq >= 0) {
        line[eq] = '}';
        line.insert(eq + 1, "{}{");
    }
    return line;
}

void BuildMessageCache(const QString& messagePath, const QString& cachePath) {
    const QByteArray source = ReadWholeFileOrThrow(messagePath);
    QByteArray cache = Header + LineEnd;
    cache.reserve(source.size() + 64);
    for (const TextLine& line : SplitTextLines(source)) {
        if (const auto cacheLine = CacheLineOf(line.text)) {
            cache += *cacheLine;
            cache += LineEnd;
        }
    }
    WriteFileAtomically(cachePath, cache);
}

void FlushMessageCache(const QString& cachePath, const QString& messagePath) {
    // The cache first: when it cannot be read, the message file stays as it was.
    QList<TextLine> cacheLines = SplitTextLines(ReadWholeFileOrThrow(cachePath));
    if (!cacheLines.isEmpty())
        cacheLines.removeFirst(); // the section header, whatever it holds
    const QList<TextLine> sourceLines =
        QFile::exists(messagePath) ? SplitTextLines(ReadWholeFileOrThrow(messagePath)) : QList<TextLine>();

    // The cache changes only by values replaced in place and by new keys inserted, never by
    // removal; so walking both in order pairs each carried source line with its cache line,
    // and cache lines that pair with none are the messages added since the cache was built.
    QByteArray out;
    QList<QByteArray> added;
    qsizetype next = 0;
    for (const TextLine& source : sourceLines) {
        const auto built = CacheLineOf(source.text);
        if (!built) {
            out += source.text + source.ending;
            continue;
        }
        const QByteArray builtKey = KeyOf(*built);
        while (next < cacheLines.size() && cacheLines[next].text != *built &&
               (builtKey.isNull() || KeyOf(cacheLines[next].text) != builtKey))
            added.append(cacheLines[next++].text);
        if (next == cacheLines.size() || cacheLines[next].text == *built) {
            // Unchanged, or (never in normal use) missing from the cache: the line as it was.
            if (next < cacheLines.size())
                ++next;
            out += source.text + source.ending;
            continue;
        }
        if (const auto changed = MessageLineOf(cacheLines[next++].text))
            out += *changed + LineEnd;
    }
    while (next < cacheLines.size())
        added.append(cacheLines[next++].text);

    for (const QByteArray& cacheLine : added) {
        const auto line = MessageLineOf(cacheLine);
        if (!line)
            continue;
        if (!out.isEmpty() && !out.endsWith('\n'))
            out += LineEnd;
        out += *line + LineEnd;
    }
    WriteFileAtomically(messagePath, out);
}

QByteArray ReadMessageText(const QString& cachePath, int number) {
    return IniProfile::ReadString(cachePath, Section, QByteArray::number(number), QByteArray());
}

QByteArray MessageTexts::Text(int number) const {
    return m_cache.ReadString(Section, QByteArray::number(number), QByteArray());
}

void WriteMessageText(const QString& cachePath, int number, const QByteArray& text) {
    IniProfile::WriteString(cachePath, Section, QByteArray::number(number), text);
}
