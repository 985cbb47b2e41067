#pragma once

#include "platform/IniProfile.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A message file (.msg) and its INI twin, the message cache: "[Descriptions]" and one line
// "number=text" per message line of the file. Texts are bytes in the game's code page.

// The item texts' cache, the one the user edits, under the game folder.
inline constexpr char ItemTextCachePath[] = "\\data\\text\\english\\game\\pro_item.ini";
inline constexpr char ItemTextMessagePath[] = "\\data\\text\\english\\game\\pro_item.msg";

// Replaces the cache with a fresh conversion of the message file. A message file that cannot
// be read leaves the cache untouched. Throws IoError.
void BuildMessageCache(const QString& messagePath, const QString& cachePath);

// Writes the cache back into the message file. Lines the cache does not carry (comments,
// blank and indented lines, the continuation lines of a message of several lines, messages
// with a sound field) and messages whose text did not change stay in place byte for byte;
// a changed message is written as {number}{}{text} in its place; a message the cache gained
// is added at the end. The message file is replaced atomically: a failure leaves it as it was.
// Throws IoError.
void FlushMessageCache(const QString& cachePath, const QString& messagePath);

// The cache line that one line of a message file becomes, or nothing when the line is not
// carried into the cache.
std::optional<QByteArray> CacheLineOf(const QByteArray& messageLine);

// The message line that one cache line becomes, or nothing when it gives no line at all.
std::optional<QByteArray> MessageLineOf(const QByteArray& cacheLine);

// Single texts by message number, through the INI profile functions: an empty text when the
// message is missing; at most 2047 characters.
QByteArray ReadMessageText(const QString& cachePath, int number);
void WriteMessageText(const QString& cachePath, int number, const QByteArray& text);

// The cache's texts as they are now, for listings that look up thousands of them: the same
// texts as ReadMessageText, with one look at the disk in all.
class MessageTexts {
public:
    explicit MessageTexts(const QString& cachePath) : m_cache(cachePath) {}
    QByteArray Text(int number) const;

private:
    IniProfile::Snapshot m_cache;
};
