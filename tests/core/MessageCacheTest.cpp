#include "game/MessageCache.h"
#include "platform/Errors.h"
#include "platform/IniProfile.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

struct LineCase {
    QByteArray messageLine;
    std::optional<QByteArray> cacheLine;
    std::optional<QByteArray> writtenBack;
};

TEST(MessageLineConversion, BuildsAndWritesBackEachLineAsTheGameToolsDid) {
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
            EXPECT_EQ(MessageLineOf(*cacheLine), c.writtenBack);
        }
    }
}

class MessageCacheTest : public ::testing::Test {
protected:
    QString Msg(const QByteArray& content) { return m_dir.Write(QStringLiteral("pro_item.msg"), content); }
    QString Cache() const { return m_dir.File(QStringLiteral("pro_item.ini")); }
    TempFolder m_dir;
};

TEST_F(MessageCacheTest, BuildWritesTheHeaderThenOneLinePerCarriedMessage) {
    // A text over two lines is one text, as the game reads it: the lines joined without their ends.
    const QString msg = Msg("# items\r\n{100}{}{Knife}\r\n\r\n{101}{}{A sharp blade}\r\n  {102}{}{x}\r\n"
                            "{103}{}{It jams \r\nwhen wet.}\r\n{100}{}{Dup}");
    BuildMessageCache(msg, Cache());
    EXPECT_EQ(ReadWholeFile(Cache()),
              "[Descriptions]\r\n100=Knife\r\n101=A sharp blade\r\n103=It jams when wet.\r\n100=Dup\r\n");
    EXPECT_EQ(ReadMessageText(Cache(), 100), "Knife"); // the first of duplicate numbers
    EXPECT_EQ(ReadMessageText(Cache(), 101), "A sharp blade");
    EXPECT_EQ(ReadMessageText(Cache(), 999), "");
}

TEST_F(MessageCacheTest, AnEmptyFileGivesAnEmptyCache) {
    BuildMessageCache(Msg(""), Cache());
    EXPECT_EQ(ReadWholeFile(Cache()), "[Descriptions]\r\n");
    // Nothing changed: nothing to write, and no message file is made.
    const QString target = m_dir.File(QStringLiteral("fresh.msg"));
    EXPECT_EQ(FlushMessageCache(Cache(), target), 0);
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(MessageCacheTest, AMessageFileThatCannotBeReadLeavesTheCacheAlone) {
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
    FlushMessageCache(Cache(), msg);
    EXPECT_EQ(ReadWholeFile(msg), original);
}

TEST_F(MessageCacheTest, WriteBackChangesOnlyTheEditedMessagesAndAddsNewOnesAtTheEnd) {
    const QString msg = Msg("# Comment\r\n{100}{}{Knife}\r\n{101}{}{Old text}\r\n{103}{snd}{Sound}\r\n"
                            "{102}{}{Two\r\nlines}\r\n{}\r\n{104}{}{Last}");
    BuildMessageCache(msg, Cache());
    WriteMessageText(Cache(), 101, "New text");
    WriteMessageText(Cache(), 200, "Added name");
    WriteMessageText(Cache(), 201, "Added description");
    WriteMessageText(Cache(), 104, "Changed last");
    FlushMessageCache(Cache(), msg);
    EXPECT_EQ(ReadWholeFile(msg), "# Comment\r\n{100}{}{Knife}\r\n{101}{}{New text}\r\n{103}{snd}{Sound}\r\n"
                                  "{102}{}{Two\r\nlines}\r\n{}\r\n{104}{}{Changed last}\r\n"
                                  "{200}{}{Added name}\r\n{201}{}{Added description}\r\n");
}

// Without a cache (an import writes every text at once): the same file as the cache's write-back
// of the same edits; a number given twice takes its last text, in the place of its first.
TEST_F(MessageCacheTest, TextsWrittenAtOnceGiveTheFileTheCacheWouldGive) {
    const QByteArray start = "# Comment\r\n{100}{}{Knife}\r\n{101}{}{Two\r\nlines}\r\n{104}{}{Last}";
    const QList<MessageText> texts = {{200, "Added"}, {101, "One line"}, {300, "First"}, {200, "Added again"}, {104, "L"}};
    const QString viaCache = Msg(start);
    BuildMessageCache(viaCache, Cache());
    for (const MessageText& text : texts)
        WriteMessageText(Cache(), text.number, text.text);
    FlushMessageCache(Cache(), viaCache);
    const QString atOnce = m_dir.Write(QStringLiteral("at-once.msg"), start);
    WriteMessageTexts(atOnce, texts);
    EXPECT_EQ(ReadWholeFile(atOnce), "# Comment\r\n{100}{}{Knife}\r\n{101}{}{One line}\r\n{104}{}{L}\r\n"
                                     "{200}{}{Added again}\r\n{300}{}{First}\r\n");
    EXPECT_EQ(ReadWholeFile(atOnce), ReadWholeFile(viaCache));
}

// A message file read in memory gives every number the text its cache gives: repeated numbers,
// blanks and letters around them, other spellings, texts over several lines, long texts.
TEST_F(MessageCacheTest, TextsReadInMemoryAreTheCachesTexts) {
    const QByteArray msg = "# c\r\n{100}{}{First}\r\n{100}{}{Second}\r\n{ 101 }{}{Blanks}\r\n{0102}{}{Zero}\r\n"
                           "{+103}{}{Plus}\r\n{-104}{}{Minus}\r\n{105}{}{Two\r\nlines}\r\n{106}{}{a=b}\r\n"
                           "{107}{snd}{}\r\n{108}{}{" + QByteArray(3000, 'x') + "}\r\n{[109]}{}{x}\r\n{110}{}{no end\r\n"
                           "{111 x}{}{y}\r\n{112}{}{\xE9}\r\n{100}{}{Late}\r\n{99}{}{Out of order}\r\n";
    BuildMessageCache(Msg(msg), Cache());
    const MessageTexts cached(Cache());
    const MessageTexts inMemory = MessageTexts::OfMessageFile(msg);
    for (int number = -110; number <= 115; ++number)
        EXPECT_EQ(inMemory.Text(number), cached.Text(number)) << number;
    EXPECT_EQ(inMemory.Text(100), "First");
    EXPECT_EQ(inMemory.Text(99), "Out of order");
    EXPECT_EQ(inMemory.Text(108).size(), IniProfile::MaxReadLength);
}

TEST_F(MessageCacheTest, AMessageAddedToAFileWithoutFinalLineEndStartsOnItsOwnLine) {
    const QString msg = Msg("{100}{}{Knife}");
    BuildMessageCache(msg, Cache());
    WriteMessageText(Cache(), 300, "New");
    FlushMessageCache(Cache(), msg);
    EXPECT_EQ(ReadWholeFile(msg), "{100}{}{Knife}\r\n{300}{}{New}\r\n");
}

TEST_F(MessageCacheTest, WriteBackWithoutAMessageFileWritesTheChangedMessages) {
    WriteWholeFile(Cache(), "[Descriptions]\r\n100=Knife\r\n101=A=B\r\n");
    WriteMessageText(Cache(), 101, "A=C");
    const QString target = m_dir.File(QStringLiteral("new.msg"));
    EXPECT_EQ(FlushMessageCache(Cache(), target), 1);
    EXPECT_EQ(ReadWholeFile(target), "{101}{}{A=C}\r\n");
}

// The write-back goes by message number into the file as it is now, so whatever another
// program did to it meanwhile stays, and the session's messages land once each.
TEST_F(MessageCacheTest, WriteBackKeepsWhatAnotherProgramChangedMeanwhile) {
    const QString msg = Msg("{100}{}{Knife}\r\n{101}{}{Blade}\r\n{200}{}{Spear}\r\n{201}{}{Pole}\r\n");
    BuildMessageCache(msg, Cache());
    WriteMessageText(Cache(), 101, "Sharp blade");
    WriteMessageText(Cache(), 201, "Long pole");
    WriteMessageText(Cache(), 300, "Added");
    // Another tool: a line at the top, message 200 renamed, message 201 changed too.
    WriteWholeFile(msg, "# by another tool\r\n{100}{}{Knife}\r\n{101}{}{Blade}\r\n{200}{}{Big spear}\r\n"
                        "{201}{}{Their pole}\r\n");
    EXPECT_EQ(FlushMessageCache(Cache(), msg), 3);
    EXPECT_EQ(ReadWholeFile(msg), "# by another tool\r\n{100}{}{Knife}\r\n{101}{}{Sharp blade}\r\n"
                                  "{200}{}{Big spear}\r\n{201}{}{Long pole}\r\n{300}{}{Added}\r\n");
    // Written back twice (a start after a run whose cache could not be deleted): the same file.
    const QByteArray once = ReadWholeFile(msg);
    FlushMessageCache(Cache(), msg);
    EXPECT_EQ(ReadWholeFile(msg), once);
}

TEST_F(MessageCacheTest, AChangedMessageReplacesItsFirstMessageWithAllItsLines) {
    const QString msg = Msg("{100}{}{Upper half\r\nlower half}\r\n{101}{snd}{Sound}\n{100}{}{Second 100}\r\n"
                            "{102}{}{never closed\r\n{103}{}{x}");
    BuildMessageCache(msg, Cache());
    WriteMessageText(Cache(), 100, "One line");
    WriteMessageText(Cache(), 101, "No sound");
    WriteMessageText(Cache(), 102, "Closed");
    FlushMessageCache(Cache(), msg);
    EXPECT_EQ(ReadWholeFile(msg), "{100}{}{One line}\r\n{101}{}{No sound}\n{100}{}{Second 100}\r\n"
                                  "{102}{}{Closed}\r\n{103}{}{x}");
}

// A line that gives the cache a key without being a message of that number for the game (no
// closing brace): an edit of that number is added as a message line of its own, even when its
// text is what the cache already held. (Found by fuzzing; see fuzz/corpus/fuzz_msg.)
TEST_F(MessageCacheTest, AnEditIsWrittenBackEvenWhenTheCacheHeldItsTextAlready) {
    const QByteArray input = QByteArray::fromBase64("CgsKCwp7CnsxMDAwMTA9YWRkZWQACgARCgoACwp7ewpr");
    const QString msg = Msg(input);
    BuildMessageCache(msg, Cache());
    ASSERT_EQ(ReadMessageText(Cache(), 100010), "added");
    WriteMessageText(Cache(), 100010, "added");
    FlushMessageCache(Cache(), msg);
    EXPECT_EQ(ReadWholeFile(msg), input + "\r\n{100010}{}{added}\r\n");
}

TEST_F(MessageCacheTest, TheChangedNumbersSurviveInTheCacheFile) {
    BuildMessageCache(Msg("{100}{}{Knife}\r\n"), Cache());
    EXPECT_TRUE(ChangedMessageNumbers(Cache()).isEmpty());
    SaveItemTexts(Cache(), 500, QByteArray("Name"), std::nullopt);
    SaveItemTexts(Cache(), 100, QByteArray("Dagger"), QByteArray("Short"));
    WriteMessageText(Cache(), 500, "Name again");
    IniProfile::DropParsedCopies();
    EXPECT_EQ(ChangedMessageNumbers(Cache()), (QList<int>{500, 100, 101}));
    EXPECT_EQ(ReadMessageText(Cache(), 101), "Short");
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
    WriteMessageText(Cache(), 101, "c");
    FlushMessageCache(Cache(), msg);
    EXPECT_EQ(ReadWholeFile(msg), "{100}{}{" + text + "}\r\n{101}{}{c}\r\n");
}

TEST_F(MessageCacheTest, CodePageBytesPassThroughUnchanged) {
    const QByteArray polish = "{100}{}{\xA3\xF3\xEA\xB9 \x9C\x9F\xBF}\r\n";
    const QString msg = Msg(polish);
    BuildMessageCache(msg, Cache());
    EXPECT_EQ(ReadMessageText(Cache(), 100), "\xA3\xF3\xEA\xB9 \x9C\x9F\xBF");
    FlushMessageCache(Cache(), msg);
    EXPECT_EQ(ReadWholeFile(msg), polish);
}

// A message line whose cache form would read as a section header stays out of the cache: it
// cannot pose as the record of the session's changes, nor hide the messages after it.
TEST_F(MessageCacheTest, ALineThatWouldReadAsASectionStaysOutOfTheCache) {
    const QByteArray original = "{[Edited]}\r\n{5}{}{five}\r\n{ [x}\r\n{7}{snd}{seven}\r\n";
    const QString msg = Msg(original);
    BuildMessageCache(msg, Cache());
    EXPECT_EQ(ReadWholeFile(Cache()), "[Descriptions]\r\n5=five\r\n7=d}{seven\r\n");
    EXPECT_TRUE(ChangedMessageNumbers(Cache()).isEmpty());
    EXPECT_EQ(ReadMessageText(Cache(), 5), "five");
    EXPECT_EQ(FlushMessageCache(Cache(), msg), 0);
    EXPECT_EQ(ReadWholeFile(msg), original);
    WriteMessageText(Cache(), 5, "FIVE");
    FlushMessageCache(Cache(), msg);
    EXPECT_EQ(ReadWholeFile(msg), "{[Edited]}\r\n{5}{}{FIVE}\r\n{ [x}\r\n{7}{snd}{seven}\r\n");
}

} // namespace
