/*
 * Checks how numeric fields of one to four bytes are read from and written to prototype files at
 * given offsets, and how typed text becomes such a number. The fixture writes a small file of
 * known bytes, a test calls the read, peek or write function on its path, and the whole file or
 * the error text is compared. Writing goes through the text conversion before it touches the file,
 * so conversion errors and file errors are told apart by exception type. Reading and peeking give
 * the same value but differ in what they do to a read-only file.
 */
#include "formats/ProtoField.h"
#include "formats/ProtoLayout.h"
#include "platform/Errors.h"
#include "platform/FileAttributes.h"
#include "support/ProtoBuilder.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <span>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class ProtoFieldTest : public ::testing::Test {
protected:
    // The name is the same at each call, so a second call within a test replaces the file of the
    // first. Loops use this to start every case from fresh bytes.
    QString File(const QByteArray& bytes) { return m_dir.Write(QStringLiteral("00000001.pro"), bytes); }
    // Turns the expected exception into its text, so a test can compare it in one line. With no
    // exception the marker text makes the comparison fail, and an exception of another type passes
    // through and fails the test.
    template <typename Call> QString IoErrorText(Call call) {
        try {
            call();
        } catch (const IoError& e) {
            return e.Text();
        }
        return QStringLiteral("(no IoError)");
    }
    TempFolder m_dir;
};

TEST_F(ProtoFieldTest, ReadsBigEndianWidthsOneToFourWithOnlyWidthFourSigned) {
    // Seventeen bytes; the last one lets the four-byte read at offset 13 end exactly at the end of
    // the file. That read gives 00000080, or 128, whereas the two bytes at 12 give 8000, which is
    // 32768 and not negative.
    const QString path = File(QByteArray::fromHex("FFFFFFFF"
                                                  "FFFFFFEC"
                                                  "00010203"
                                                  "8000000080"));
    struct Case {
        qint64 offset;
        int width;
        qint32 expected;
    } cases[] = {
        {0, 1, 255},        {0, 2, 65535},       {0, 3, 16777215}, {0, 4, -1}, {4, 4, -20},
        {8, 4, 0x00010203}, {9, 3, 0x010203},    {10, 2, 0x0203},  {11, 1, 3}, {12, 4, qint32(0x80000000)},
        {12, 2, 0x8000},    {13, 4, 0x00000080},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadProtoField(path, c.offset, c.width), c.expected) << c.offset << " width " << c.width;
}

// A value too large for its width is cut without an error: 300 is 0x12C, so one byte stores 2C.
// 70000 is 0x11170 and fits three bytes as 011170.
TEST_F(ProtoFieldTest, WritesTheLowBytesOfTheValueMostSignificantFirst) {
    struct Case {
        const char* text;
        int width;
        const char* storedHex;
    } cases[] = {
        {"-20", 4, "FFFFFFEC"}, {"-300", 4, "FFFFFED4"},       {"65535", 2, "FFFF"},         {"-1", 2, "FFFF"},
        {"300", 1, "2C"},       {"1280", 2, "0500"},           {"$A0000008", 4, "A0000008"}, {"70000", 3, "011170"},
        {"0x7f", 1, "7F"},      {"2147483647", 4, "7FFFFFFF"},
    };
    for (const Case& c : cases) {
        const QString path = File(QByteArray(8, '\x55'));
        WriteProtoField(path, 2, c.width, QString::fromLatin1(c.text));
        const QByteArray stored = QByteArray::fromHex(c.storedHex);
        // The field starts at offset 2 of eight bytes holding 0x55. The two bytes before it and
        // the 6 minus width bytes after it must survive, so a write that is too wide or misplaced
        // shows here.
        EXPECT_EQ(ReadWholeFile(path), QByteArray(2, '\x55') + stored + QByteArray(6 - stored.size(), '\x55'))
            << c.text;
    }
}

// The stored bytes do not record a sign. FFFF in two bytes comes back as 65535, while FFFFFFFF in
// four comes back as -1, so a caller cannot expect a negative value to survive in a narrow field.
TEST_F(ProtoFieldTest, ANegativeValueInANarrowFieldReadsBackUnsigned) {
    const QString path = File(QByteArray(4, '\0'));
    WriteProtoField(path, 0, 2, QStringLiteral("-1"));
    EXPECT_EQ(ReadProtoField(path, 0, 2), 65535);
    WriteProtoField(path, 0, 4, QStringLiteral("-1"));
    EXPECT_EQ(ReadProtoField(path, 0, 4), -1);
}

// Every field of every type, written by the test builder at the layout's offsets, reads back
// through ReadProtoField: builder, layout and reader agree on offsets, widths and byte order.
TEST_F(ProtoFieldTest, ReadsEveryFieldOfEveryTypeAtItsLayoutOffset) {
    for (const ItemType type : ProtoLayout::AllItemTypes) {
        ProtoBuilder builder(type);
        std::vector<std::pair<ProtoLayout::Field, qint32>> expected;
        // Starts negative and falls by 77777 per field, so each field of a type is given a
        // different number and a mixed-up offset is likely to show.
        qint32 next = -1000;
        const auto block = ProtoLayout::TypeFields(type);
        for (const auto& fields : {std::span<const ProtoLayout::Field>(ProtoLayout::CommonFields), block}) {
            for (const ProtoLayout::Field& f : fields) {
                // A field wider than four bytes does not fit the reader's result. The type field
                // is left as the builder set it, since another value would contradict the type
                // being tested; it is checked by itself below.
                if (f.width > 4 || f.offset == ProtoLayout::Common::ItemType.offset)
                    continue;
                // What the reader should return after the width has cut the value: -1000 is
                // 0xFFFFFC18, so one byte gives 0x18, or 24, and two give 64536. Width 4 is
                // handled apart because shifting a 32-bit one by 32 bits is undefined.
                const qint32 value = f.width == 4 ? next : qint32(quint32(next) & ((1u << (8 * f.width)) - 1));
                builder.Set(f, next);
                expected.emplace_back(f, value);
                next -= 77777;
            }
        }
        const QString path = builder.WriteTo(m_dir.File(ProtoFileName(int(type) + 1)));
        ASSERT_EQ(QFileInfo(path).size(), ProtoLayout::FileSize(type));
        // Offset 35 is the last, lowest byte of the four-byte type field.
        EXPECT_EQ(ReadProtoField(path, 35, 1), int(type));
        for (const auto& [field, value] : expected)
            EXPECT_EQ(ReadProtoField(path, field.offset, field.width), value) << field.name;
    }
}

// Decimal text must fit a signed 32-bit number, so 2147483648 is refused, but hexadecimal may use
// all 32 bits and is taken as a bit pattern: $FFFFFFFF is -1. A sign goes before the prefix, so
// -$10 is -16 and $-1 is refused.
TEST(StrToProtoValueTest, AcceptsDecimalAndHexadecimalAndRejectsEverythingElse) {
    struct Case {
        const char* text;
        bool valid;
        qint32 value;
    } cases[] = {
        {"  12", true, 12},
        {"-20", true, -20},
        {"+7", true, 7},
        {"0", true, 0},
        {"007", true, 7},
        {"$FFFFFFFF", true, -1},
        {"$ffffffec", true, -20},
        {"0x7f", true, 127},
        {"0X7F", true, 127},
        {"-$10", true, -16},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, qint32(0x80000000)},
        {"", false, 0},
        {"   ", false, 0},
        {"12 ", true, 12}, // blanks around a number, as a spreadsheet cell may hold them
        {"\t12\r\n", true, 12},
        {"12a", false, 0},
        {"a12", false, 0},
        {"1 2", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"$100000000", false, 0},
        {"$", false, 0},
        {"0x", false, 0},
        {"-", false, 0},
        {"--1", false, 0},
        {"$-1", false, 0},
        {"1.5", false, 0},
        {"１２", false, 0}, // full-width digits are not ASCII digits
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        if (c.valid) {
            EXPECT_EQ(StrToProtoValue(text), c.value) << c.text;
            continue;
        }
        try {
            StrToProtoValue(text);
            ADD_FAILURE() << "accepted '" << c.text << "'";
        } catch (const ConversionError& e) {
            // The message quotes the text as it was given, blanks included, and not a trimmed
            // form.
            EXPECT_EQ(e.Text(), QStringLiteral("'%1' is not a valid integer value").arg(text));
        }
    }
}

TEST_F(ProtoFieldTest, AConversionFailureLeavesTheFileUntouched) {
    const QByteArray original = QByteArray::fromHex("0102030405");
    const QString path = File(original);
    EXPECT_THROW(WriteProtoField(path, 0, 4, QString()), ConversionError);
    EXPECT_THROW(WriteProtoField(path, 0, 4, QStringLiteral("12a")), ConversionError);
    // Even beyond the end: the file is not extended.
    EXPECT_THROW(WriteProtoField(path, 20, 4, QStringLiteral("12 a")), ConversionError);
    EXPECT_EQ(ReadWholeFile(path), original);
    // Nor is a missing file reported instead: the text is checked first.
    try {
        // The folder is missing as well, so a write that opened the file first would end in an
        // IoError and not in this message.
        WriteProtoField(m_dir.File(QStringLiteral("absent/x.pro")), 0, 4, QStringLiteral("x"));
        ADD_FAILURE() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.Text(), QStringLiteral("'x' is not a valid integer value"));
    }
}

// The write covers offsets 125 to 128 of a file that ends at 122, so the size becomes 129 and the
// three bytes between are filled with zeros.
TEST_F(ProtoFieldTest, WritingPastTheEndExtendsTheFileWithZeros) {
    const QString path = File(QByteArray(122, '\x11'));
    WriteProtoField(path, 125, 4, QStringLiteral("-20"));
    const QByteArray bytes = ReadWholeFile(path);
    ASSERT_EQ(bytes.size(), 129);
    EXPECT_EQ(bytes.left(122), QByteArray(122, '\x11'));
    EXPECT_EQ(bytes.mid(122, 3), QByteArray(3, '\0'));
    EXPECT_EQ(bytes.mid(125), QByteArray::fromHex("FFFFFFEC"));
    EXPECT_EQ(ReadProtoField(path, 122, 3), 0);
}

// The whole field must lie inside the file: offset 118 with width 4 ends exactly at 122 and works,
// while 121 with width 4 has one byte left and fails instead of returning a partial value. Unlike
// a write, a failed read leaves the size alone.
TEST_F(ProtoFieldTest, ReadingBeyondTheEndFails) {
    const QString path = File(QByteArray(122, '\0'));
    EXPECT_EQ(ReadProtoField(path, 118, 4), 0);
    EXPECT_EQ(IoErrorText([&] { ReadProtoField(path, 121, 4); }), QStringLiteral("Read beyond end of file"));
    EXPECT_EQ(IoErrorText([&] { ReadProtoField(path, 122, 1); }), QStringLiteral("Read beyond end of file"));
    EXPECT_EQ(IoErrorText([&] { ReadProtoField(path, 5000, 2); }), QStringLiteral("Read beyond end of file"));
    EXPECT_EQ(ReadWholeFile(path).size(), 122);
}

TEST_F(ProtoFieldTest, OpenFailuresCarryTheirFixedTexts) {
    const QString missingFile = m_dir.File(QStringLiteral("absent.pro"));
    const QString missingFolder = m_dir.File(QStringLiteral("nofolder/00000001.pro"));
    // This path runs through an ordinary file as if it were a folder, and is reported like a
    // folder that does not exist.
    const QString fileAsFolder = File(QByteArray(4, '\0')) + QStringLiteral("/00000001.pro");
    const QString folder = m_dir.File(QStringLiteral("folder.pro"));
    ASSERT_TRUE(QDir().mkpath(folder));
    struct Case {
        QString path;
        const char* expected;
    } cases[] = {
        {missingFile, "File not found"},
        {missingFolder, "Invalid filename"},
        {fileAsFolder, "Invalid filename"},
        {folder, "File access denied"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IoErrorText([&] { ReadProtoField(c.path, 0, 1); }), QString::fromUtf8(c.expected))
            << c.path.toStdString();
        // The text must be a valid number here, or the conversion would fail before the file is
        // opened.
        EXPECT_EQ(IoErrorText([&] { WriteProtoField(c.path, 0, 1, QStringLiteral("1")); }),
                  QString::fromUtf8(c.expected))
            << c.path.toStdString();
    }
    // Neither operation creates a file.
    EXPECT_FALSE(QFileInfo::exists(missingFile));
    EXPECT_FALSE(QFileInfo::exists(missingFolder));
}

// Reading has a side effect: it clears the read-only mark of the file. Code that must leave the
// file as it was has to peek instead.
TEST_F(ProtoFieldTest, ReadingARead_onlyFileLeavesItWritable) {
    const QString path = File(QByteArray::fromHex("0000002A"));
    FileAttributes::SetReadOnlyAlone(path);
    ASSERT_TRUE(FileAttributes::IsReadOnly(path));
    EXPECT_EQ(ReadProtoField(path, 0, 4), 42);
    EXPECT_FALSE(FileAttributes::IsReadOnly(path));
}

TEST_F(ProtoFieldTest, PeekingReadsTheSameValueAndLeavesARead_onlyFileSo) {
    const QString path = File(QByteArray::fromHex("FFFFFFD6"));
    FileAttributes::SetReadOnlyAlone(path);
    EXPECT_EQ(PeekProtoField(path, 0, 4), -42);
    // Three bytes are unsigned, so the tail of -42 reads as 16777174.
    EXPECT_EQ(PeekProtoField(path, 1, 3), 0xFFFFD6);
    EXPECT_TRUE(FileAttributes::IsReadOnly(path));
    EXPECT_EQ(IoErrorText([&] { PeekProtoField(path, 2, 4); }), QStringLiteral("Read beyond end of file"));
}

// Unlike reading, writing does not clear the read-only mark. The effective user decides whether
// the write can get through at all, hence the check before it.
TEST_F(ProtoFieldTest, WritingLeavesTheAttributesAlone) {
    const QString path = File(QByteArray(4, '\0'));
    FileAttributes::SetReadOnlyAlone(path);
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may write a protected file";
    // Root may write a protected file; the point is that the write does not unprotect it.
    WriteProtoField(path, 0, 1, QStringLiteral("7"));
    EXPECT_TRUE(FileAttributes::IsReadOnly(path));
}

} // namespace
