#include "game/MessageCache.h"

#include "formats/TextLines.h"
#include "platform/AtomicWrite.h"
#include "platform/IniProfile.h"

#include <QByteArrayView>
#include <QFile>
#include <QHash>
#include <QList>
#include <QSet>

#include <algorithm>
#include <charconv>

namespace {

const QByteArray Header = QByteArrayLiteral("[Descriptions]");
const QByteArray Section = QByteArrayLiteral("Descriptions");
const QByteArray LineEnd = QByteArrayLiteral("\r\n");

const QByteArray ChangedSection = QByteArrayLiteral("Edited");

// The message number a line of a message file starts with, as the cache would key it, or a
// null array for a line that is no message line.
QByteArray NumberOf(const QByteArray& line) {
    if (!line.startsWith('{'))
        return {};
    const qsizetype close = line.indexOf('}');
    return close < 0 ? QByteArray() : line.mid(1, close - 1).trimmed();
}

// Whether the line's third field, the text, is opened and not closed on the line: the message
// goes on over the next lines.
bool TextGoesOn(QByteArrayView line) {
    qsizetype pos = 0;
    for (int field = 0; field < 3; ++field) {
        const qsizetype open = line.indexOf('{', pos);
        if (open < 0)
            return false;
        const qsizetype close = line.indexOf('}', open + 1);
        if (close < 0)
            return field == 2;
        pos = close + 1;
    }
    return false;
}

QByteArrayView TextOf(const TextLine& line) { return line.text; }
QByteArrayView TextOf(QByteArrayView line) { return line; }

// How many lines the message starting at `first` takes: its continuation lines up to the one
// that closes its text, when there is one before the next message line.
template <typename Lines> qsizetype MessageSpan(const Lines& lines, qsizetype first) {
    if (!TextGoesOn(TextOf(lines[first])))
        return 1;
    for (qsizetype next = first + 1; next < lines.size() && !TextOf(lines[next]).startsWith('{'); ++next)
        if (TextOf(lines[next]).contains('}'))
            return next - first + 1;
    return 1;
}

// The cache line of a message line into `out` (replacing what it held); false when the line is
// not carried into the cache.
bool CacheLineInto(QByteArrayView messageLine, QByteArray& out) {
    if (messageLine.isEmpty() || messageLine[0] != '{')
        return false;
    // Without the opening brace, and the closing brace of the text or whatever the last character is.
    const QByteArrayView line = messageLine.sliced(1).chopped(messageLine.size() > 1 ? 1 : 0);
    out.truncate(0); // keeps the buffer
    const qsizetype close = line.indexOf('}');
    if (close < 0) {
        out += line;
        return true;
    }
    // In a well-formed line: "}{}{" between the number and the text.
    out += line.first(close);
    out += '=';
    out += line.sliced(std::min(close + 4, line.size()));
    return true;
}

} // namespace

std::optional<QByteArray> CacheLineOf(const QByteArray& messageLine) {
    QByteArray line;
    if (!CacheLineInto(messageLine, line))
        return std::nullopt;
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
    WriteFileAtomically(cachePath, MessageCacheOf(ReadWholeFileOrThrow(messagePath)));
}

namespace {

// Calls `take` with each line the cache of the message file `source` holds, in order: a view
// valid until the next call.
template <typename Take> void ForEachCacheLine(const QByteArray& source, Take take) {
    QList<QByteArrayView> lines;
    lines.reserve(source.count('\n') + 1);
    ForEachTextLine(source, [&lines](QByteArrayView text, QByteArrayView) { lines.append(text); });
    QByteArray joined, cacheLine; // buffers reused for every line
    for (qsizetype i = 0; i < lines.size();) {
        // A message whose text goes on over the next lines is one text, as the game reads it:
        // its lines joined, their line ends left out.
        const qsizetype span = lines[i].startsWith('{') ? MessageSpan(lines, i) : 1;
        QByteArrayView message = lines[i];
        if (span > 1) {
            joined.truncate(0);
            for (qsizetype next = i; next < i + span; ++next)
                joined += lines[next];
            message = joined;
        }
        i += span;
        // A line that would read as a section header ("{[Edited]}" gives "[Edited") has no
        // number to be found by, and would take the lines after it out of [Descriptions] or
        // pose as the session's record of changes: left out. The write-back goes by number, so
        // the message file keeps it as it is.
        if (CacheLineInto(message, cacheLine) && !QByteArrayView(cacheLine).trimmed().startsWith('['))
            take(QByteArrayView(cacheLine));
    }
}

} // namespace

QByteArray MessageCacheOf(const QByteArray& source) {
    QByteArray cache = Header + LineEnd;
    cache.reserve(source.size() + 64);
    ForEachCacheLine(source, [&cache](QByteArrayView line) {
        cache += line;
        cache += LineEnd;
    });
    return cache;
}

QList<MessageText> ChangedMessageTexts(const QString& cachePath) {
    // The cache first: when it cannot be read, the message file stays as it was.
    ReadWholeFileOrThrow(cachePath);
    const QList<int> changed = ChangedMessageNumbers(cachePath);
    QList<MessageText> texts;
    if (changed.isEmpty())
        return texts;
    const IniProfile::Snapshot cache(cachePath);
    texts.reserve(changed.size());
    for (const int number : changed)
        texts.append({number, cache.ReadString(Section, QByteArray::number(number), QByteArray())});
    return texts;
}

int FlushMessageCache(const QString& cachePath, const QString& messagePath) {
    const QList<MessageText> texts = ChangedMessageTexts(cachePath);
    WriteMessageTexts(messagePath, texts);
    return int(texts.size());
}

void BuildMessageCacheOf(const QByteArray& messageFile, const QString& cachePath) {
    WriteFileAtomically(cachePath, MessageCacheOf(messageFile));
}

QByteArray WithMessageTexts(const QByteArray& before, const QList<MessageText>& texts) {
    if (texts.isEmpty())
        return before;
    QHash<QByteArray, QByteArray> pending; // number -> its message line; the last text given wins
    QList<QByteArray> order;                // the numbers in the order first given
    pending.reserve(texts.size());
    for (const MessageText& text : texts) {
        const QByteArray key = QByteArray::number(text.number);
        if (!pending.contains(key))
            order.append(key);
        // A cache line "number=text" gives the message line; with a number it always gives one.
        pending.insert(key, *MessageLineOf(key + '=' + text.text));
    }
    const QList<TextLine> source = SplitTextLines(before);

    // One pass: the first message of each changed number replaced where it stands.
    QList<TextLine> lines;
    lines.reserve(source.size() + pending.size());
    for (qsizetype i = 0; i < source.size();) {
        const auto found = pending.constFind(NumberOf(source[i].text));
        if (found == pending.cend()) {
            lines.append(source[i++]);
            continue;
        }
        const qsizetype span = MessageSpan(source, i);
        lines.append({*found, source[i + span - 1].ending});
        pending.erase(found);
        i += span;
    }
    // The numbers the file lacks, at its end in the order they were given.
    for (const QByteArray& key : order) {
        const auto found = pending.constFind(key);
        if (found == pending.cend())
            continue;
        if (!lines.isEmpty() && lines.last().ending.isEmpty())
            lines.last().ending = LineEnd;
        lines.append({*found, LineEnd});
    }

    QByteArray after;
    after.reserve(before.size() + 64);
    for (const TextLine& line : lines)
        after += line.text + line.ending;
    return after;
}

void WriteMessageTexts(const QString& messagePath, const QList<MessageText>& texts) {
    if (texts.isEmpty())
        return;
    const QByteArray before = QFile::exists(messagePath) ? ReadWholeFileOrThrow(messagePath) : QByteArray();
    const QByteArray after = WithMessageTexts(before, texts);
    if (after != before || !QFile::exists(messagePath))
        WriteFileAtomically(messagePath, after);
}

QByteArray ReadMessageText(const QString& cachePath, int number) {
    return IniProfile::ReadString(cachePath, Section, QByteArray::number(number), QByteArray());
}

MessageTexts MessageTexts::OfMessageFile(const QByteArray& messageFile) {
    // Straight into a table by number, read as the cache would read: the first line of a key,
    // its key without blanks around and letter case, its text cut as the cache's reads cut it.
    auto texts = std::make_shared<std::vector<std::pair<int, QByteArray>>>();
    texts->reserve(std::size_t(messageFile.count('\n') + 1));
    ForEachCacheLine(messageFile, [&texts](QByteArrayView line) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            return;
        const QByteArrayView key = line.first(eq).trimmed();
        bool isNumber = false;
        const int number = key.toInt(&isNumber);
        // Found by the number's own spelling alone ("0100" is no key of message 100).
        char spelling[16];
        const auto spelt = std::to_chars(spelling, spelling + sizeof spelling, number);
        if (isNumber && key == QByteArrayView(spelling, spelt.ptr - spelling)) {
            const QByteArrayView text = line.sliced(eq + 1);
            const qsizetype kept = std::min<qsizetype>(text.size(), IniProfile::MaxReadLength);
            texts->emplace_back(number, text.first(kept).toByteArray());
        }
    });
    // Message files are in number order as a rule; a number given again keeps its first text.
    const auto byNumber = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(texts->begin(), texts->end(), byNumber))
        std::stable_sort(texts->begin(), texts->end(), byNumber);
    const auto sameNumber = [](const auto& a, const auto& b) { return a.first == b.first; };
    texts->erase(std::unique(texts->begin(), texts->end(), sameNumber), texts->end());
    MessageTexts result(IniProfile::Snapshot::OfText({}));
    result.m_texts = std::move(texts);
    result.m_utf8 = IsUtf8Text(messageFile);
    return result;
}

QByteArray MessageTexts::Text(int number) const {
    if (m_texts) {
        const auto found = std::lower_bound(m_texts->begin(), m_texts->end(), number,
                                            [](const auto& text, int wanted) { return text.first < wanted; });
        return found != m_texts->end() && found->first == number ? found->second : QByteArray();
    }
    return m_cache.ReadString(Section, QByteArray::number(number), QByteArray());
}

QList<int> MessageTexts::Numbers() const {
    QList<int> numbers;
    if (!m_texts)
        return numbers;
    numbers.reserve(qsizetype(m_texts->size()));
    for (const auto& text : *m_texts)
        numbers.append(text.first);
    return numbers;
}

void WriteMessageText(const QString& cachePath, int number, const QByteArray& text) {
    IniProfile::WriteBatch batch(cachePath);
    IniProfile::WriteString(cachePath, Section, QByteArray::number(number), text);
    IniProfile::WriteString(cachePath, ChangedSection, QByteArray::number(number), QByteArrayLiteral("1"));
    batch.Commit();
}

bool HasMessage(const QString& cachePath, int number) {
    // A default no message text can be: texts are single lines without NUL.
    static const QByteArray Missing("\0missing\0", 9);
    return IniProfile::ReadString(cachePath, Section, QByteArray::number(number), Missing) != Missing;
}

void SaveItemTexts(const QString& cachePath, int number, const std::optional<QByteArray>& name,
                   const std::optional<QByteArray>& description) {
    IniProfile::WriteBatch batch(cachePath);
    if (name)
        WriteMessageText(cachePath, number, *name);
    if (description)
        WriteMessageText(cachePath, number + 1, *description);
    batch.Commit();
}

QList<int> ChangedMessageNumbers(const QString& cachePath) {
    // The section is small (two keys per saved item); the cache may be large, so read its
    // lines once rather than look up every possible key.
    QList<int> numbers;
    QSet<int> seen;
    bool inSection = false;
    for (const TextLine& line : SplitTextLines(ReadWholeFileOrThrow(cachePath))) {
        const QByteArray text = line.text.trimmed();
        if (text.startsWith('[')) {
            inSection = text.endsWith(']') && text.mid(1, text.size() - 2).trimmed().toLower() == ChangedSection.toLower();
            continue;
        }
        const qsizetype eq = text.indexOf('=');
        if (!inSection || eq < 0)
            continue;
        bool ok = false;
        const int number = text.left(eq).trimmed().toInt(&ok);
        if (ok && !seen.contains(number)) {
            seen.insert(number);
            numbers.append(number);
        }
    }
    return numbers;
}

QList<CachedMessage> CachedMessagesOf(const QString& cachePath, const QList<int>& numbers) {
    const QList<int> changed = ChangedMessageNumbers(cachePath);
    QList<CachedMessage> messages;
    for (const int number : numbers)
        messages.append({number,
                         HasMessage(cachePath, number) ? std::optional<QByteArray>(ReadMessageText(cachePath, number))
                                                       : std::nullopt,
                         changed.contains(number)});
    return messages;
}

void RestoreCachedMessages(const QString& cachePath, const QList<CachedMessage>& messages) {
    IniProfile::WriteBatch batch(cachePath);
    for (const CachedMessage& message : messages) {
        const QByteArray key = QByteArray::number(message.number);
        if (message.text)
            IniProfile::WriteString(cachePath, Section, key, *message.text);
        else
            IniProfile::DeleteKey(cachePath, Section, key);
        if (message.changed)
            IniProfile::WriteString(cachePath, ChangedSection, key, QByteArrayLiteral("1"));
        else
            IniProfile::DeleteKey(cachePath, ChangedSection, key);
    }
    batch.Commit();
}
