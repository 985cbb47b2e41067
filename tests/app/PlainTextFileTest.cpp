/*
 * Checks the way from a game text file's bytes to the text of a plain-text box and back, and the
 * reading and saving built on it. FromBytes decodes with the code page and gives "\n" line ends;
 * ToBytes encodes again and writes CRLF, so a CRLF file survives unchanged while other line ends
 * are normalised. A character the code page lacks raises ConversionError and a file that cannot be
 * read or written raises IoError, each with the text the tests compare.
 */
#include "formats/TextCodec.h"
#include "platform/Errors.h"
#include "support/TempFolder.h"
#include "windows/PlainTextFile.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// The counter is an int because a char could never exceed 0xff and the loop would not end. The
// result is the 128 bytes 0x80 to 0xff.
QByteArray AllHighBytes() {
    QByteArray bytes;
    for (int b = 0x80; b <= 0xff; ++b)
        bytes += char(b);
    return bytes;
}

// Game-style files that come back unchanged through the text a plain-text box shows.
TEST(PlainTextFileTest, ACrLfFileComesBackByteForByte) {
    // The cases with and without a last line end, with blank lines only and with trailing blanks
    // show that the round trip neither adds nor trims anything.
    const QList<QByteArray> files = {
        "",
        "{100}{}{Glass}",
        "{100}{}{Glass}\r\n",
        "# Materials\r\n{100}{}{Glass}\r\n\r\n# Calibers\r\n{300}{}{.223}\r\n",
        "\r\n\r\n\r\n",
        "tab\there; {999}{sound}{text}   \r\nlast line without its end",
        // Every upper byte of the code page, the five it leaves unassigned included.
        "{101}{}{" + AllHighBytes() + "}\r\n",
    };
    for (const QByteArray& file : files) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(PlainTextFile::ToBytes(PlainTextFile::FromBytes(file, GameCodePage()), GameCodePage()), file);
    }
}

TEST(PlainTextFileTest, EveryLineEndIsWrittenAsCrLf) {
    // A CR directly before LF counts with it as one line end, a CR alone as one of its own:
    // "a\r\r\nb" has two ends and so a blank line between a and b.
    const struct {
        QByteArray in;
        QByteArray out;
    } cases[] = {
        {"a\nb\n", "a\r\nb\r\n"},
        {"a\rb", "a\r\nb"},
        {"a\r\nb\nc\rd", "a\r\nb\r\nc\r\nd"},
        {"a\r\r\nb", "a\r\n\r\nb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        EXPECT_EQ(PlainTextFile::ToBytes(PlainTextFile::FromBytes(c.in, GameCodePage()), GameCodePage()), c.out);
    }
}

TEST(PlainTextFileTest, TextIsShownInTheGamesCodePage) {
    // ą ć ę ł ń ó ś ź ż in code page 1250.
    EXPECT_EQ(PlainTextFile::FromBytes("\xb9\xe6\xea\xb3\xf1\xf3\x9c\x9f\xbf\r\n", GameCodePage()), QString::fromUtf8("ąćęłńóśźż\n"));
    // The d is written as \x64 because a plain d after \xf3 would be read as a further hex digit
    // of that escape.
    EXPECT_EQ(PlainTextFile::ToBytes(QString::fromUtf8("Łódź\n€"), GameCodePage()), QByteArray("\xa3\xf3\x64\x9f\r\n\x80"));
}

TEST(PlainTextFileTest, ACharacterTheCodePageCannotStoreIsRefusedWithItsLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"{100}{}{Glass}\n{101}{}{Gla日ss}", "Not saved: line 2 holds \"日\", which the game's code page cannot store"},
        {"ok\nok\n\xe2\x9c\x93 done", "Not saved: line 3 holds \"✓\", which the game's code page cannot store"},
        // Outside the basic plane: named whole, not by half of its UTF-16 pair.
        {"rocket \xf0\x9f\x9a\x80", "Not saved: line 1 holds \"🚀\", which the game's code page cannot store"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            PlainTextFile::ToBytes(QString::fromUtf8(c.text), GameCodePage());
            // Reached only when nothing was thrown; without it a text wrongly accepted would pass
            // the test.
            ADD_FAILURE() << "no error";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.Text(), QString::fromUtf8(c.message));
        }
    }
}

TEST(PlainTextFileTest, ARefusedTextLeavesTheFileAsItWas) {
    TempFolder dir;
    const QString path = dir.Write(QStringLiteral("proto.msg"), "{100}{}{Glass}\r\n");
    // The bad character comes after text that can be stored, so a save that wrote while it
    // converted would already have damaged the file.
    EXPECT_THROW(PlainTextFile::Save(path, QString::fromUtf8("{100}{}{Glass 日}\n"), GameCodePage()), ConversionError);
    EXPECT_EQ(ReadWholeFile(path), "{100}{}{Glass}\r\n");
    // No half-written or temporary file may stay beside the old one.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files), QStringList{"proto.msg"});
}

TEST(PlainTextFileTest, SaveReplacesTheFileAndReportsAFailedWrite) {
    TempFolder dir;
    const QString path = dir.Write(QStringLiteral("proto.msg"), "old\r\n");
    PlainTextFile::Save(path, QStringLiteral("new\nlines\n"), GameCodePage());
    EXPECT_EQ(ReadWholeFile(path), "new\r\nlines\r\n");

    // A folder where the file should be: the write is refused and the folder left alone.
    const QString blocked = dir.File(QStringLiteral("blocked.msg"));
    // The inner folder shows at the end that the outer one was not removed or replaced on the way
    // to the error.
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inside")));
    try {
        PlainTextFile::Save(blocked, QStringLiteral("text"), GameCodePage());
        ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(e.Text(), QStringLiteral("Unable to write to ") + blocked + QStringLiteral(": Is a directory"));
    }
    EXPECT_TRUE(QDir(blocked + QStringLiteral("/inside")).exists());
}

TEST(PlainTextFileTest, ReadingAMissingFileNamesIt) {
    TempFolder dir;
    const QString path = dir.File(QStringLiteral("gone.txt"));
    // A missing file must raise an error and not read as empty text, which is what an existing
    // empty file gives.
    try {
        PlainTextFile::Read(path, GameCodePage());
        ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(e.Text(), QStringLiteral("File not found: ") + path);
    }
}

TEST(PlainTextFileTest, TheBoxGivesBackEveryCharacterAsTyped) {
    QPlainTextEdit box;
    // A non-breaking space (0xA0 in the code page) must not turn into a blank.
    const QString text = QString::fromUtf8("{100}{}{a\u00a0b}\n\n{101}{}{c}\n");
    // QPlainTextEdit::toPlainText() turns U+00A0 into an ordinary space, so text taken that way
    // and saved would change the byte A0 to 20. TextOf must keep it, and the blank line and the
    // last line end as well.
    box.setPlainText(text);
    EXPECT_EQ(PlainTextFile::TextOf(*box.document()), text);
    box.setPlainText(QStringLiteral("no end"));
    EXPECT_EQ(PlainTextFile::TextOf(*box.document()), QStringLiteral("no end"));
    // Shift+Enter's line break is a line end as well.
    box.setPlainText(QString());
    // U+2028 is not in code page 1250: left in the text, it would make the save refuse a line
    // break the user typed.
    box.insertPlainText(QStringLiteral("a") + QChar(QChar::LineSeparator) + QStringLiteral("b"));
    EXPECT_EQ(PlainTextFile::TextOf(*box.document()), QStringLiteral("a\nb"));
}

} // namespace
