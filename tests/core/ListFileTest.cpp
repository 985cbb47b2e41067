/*
 * Checks how row lists and code page text are read. The list tests write small files into a
 * temporary folder and compare the rows read back, covering the length limit, empty rows and
 * absent files. The worn picture test needs no file and looks up base names in a built-in table by
 * index. The codec tests turn bytes into text and back, compare several code pages side by side,
 * and use Qt's own codecs as the reference for all 256 byte values.
 */
#include "formats/ListFile.h"
#include "formats/TextCodec.h"
#include "game/WornPictures.h"
#include "platform/Errors.h"
#include "support/TempFolder.h"

#include <QTextCodec>

#include <gtest/gtest.h>

namespace {

// The limit cuts a row but does not split it: the 70 byte line gives 64 bytes, and the next row
// starts after its line end. With a limit of 12, "short.int  ;" is 9 + 2 + 1 characters.
TEST(ListFileTest, TakesTheFirstCharactersOfEachLineAndSkipsTheRest) {
    TempFolder dir;
    const QByteArray longLine(70, 's');
    const QString path = dir.Write(QStringLiteral("scripts.lst"), longLine + "\r\nshort.int  ; comment\r\n\r\nlast");
    EXPECT_EQ(ReadListLines(path, 64), QList<QByteArray>({QByteArray(64, 's'), "short.int  ; comment", "", "last"}));
    EXPECT_EQ(ReadListLines(path, 12), QList<QByteArray>({QByteArray(12, 's'), "short.int  ;", "", "last"}));
    // The empty row counts, and so does "last", which has no line end.
    EXPECT_EQ(CountListLines(path), 4);
}

TEST(ListFileTest, PictureListsKeepEmptyRowsAndTrailingBlanks) {
    TempFolder dir;
    const QString path = dir.Write(QStringLiteral("inven.lst"), "knife.frm   \r\n\r\nSPEAR.FRM\r\n");
    EXPECT_EQ(ReadPictureList(path), QList<QByteArray>({"knife.frm   ", "", "SPEAR.FRM"}));
    // An absent list is no value here and a count of 0, while ReadListLines throws IoError for it.
    EXPECT_FALSE(ReadPictureList(dir.File(QStringLiteral("absent.lst"))).has_value());
    EXPECT_EQ(CountListLines(dir.File(QStringLiteral("absent.lst"))), 0);
    EXPECT_TRUE(ReadListLines(dir.Write(QStringLiteral("empty.lst"), "")).isEmpty());
}

TEST(ListFileTest, AListThatCannotBeReadRaisesAFileError) {
    TempFolder dir;
    EXPECT_THROW(ReadListLines(dir.File(QStringLiteral("absent.lst")), 12), IoError);
}

TEST(ListFileTest, WornPictureRowsGiveTheCritterBaseNames) {
    EXPECT_EQ(WornPictureRows.size(), 103u);
    EXPECT_EQ(WornPictureBaseName(0), "reserv");
    EXPECT_EQ(WornPictureBaseName(1), "hapowr");
    EXPECT_STREQ(WornPictureRows[1], "hapowr,21,1");
    EXPECT_EQ(WornPictureBaseName(102), "mabos2");
    // Valid rows are 0 to 102; one past the end gives an empty name.
    EXPECT_EQ(WornPictureBaseName(103), "");
}

TEST(TextCodecTest, DecodesAndEncodesCodePage1250) {
    const QByteArray bytes = "\xA3\xF3\xEA\xB9 \x9C\x9F\xBF \x8A\x8E";
    const QString text = QStringLiteral("Łóęą śźż ŠŽ");
    EXPECT_EQ(GameCodePage().Decode(bytes), text);
    EXPECT_EQ(GameCodePage().Encode(text), bytes);
    EXPECT_TRUE(GameCodePage().CanEncode(text));
    EXPECT_FALSE(GameCodePage().CanEncode(QStringLiteral("日本")));
    EXPECT_THROW(GameCodePage().Encode(QStringLiteral("Knife 日本")), ConversionError);
    // The printable halves survive a round trip through text.
    QByteArray printable;
    // 0x7F to 0x9F are left out, so 95 + 96 = 191 bytes make the trip.
    for (int b = 0x20; b < 0x7F; ++b)
        printable.append(char(b));
    for (int b = 0xA0; b < 0x100; ++b)
        printable.append(char(b));
    EXPECT_EQ(GameCodePage().Encode(GameCodePage().Decode(printable)), printable);
}

// Two game folders may use two code pages at once: each value decodes with its own.
TEST(TextCodecTest, EachValueKeepsItsOwnCodePage) {
    const GameCodePage cyrillic(1251);
    const GameCodePage western(1252);
    EXPECT_EQ(cyrillic.Decode("\xC0"), QStringLiteral("А"));
    EXPECT_EQ(western.Decode("\xC0"), QStringLiteral("À"));
    EXPECT_EQ(GameCodePage().Decode("\xC0"), QStringLiteral("Ŕ"));
    // An unsupported number falls back to the default page.
    EXPECT_EQ(GameCodePage(999).Number(), DefaultGameCodePage);
}

// Decoding goes byte by byte through a table: every byte, the control ones and those the code
// page leaves undefined included, decodes as the codec decodes the whole text.
TEST(TextCodecTest, DecodesEveryByteAsTheCodecDoes) {
    QByteArray every;
    for (int b = 0; b < 0x100; ++b)
        every.append(char(b));
    for (const int page : {1250, 1251, 1252}) {
        const QTextCodec* codec = QTextCodec::codecForName("windows-" + QByteArray::number(page));
        ASSERT_NE(codec, nullptr);
        EXPECT_EQ(GameCodePage(page).Decode(every), codec->toUnicode(every)) << page;
        // Text already in the buffer must stay in front of what is appended.
        QByteArray utf8 = "before ";
        GameCodePage(page).AppendUtf8(utf8, every);
        EXPECT_EQ(utf8, "before " + codec->toUnicode(every).toUtf8()) << page;
    }
}

} // namespace
