#pragma once

#include "formats/TextCodec.h"
#include "platform/IniProfile.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <utility>
#include <vector>
#include <optional>

// A message file (.msg) and its INI twin, the message cache: "[Descriptions]" and one line
// "number=text" per message line of the file. Texts are bytes in the game's code page.

// Replaces the cache with a fresh conversion of the message file. A message file that cannot
// be read leaves the cache untouched. Throws IoError.
void BuildMessageCache(const QString& messagePath, const QString& cachePath);
// The same from the message file's bytes (the copy the game loads, read in memory).
void BuildMessageCacheOf(const QByteArray& messageFile, const QString& cachePath);
// The cache that a message file's bytes convert to.
QByteArray MessageCacheOf(const QByteArray& messageFile);

// Writes the messages the session changed (those written with WriteMessageText or
// SaveItemTexts, which the cache remembers) into the message file as it is on disk now, by
// number: the first message of that number is replaced in place by {number}{}{text} (with
// its continuation lines, when its text went on over several lines), a number the file lacks
// is added at the end, and every other line stays byte for byte. So a file that another
// program changed meanwhile loses none of its changes, and no number appears twice. Nothing
// changed: the file is not touched. The file is replaced atomically: a failure leaves it as it
// was. Returns how many messages were written. Throws IoError.
int FlushMessageCache(const QString& cachePath, const QString& messagePath);

// Writes texts into the message file by number the same way, without a cache: for writers that
// change many texts at once (an import), which then write the file once. A number given twice
// takes its last text. Throws IoError.
struct MessageText {
    int number = 0;
    QByteArray text; // in the game's code page
};
void WriteMessageTexts(const QString& messagePath, const QList<MessageText>& texts);
// The message file's bytes `before` with `texts` written in by number, as WriteMessageTexts
// writes them.
QByteArray WithMessageTexts(const QByteArray& before, const QList<MessageText>& texts);
// The texts the session changed (FlushMessageCache's), with their numbers. Throws IoError when
// the cache cannot be read.
QList<MessageText> ChangedMessageTexts(const QString& cachePath);

// The cache line that one line of a message file becomes, or nothing when the line is not
// carried into the cache.
std::optional<QByteArray> CacheLineOf(const QByteArray& messageLine);

// The message line that one cache line becomes, or nothing when it gives no line at all.
std::optional<QByteArray> MessageLineOf(const QByteArray& cacheLine);

// Single texts by message number, through the INI profile functions: an empty text when the
// message is missing; at most 2047 characters. A write also records the number as changed by
// the session, in the same atomic rewrite of the cache.
QByteArray ReadMessageText(const QString& cachePath, int number);
void WriteMessageText(const QString& cachePath, int number, const QByteArray& text);
// Whether the cache holds message `number` at all (an empty text included).
bool HasMessage(const QString& cachePath, int number);

// An item's name (message `number`) and description (`number` + 1), each only when given, in
// one atomic rewrite of the cache.
void SaveItemTexts(const QString& cachePath, int number, const std::optional<QByteArray>& name,
                   const std::optional<QByteArray>& description);

// Messages `numbers` as the cache holds them now (the text, or none; whether the session
// changed it), and putting them back so: for a step that takes back the texts it wrote.
struct CachedMessage {
    int number = 0;
    std::optional<QByteArray> text;
    bool changed = false;
};
QList<CachedMessage> CachedMessagesOf(const QString& cachePath, const QList<int>& numbers);
// Throws IoError.
void RestoreCachedMessages(const QString& cachePath, const QList<CachedMessage>& messages);

// The numbers the session changed, in the order they were first written.
QList<int> ChangedMessageNumbers(const QString& cachePath);

// The cache's texts as they are now, for listings that look up thousands of them: the same
// texts as ReadMessageText, with one look at the disk in all.
class MessageTexts {
public:
    explicit MessageTexts(const QString& cachePath) : m_cache(cachePath) {}
    // The texts of a message file's bytes (one an archive holds), read as its cache would give them.
    static MessageTexts OfMessageFile(const QByteArray& messageFile);
    QByteArray Text(int number) const;
    // The numbers that have a message, in order: for texts of a message file (OfMessageFile);
    // a cache's give none.
    QList<int> Numbers() const;
    // The code page its texts are in: UTF-8 for a message file in UTF-8 (IsUtf8Text), else
    // `gameCodePage`. A cache's are always in the game's.
    GameCodePage CodePage(const GameCodePage& gameCodePage) const {
        return m_utf8 ? GameCodePage::Utf8() : gameCodePage;
    }

private:
    explicit MessageTexts(IniProfile::Snapshot cache) : m_cache(std::move(cache)) {}
    IniProfile::Snapshot m_cache;
    // A message file's, read in memory: by number in ascending order, one text each.
    std::shared_ptr<const std::vector<std::pair<int, QByteArray>>> m_texts;
    bool m_utf8 = false;
};
