/*
 * Checks the round trip between a message file, with lines such as {100}{}{Knife}, and its INI
 * cache, where the same message is 100=Knife under [Descriptions]. BuildMessageCache makes the
 * cache, ReadMessageText and WriteMessageText work on it by number, and FlushMessageCache merges
 * it back. The conversion of single lines loses detail, so the merge has to keep unedited lines
 * from the message file itself and use converted lines only for edited or new messages, or when
 * there is no message file yet.
 */
#include "gamedata/MessageCache.h"
#include "platform/Errors.h"
#include "platform/IniProfile.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// An absent cacheLine means the line is not carried into the cache, which differs from a carried
// line that is empty, as "{" gives. writtenBack is compared only when there is a cache line, and
// is absent when that line produces no message line.
struct LineCase {
    QByteArray messageLine;
    std::optional<QByteArray> cacheLine;
    std::optional<QByteArray> writtenBack;
};

TEST(MessageLineConversion, BuildsAndWritesBackEachLineAsTheGameToolsDid) {
    // The rows follow from a fixed cut: the first and last characters go, then the first } and the
    // three characters after it become =. So {104}{snd}{Text} loses "}{sn" and gives 104=d}{Text,
    // and an unclosed {105} line loses the last letter of its text.
    const LineCase cases[] = {{"{100}{}{Knife}", "100=Knife", "{100}{}{Knife}"},
                              {"{101}{}{A=B}", "101=A=B", "{101}{}{A=B}"},
                              {"{102}{}{}", "102=", "{102}{}{}"},
                              {"{103}{}{x}y}", "103=x}y", "{103}{}{x}y}"},
                              {"{104}{snd}{Text}", "104=d}{Text", "{104}{}{d}{Text}"},
                              {"{105}{}{Upper part", "105=Upper par", "{105}{}{Upper par}"},
                              {"{137}{}{ERROR -- UNIMPED}  # was -- Friendly Foe",
                               "137=ERROR -- UNIMPED}  # was -- Friendly Fo",
                               "{137}{}{ERROR -- UNIMPED}  # was -- Friendly Fo}"},
                              {"{", "", std::nullopt},
                              {"{}", "", std::nullopt},
                              {"{ }", " ", std::nullopt},
                              {"{  }", "  ", "{  }"},
                              {"{[Other]}", "[Other]", "{[Other]}"},
                              {"lower}", std::nullopt, std::nullopt},
                              {"# comment", std::nullopt, std::nullopt},
                              {"", std::nullopt, std::nullopt},
                              {" {106}{}{indented}", std::nullopt, std::nullopt}};
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.messageLine.toStdString());
        const auto cacheLine = CacheLineOf(c.messageLine);
        EXPECT_EQ(cacheLine, c.cacheLine);
        if (cacheLine) {
            // On the way back the first = becomes }{}{ and the line is put in braces, so 101=A=B
            // keeps its second =. An empty line and a single space give nothing, while two spaces
            // already give a line.
            EXPECT_EQ(MessageLineOf(*cacheLine), c.writtenBack);
        }
    }
}

class MessageCacheTest : public ::testing::Test {
protected:
    QString Msg(const QByteArray& content) { return m_dir.Write(QStringLiteral("pro_item.msg"), content); }
    // Only names the path. No cache exists until a test builds or writes one, which the failed
    // write-back test depends on.
    QString Cache() const { return m_dir.File(QStringLiteral("pro_item.ini")); }
    TempFolder m_dir;
};

TEST_F(MessageCacheTest, BuildWritesTheHeaderThenOneLinePerCarriedMessage) {
    // The comment, the blank line and the indented 102 are not carried, because a carried line
    // must start with {. Both messages numbered 100 are, in file order, and the last one gets a
    // line end in the cache although it has none here.
    const QString msg = Msg("# items\r\n{100}{}{Knife}\r\n\r\n{101}{}{A sharp blade}\r\n  {102}{}{x}\r\n{100}{}{Dup}");
    BuildMessageCache(msg, Cache());
    EXPECT_EQ(ReadWholeFile(Cache()), "[Descriptions]\r\n100=Knife\r\n101=A sharp blade\r\n100=Dup\r\n");
    EXPECT_EQ(ReadMessageText(Cache(), 100), "Knife"); // the first of duplicate numbers
    EXPECT_EQ(ReadMessageText(Cache(), 101), "A sharp blade");
    // A number that is not in the cache reads as empty text, not as an error.
    EXPECT_EQ(ReadMessageText(Cache(), 999), "");
}

TEST_F(MessageCacheTest, EmptyFilesConvertToEmptyFiles) {
    BuildMessageCache(Msg(""), Cache());
    EXPECT_EQ(ReadWholeFile(Cache()), "[Descriptions]\r\n");
    // Now the cache lacks even its header and the target does not exist yet.
    WriteWholeFile(Cache(), "");
    const QString target = m_dir.File(QStringLiteral("fresh.msg"));
    FlushMessageCache(Cache(), target);
    EXPECT_EQ(ReadWholeFile(target), "");
}

TEST_F(MessageCacheTest, AMessageFileThatCannotBeReadLeavesTheCacheAlone) {
    // An old cache is planted first, so the test fails if BuildMessageCache empties or overwrites
    // it before the message file has been read.
    WriteWholeFile(Cache(), "[Descriptions]\r\n1=old\r\n");
    try {
        BuildMessageCache(m_dir.File(QStringLiteral("absent.msg")), Cache());
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(e.Text(), QStringLiteral("File not found: ") + m_dir.File(QStringLiteral("absent.msg")));
    }
    EXPECT_EQ(ReadWholeFile(Cache()), "[Descriptions]\r\n1=old\r\n");
}

TEST_F(MessageCacheTest, WriteBackWithoutEditsReturnsTheFileByteForByte) {
    // Every kind of line the cache does not carry, or carries altered, and no line end at the end.
    const QByteArray original = "# Comment line\r\n"
                                "\r\n"
                                "{100}{}{Knife}\r\n"
                                "{101}{}{A blade of two\r\n"
                                "lines}\r\n"
                                "   {102}{}{indented}\r\n"
                                "{103}{snd}{With sound}\r\n"
                                "{104}{}{Text}  # trailing comment\n"
                                "{0105}{}{leading zero}\r\n"
                                "{}\r\n"
                                "{100}{}{Duplicate}";
    const QString msg = Msg(original);
    BuildMessageCache(msg, Cache());
    // Converting every line back would damage this file: {103}{snd}{With sound} would return as
    // {103}{}{d}{With sound}, and the first half of 101 would lose its last letter. Unedited lines
    // must therefore come from the message file, not from the cache.
    FlushMessageCache(Cache(), msg);
    EXPECT_EQ(ReadWholeFile(msg), original);
}

TEST_F(MessageCacheTest, WriteBackChangesOnlyTheEditedMessagesAndAddsNewOnesAtTheEnd) {
    const QString msg = Msg("# Comment\r\n{100}{}{Knife}\r\n{101}{}{Old text}\r\n{103}{snd}{Sound}\r\n"
                            "{102}{}{Two\r\nlines}\r\n{}\r\n{104}{}{Last}");
    BuildMessageCache(msg, Cache());
    // Messages 101 and 104 exist and change in place; 200 and 201 are new and go to the end in the
    // order they were added, even though 104 is edited after them.
    WriteMessageText(Cache(), 101, "New text");
    WriteMessageText(Cache(), 200, "Added name");
    WriteMessageText(Cache(), 201, "Added description");
    WriteMessageText(Cache(), 104, "Changed last");
    FlushMessageCache(Cache(), msg);
    EXPECT_EQ(ReadWholeFile(msg), "# Comment\r\n{100}{}{Knife}\r\n{101}{}{New text}\r\n{103}{snd}{Sound}\r\n"
                                  "{102}{}{Two\r\nlines}\r\n{}\r\n{104}{}{Changed last}\r\n"
                                  "{200}{}{Added name}\r\n{201}{}{Added description}\r\n");
}

TEST_F(MessageCacheTest, AMessageAddedToAFileWithoutFinalLineEndStartsOnItsOwnLine) {
    const QString msg = Msg("{100}{}{Knife}");
    BuildMessageCache(msg, Cache());
    WriteMessageText(Cache(), 300, "New");
    FlushMessageCache(Cache(), msg);
    // The old last line gains a line end only because a message follows it; without edits it would
    // stay unterminated.
    EXPECT_EQ(ReadWholeFile(msg), "{100}{}{Knife}\r\n{300}{}{New}\r\n");
}

TEST_F(MessageCacheTest, WriteBackWithoutAMessageFileWritesTheCacheInMessageForm) {
    // With nothing to merge into, each cache line is converted on its own. The header, the empty
    // line and the single space drop out, two spaces become {  }, and a line without = is simply
    // put in braces.
    WriteWholeFile(Cache(), "[Descriptions]\r\n100=Knife\r\n\r\n \r\n  \r\nnoequals\r\n101=A=B\r\n");
    const QString target = m_dir.File(QStringLiteral("new.msg"));
    FlushMessageCache(Cache(), target);
    EXPECT_EQ(ReadWholeFile(target), "{100}{}{Knife}\r\n{  }\r\n{noequals}\r\n{101}{}{A=B}\r\n");
}

TEST_F(MessageCacheTest, AFailedWriteBackLeavesTheMessageFileAsItWas) {
    const QString msg = Msg("{100}{}{Knife}\r\n");
    // No cache: nothing to write back, and the message file stays.
    EXPECT_THROW(FlushMessageCache(Cache(), msg), IoError);
    EXPECT_EQ(ReadWholeFile(msg), "{100}{}{Knife}\r\n");
    // A folder where the message file should be: refused, the cache kept for another try.
    BuildMessageCache(msg, Cache());
    WriteMessageText(Cache(), 100, "Spear");
    const QString blocked = m_dir.File(QStringLiteral("blocked.msg"));
    // A folder cannot be written as a file, not even by root, so this failure does not depend on
    // the rights of the user running the tests.
    ASSERT_TRUE(QDir().mkpath(blocked));
    EXPECT_THROW(FlushMessageCache(Cache(), blocked), IoError);
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    EXPECT_EQ(ReadMessageText(Cache(), 100), "Spear");
}

TEST_F(MessageCacheTest, LongTextsAreReadCutButWrittenBackWhole) {
    const QByteArray text(3000, 'a');
    const QString msg = Msg("{100}{}{" + text + "}\r\n{101}{}{b}\r\n");
    BuildMessageCache(msg, Cache());
    EXPECT_EQ(ReadMessageText(Cache(), 100).size(), 2047);
    // The edit to 101 forces a real change to the file while 100 stays unedited. A merge that
    // fetched texts through ReadMessageText would cut message 100 from 3000 bytes to 2047.
    WriteMessageText(Cache(), 101, "c");
    FlushMessageCache(Cache(), msg);
    EXPECT_EQ(ReadWholeFile(msg), "{100}{}{" + text + "}\r\n{101}{}{c}\r\n");
}

TEST_F(MessageCacheTest, CodePageBytesPassThroughUnchanged) {
    // These bytes are not valid UTF-8, since 0xA3 cannot start a character, so decoding the text
    // as UTF-8 anywhere along the way would change them.
    const QByteArray polish = "{100}{}{\xA3\xF3\xEA\xB9 \x9C\x9F\xBF}\r\n";
    const QString msg = Msg(polish);
    BuildMessageCache(msg, Cache());
    EXPECT_EQ(ReadMessageText(Cache(), 100), "\xA3\xF3\xEA\xB9 \x9C\x9F\xBF");
    FlushMessageCache(Cache(), msg);
    EXPECT_EQ(ReadWholeFile(msg), polish);
}

} // namespace
