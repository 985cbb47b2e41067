/*
 * Checks that extraction from a broken archive ends in an exception and leaves the game folder as
 * it was. Most cases come from a table: a sound two-entry archive is built in memory, one function
 * spoils its bytes, and the result is written as master.dat and read through FindAndExtract. The
 * single tests after it cover a missing zlib header, an existing destination file, and entry names
 * that point out of the destination folder. Destination folders exist before the extraction, since
 * a missing one is reported as a message and not as an exception.
 */
#include "UnpackTestFixture.h"

#include "platform/Errors.h"

#include <zlib.h>

#include <cctype>
#include <functional>

namespace {

using UnpackDamageTest = UnpackTestFixture;

// The archive every damage starts from: a compressed and a stored entry, both past 65,536 bytes.
DatArchive SoundArchive() {
    // Packed and Stored find their records by this order. With the data reversed, the stored
    // entry's bytes start at offset 0 and the packed entry's follow them.
    return DatBuilder()
        .Add("art\\items\\packed.frm", SampleBytes(70000, 11))
        .AddStored("art\\items\\stored.frm", SampleBytes(70000, 12))
        .DataInReverseOrder()
        .Build();
}

// Removes the last directory byte, so the last record runs into the trailer.
void CutLastRecord(DatArchive& a) {
    // The two positions move down with the byte that went, and must do so before PutLe32 and Le32
    // use them. Both size fields are then rewritten to fit the shorter archive, so the cut record
    // is the one thing left that does not add up.
    a.bytes.remove(a.directorySizeAt - 1, 1);
    a.directorySizeAt -= 1;
    a.archiveSizeAt -= 1;
    a.PutLe32(a.directorySizeAt, a.Le32(a.directorySizeAt) - 1);
    a.PutLe32(a.archiveSizeAt, std::uint32_t(a.bytes.size()));
}

// The damage need not lie in the entry asked for: two cases spoil the stored record and extract
// the packed one, because one bad record makes the whole directory unusable.
struct DamageCase {
    // Also becomes the test's name, so labels must still differ once spaces and punctuation are
    // dropped.
    const char* label;
    const char* entry; // the inner path looked up and extracted
    std::function<void(DatArchive&)> damage;
};

const DatRecordPlace& Packed(const DatArchive& a) {
    return a.records[0];
}
const DatRecordPlace& Stored(const DatArchive& a) {
    return a.records[1];
}

// Some values are negative when read as signed 32-bit numbers: 0xFFFFFFF0 is an offset of -16,
// 0x80000000 the lowest packed size and 0xFFFFFFFF an unpacked size of -1. The unpacked sizes
// 70001 and 69999 miss the real 70000 by one in each direction. A packed size lowered by 4 takes
// away just the Adler-32 checksum that ends a zlib stream. The first byte 0x09 names compression
// method 9, where zlib knows only 8.
const DamageCase DamageCases[] = {
    {"shorter than the trailer", "art\\items\\packed.frm", [](DatArchive& a) { a.bytes = "DAT"; }},
    {"archive size past the file's end", "art\\items\\packed.frm",
     [](DatArchive& a) { a.PutLe32(a.archiveSizeAt, std::uint32_t(a.bytes.size() + 1)); }},
    {"directory larger than the archive", "art\\items\\packed.frm",
     [](DatArchive& a) { a.PutLe32(a.directorySizeAt, a.Le32(a.archiveSizeAt)); }},
    {"directory size without room for the file count", "art\\items\\packed.frm",
     [](DatArchive& a) { a.PutLe32(a.directorySizeAt, 3); }},
    {"archive size and directory size at their largest", "art\\items\\packed.frm",
     [](DatArchive& a) {
         // Added up in 32 bits these would wrap, 0xFFFFFFFF + 4 giving 3, and could then pass a
         // bounds check.
         a.PutLe32(a.directorySizeAt, 0xFFFFFFFF);
         a.PutLe32(a.archiveSizeAt, 0xFFFFFFFF);
     }},
    {"negative name length", "art\\items\\packed.frm",
     [](DatArchive& a) { a.PutLe32(Stored(a).nameLength, 0xFFFFFFFF); }},
    {"name length past the directory's end", "art\\items\\packed.frm",
     [](DatArchive& a) { a.PutLe32(Packed(a).nameLength, 100000); }},
    {"last record cut by the trailer", "art\\items\\packed.frm", CutLastRecord},
    {"data past the file's end", "art\\items\\packed.frm",
     [](DatArchive& a) { a.PutLe32(Packed(a).offset, std::uint32_t(a.bytes.size() - 100)); }},
    {"stored data past the file's end", "art\\items\\stored.frm",
     [](DatArchive& a) { a.PutLe32(Stored(a).offset, std::uint32_t(a.bytes.size() - 100)); }},
    {"negative offset", "art\\items\\packed.frm", [](DatArchive& a) { a.PutLe32(Packed(a).offset, 0xFFFFFFF0); }},
    {"negative packed size", "art\\items\\stored.frm",
     [](DatArchive& a) { a.PutLe32(Stored(a).packedSize, 0x80000000); }},
    {"negative unpacked size", "art\\items\\packed.frm",
     [](DatArchive& a) { a.PutLe32(Packed(a).unpackedSize, 0xFFFFFFFF); }},
    {"damaged zlib stream", "art\\items\\packed.frm",
     [](DatArchive& a) {
         // XOR with a value other than zero changes each of the eight bytes for certain. Should
         // the stream still inflate, the checksum at its end is there to catch it.
         for (qint64 i = 0; i < 8; ++i)
             a.bytes[Packed(a).data + 2000 + i] = char(a.bytes[Packed(a).data + 2000 + i] ^ 0x5A);
     }},
    {"zlib stream cut short", "art\\items\\packed.frm",
     [](DatArchive& a) { a.PutLe32(Packed(a).packedSize, a.Le32(Packed(a).packedSize) / 2); }},
    {"zlib stream without its checksum", "art\\items\\packed.frm",
     [](DatArchive& a) { a.PutLe32(Packed(a).packedSize, a.Le32(Packed(a).packedSize) - 4); }},
    {"fewer bytes than the unpacked size", "art\\items\\packed.frm",
     [](DatArchive& a) { a.PutLe32(Packed(a).unpackedSize, 70001); }},
    {"more bytes than the unpacked size", "art\\items\\packed.frm",
     [](DatArchive& a) { a.PutLe32(Packed(a).unpackedSize, 69999); }},
    {"zlib header damaged", "art\\items\\packed.frm", [](DatArchive& a) { a.bytes[Packed(a).data] = 0x09; }},
    {"stored entry whose sizes differ", "art\\items\\stored.frm",
     [](DatArchive& a) { a.PutLe32(Stored(a).unpackedSize, 70001); }},
};

class UnpackDamageCaseTest : public UnpackTestFixture, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(UnpackDamageCaseTest, EndsWithAClearErrorAndLeavesNoFile) {
    const DamageCase& c = GetParam();
    DatArchive archive = SoundArchive();
    c.damage(archive);
    archive.WriteTo(Native("master.dat"));
    QDir().mkpath(Native("data/art/items"));
    // Keeps the folder from being empty, so the check below sees a lost file as well as a leftover
    // one.
    m_game.Write("data/art/items/packed.frm.keep", "untouched");

    try {
        FindAndExtract(Game("\\master.dat"), c.entry, Game("\\data\\art\\items\\"));
        // Also reached when the lookup reports the entry as not found: damage must not pass for a
        // missing entry.
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(e.Text(), "Damaged archive " + Native("master.dat"));
    }
    // FilesUnder lists hidden files too, so a temporary file left behind would show as well as a
    // half-written packed.frm.
    EXPECT_EQ(FilesUnder("data"), QStringList{"art/items/packed.frm.keep"});
    EXPECT_TRUE(m_ui.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Archives, UnpackDamageCaseTest, ::testing::ValuesIn(DamageCases),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                             // googletest accepts letters, digits and underscores here: "archive
                             // size past the file's end" becomes "archivesizepastthefilesend". The
                             // cast is needed because isalnum is undefined for a negative char.
                             std::string name;
                             for (const char* c = info.param.label; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

TEST_F(UnpackDamageTest, ARawDeflateStreamWithoutZlibHeaderIsRefused) {
    const QByteArray content = SampleBytes(3000, 5);
    const QByteArray zlibStream = ZlibCompress(content);
    // 2 bytes of header and 4 of checksum go, 6 in all, which leaves the bare deflate data.
    const QByteArray rawDeflate = zlibStream.mid(2, zlibStream.size() - 6);
    DatBuilder().AddRaw("art\\raw.frm", 1, std::int32_t(content.size()), rawDeflate).WriteTo(Native("master.dat"));
    EXPECT_THROW(FindAndExtract(Game("\\master.dat"), "art\\raw.frm", Game("\\")), IoError);
    EXPECT_EQ(FilesUnder(), QStringList{"master.dat"});
}

TEST_F(UnpackDamageTest, AFailedExtractionKeepsTheOldDestinationFile) {
    DatArchive archive = SoundArchive();
    // One more than the stream yields. That shows only once all 70000 bytes are unpacked, so
    // writing straight to the destination would have spoiled the old file by then.
    archive.PutLe32(archive.records[0].unpackedSize, 70001);
    archive.WriteTo(Native("master.dat"));
    m_game.Write("data/packed.frm", "old picture");
    EXPECT_THROW(FindAndExtract(Game("\\master.dat"), "art\\items\\packed.frm", Game("\\data\\")), IoError);
    EXPECT_EQ(m_game.Read("data/packed.frm"), "old picture");
    EXPECT_EQ(FilesUnder("data"), QStringList{"packed.frm"});
}

TEST_F(UnpackDamageTest, NamesThatWouldLeaveTheDestinationFolderAreRefused) {
    DatBuilder().Add("x", "payload").WriteTo(Native("master.dat"));
    QDir().mkpath(Native("data/art"));
    // With '/' and ':' counted as separators like the backslash, the last part of each is empty,
    // "." or "..", or holds a zero character.
    for (const QString& innerPath :
         {QString(), QStringLiteral("art\\"), QStringLiteral("art\\.."), QStringLiteral("art\\."), QStringLiteral(".."),
          QStringLiteral("art/.."), QStringLiteral("c:.."), QStringLiteral("c:"), QStringLiteral("art\\a\0b")}) {
        SCOPED_TRACE(innerPath.toStdString());
        try {
            // Called directly, since no record has such a name and a lookup would stop at the
            // miss. The sizes and the offset are those of "x", so the name is the one thing wrong.
            ExtractDatEntry(Game("\\master.dat"), innerPath, "7", "15", "0", 1, Game("\\data\\art\\"), m_ui);
            ADD_FAILURE() << "no error";
        } catch (const QuillonError& e) {
            EXPECT_EQ(e.Text(), QStringLiteral("Refused to extract \"%1\": its file name is empty or leads outside "
                                               "the destination folder")
                                    .arg(innerPath));
        }
    }
    EXPECT_EQ(FilesUnder(), QStringList{"master.dat"});
}

TEST_F(UnpackDamageTest, HostileEntryNamesLandInsideTheDestinationFolder) {
    DatBuilder()
        .Add("..\\..\\..\\evil.txt", "one")
        .Add("proto\\items\\..\\..\\..\\evil.pro", "two")
        .Add("art\\..\\..\\x/../../evil.frm", "three")
        .WriteTo(Native("master.dat"));
    for (const char* folder : {"data/text", "data/proto/items", "data/art"})
        QDir().mkpath(Native(folder));
    ASSERT_TRUE(FindAndExtract(Game("\\master.dat"), "..\\..\\..\\evil.txt", Game("\\data\\text\\")));
    ASSERT_TRUE(FindAndExtract(Game("\\master.dat"), "proto\\items\\..\\..\\..\\evil.pro", Game("\\data\\proto\\items\\")));
    // Cut at backslashes alone, the name would be "x/../../evil.frm", which leads from data/art up
    // to data/evil.frm.
    ASSERT_TRUE(FindAndExtract(Game("\\master.dat"), "art\\..\\..\\x/../../evil.frm", Game("\\data\\art\\")));
    EXPECT_EQ(FilesUnder(),
              (QStringList{"data/art/evil.frm", "data/proto/items/evil.pro", "data/text/evil.txt", "master.dat"}));
    // Three steps up from data/text is the game folder's parent, which FilesUnder does not list.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(m_game.Path()).dir().filePath("evil.txt")));
}

} // namespace
