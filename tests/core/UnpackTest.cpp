/*
 * Checks how entries are looked up, listed and extracted from sound archives, which DatBuilder
 * writes into a private game folder. A successful FindDatEntry fills the global FoundEntry, and
 * FindAndExtract hands its sizes, offset and type on to ExtractDatEntry, so a wrong lookup also
 * spoils the extracted file. Results are read back from the disk, from FoundEntry and from the
 * messages that m_ui records. Directories are remembered between lookups, which is why the fixture
 * forgets them around each test and one test replaces an archive without doing so.
 */
#include "UnpackTestFixture.h"

#include "platform/AtomicWrite.h"
#include "platform/Errors.h"

namespace {

using UnpackTest = UnpackTestFixture;

// One name in the archive and one question put to it.
struct LookupCase {
    const char* label;
    // Raw bytes and not text, because a name may hold a zero byte or bytes above 0x7F.
    QByteArray stored;
    QString asked;
    bool found;
    // The name as the lookup gives it, which can differ from the stored one: "data:x.lst" comes
    // back as "data\x.lst". Empty for a miss.
    QString foundName;
};

TEST_F(UnpackTest, InnerPathsAreComparedAsTheGameDoes) {
    // A stored name is split into folder and file name, which are joined again with a backslash;
    // without a folder the result starts with that backslash, so "readme.txt" answers only to
    // "\readme.txt". The name with the zero byte needs its length given, 9 + 1 + 4 = 14, or
    // QByteArray would stop at the zero. Byte 0xC4 stands for U+00C4 and does not match U+00E4,
    // its small letter. U+0142 has no such byte and must not be taken for the plain "l" it
    // resembles.
    const LookupCase cases[] = {
        {"capitals find small letters", "art\\critters\\critters.lst", "ART\\CRITTERS\\CRITTERS.LST", true,
         "art\\critters\\critters.lst"},
        {"small letters find capitals", "PROTO\\ITEMS\\00000001.PRO", "proto\\items\\00000001.pro", true,
         "PROTO\\ITEMS\\00000001.PRO"},
        {"forward slashes find nothing", "art\\critters\\critters.lst", "art/critters/critters.lst", false, {}},
        {"a name without folder is not found bare", "readme.txt", "readme.txt", false, {}},
        {"a name without folder is found as \\name", "readme.txt", "\\README.TXT", true, "\\readme.txt"},
        {"a leading backslash on the asked side only", "art\\x.frm", "\\art\\x.frm", false, {}},
        {"a leading backslash on the stored side only", "\\art\\x.frm", "art\\x.frm", false, {}},
        {"a colon splits like a backslash", "data:x.lst", "DATA\\X.LST", true, "data\\x.lst"},
        {"the name ends at its first zero byte", QByteArray("art\\x.frm\0junk", 14), "art\\x.frm", true, "art\\x.frm"},
        {"only ASCII letters fold", "art\\\xC4.frm", QStringLiteral("art\\\u00E4.frm"), false, {}},
        {"other bytes compare as they are", "art\\\xC4.frm", QStringLiteral("ART\\\u00C4.FRM"), true,
         QStringLiteral("art\\\u00C4.frm")},
        {"a character no archive name holds", "art\\l.frm", QStringLiteral("art\\\u0142.frm"), false, {}},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Each pass writes master.dat anew, and the directory remembered from the pass before must
        // not answer for it.
        ForgetDatDirectories();
        // The decoy gives the search a second record, so a miss is not just the result of an empty
        // directory.
        DatBuilder().Add("art\\decoy.frm", "decoy").Add(c.stored, "wanted").WriteTo(Native("master.dat"));
        // A miss leaves FoundEntry alone, so without this the name found in an earlier pass would
        // still stand there.
        FoundEntry = TDanePliku{};
        EXPECT_EQ(FindDatEntry(Game("\\master.dat"), c.asked), c.found);
        EXPECT_EQ(FoundEntry.Name, c.foundName);
    }
}

TEST_F(UnpackTest, FoundEntryDescribesTheRecordAndAMissLeavesItAlone) {
    const DatArchive archive = DatBuilder()
                                   .AddStored("art\\items\\stored.frm", SampleBytes(300, 1))
                                   .Add("text\\english\\game\\perk.msg", SampleBytes(5000, 2))
                                   .DataInReverseOrder()
                                   .Build();
    // Written in capitals and asked for in small letters: the archive's own file name is matched
    // without regard to case.
    archive.WriteTo(Native("MASTER.DAT"));
    // The second record, perk.msg. Its place in the built bytes gives the expected size and offset
    // independently of the lookup.
    const DatRecordPlace& place = archive.records[1];

    ASSERT_TRUE(FindDatEntry(Game("\\master.dat"), "text\\english\\game\\perk.msg"));
    EXPECT_EQ(FoundEntry.Name, "text\\english\\game\\perk.msg");
    EXPECT_EQ(FoundEntry.EntryType, 1);
    EXPECT_EQ(FoundEntry.UnpackedSize, 5000);
    EXPECT_EQ(FoundEntry.PackedSize, qint32(archive.Le32(place.packedSize)));
    EXPECT_EQ(FoundEntry.Offset, place.data);
    EXPECT_EQ(FoundEntry.Offset, 0); // data in reverse order: the last record's data come first

    // Two kinds of miss follow, an unknown name in a present archive and an archive that does not
    // exist. Neither may clear the shared record.
    const TDanePliku before = FoundEntry;
    EXPECT_FALSE(FindDatEntry(Game("\\master.dat"), "text\\english\\game\\proto.msg"));
    EXPECT_FALSE(FindDatEntry(Game("\\patch000.dat"), "text\\english\\game\\perk.msg"));
    EXPECT_EQ(FoundEntry.Name, before.Name);
    EXPECT_EQ(FoundEntry.Offset, before.Offset);
    EXPECT_EQ(FoundEntry.PackedSize, before.PackedSize);
}

// Of records whose names differ in letter case alone, the game's search meets the middle one.
TEST_F(UnpackTest, OfNamesDifferingInCaseAloneTheOneTheGamesSearchMeetsWins) {
    // Of the indexes 0 to 2 the search tries 1 first, and since all three names compare equal it
    // stops there.
    DatBuilder()
        .Add("art\\inven\\knife.frm", "first")
        .Add("ART\\INVEN\\KNIFE.FRM", "second")
        .Add("Art\\Inven\\KNIFE.frm", "third")
        .WriteTo(Native("master.dat"));
    QDir().mkpath(Native("data/art/inven"));
    // The fourth spelling separates the two names: FoundEntry keeps the record's, while the file
    // on disk takes the one asked for.
    ASSERT_TRUE(FindAndExtract(Game("\\master.dat"), "Art\\Inven\\Knife.frm", Game("\\data\\art\\inven\\")));
    EXPECT_EQ(FoundEntry.Name, "ART\\INVEN\\KNIFE.FRM");
    EXPECT_EQ(m_game.Read("data/art/inven/Knife.frm"), "second");
    const QList<TDanePliku> listed = ListDatEntries(Game("\\master.dat"));
    // The first and third records can't be reached by any lookup, so the list leaves them out.
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0].Name, "ART\\INVEN\\KNIFE.FRM");
}

// The search's middle record is "readme.txt": "a\one.frm" sends it to the left, where it meets
// "b\two.frm" and goes left again.
TEST_F(UnpackTest, ListDatEntriesGivesTheRecordsTheGameFindsInDirectoryOrder) {
    // KeepOrder leaves the directory unsorted. Going left from "\readme.txt" fits a comparison in
    // capitals: 'A' (0x41) comes before the backslash (0x5C), while 'a' (0x61) would come after it
    // and lead right, to the record itself.
    DatBuilder()
        .KeepOrder()
        .Add("b\\two.frm", "22")
        .AddStored("readme.txt", "1")
        .Add("a\\one.frm", "333")
        .WriteTo(Native("critter.dat"));
    const QList<TDanePliku> entries = ListDatEntries(Game("\\critter.dat"));
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].Name, "b\\two.frm");
    EXPECT_EQ(entries[0].UnpackedSize, 2);
    EXPECT_EQ(entries[1].Name, "\\readme.txt");
    EXPECT_EQ(entries[1].EntryType, 0);
    EXPECT_FALSE(FindDatEntry(Game("\\critter.dat"), "a\\one.frm"));
    EXPECT_TRUE(ListDatEntries(Game("\\master.dat")).isEmpty());
}

TEST_F(UnpackTest, AMissingArchiveGivesNoEntryNoFileAndNoMessage) {
    QDir().mkpath(Native("data/scripts"));
    QDir().mkpath(Native("patch000.dat")); // a folder is not an archive either
    EXPECT_FALSE(FindDatEntry(Game("\\master.dat"), "scripts\\scripts.lst"));
    EXPECT_FALSE(FindDatEntry(Game("\\patch000.dat"), "scripts\\scripts.lst"));
    // Called without a successful lookup and with made-up sizes: a missing archive has to end
    // quietly here too, not with an exception.
    ExtractDatEntry(Game("\\master.dat"), "scripts\\scripts.lst", "10", "10", "0", 0, Game("\\data\\scripts\\"), m_ui);
    EXPECT_TRUE(FilesUnder().isEmpty());
    EXPECT_TRUE(m_ui.messages.isEmpty());
}

// A way of storing the entry and its unpacked size in bytes.
struct ExtractCase {
    DatBuilder::Storage storage;
    qsizetype size;
};

class UnpackExtractTest : public UnpackTestFixture, public ::testing::WithParamInterface<ExtractCase> {};

TEST_P(UnpackExtractTest, TheEntryIsWrittenWholeUnderItsFileName) {
    const ExtractCase c = GetParam();
    const bool stored = c.storage == DatBuilder::Storage::Stored;
    const QByteArray content = SampleBytes(c.size, 7);
    // The neighbours hold other bytes, so a wrong offset or length shows up when the contents are
    // compared.
    DatBuilder()
        .Add("art\\items\\before.frm", SampleBytes(1000, 3))
        .Add("art\\items\\wanted.frm", content, c.storage)
        .Add("art\\items\\after.frm", SampleBytes(70000, 4))
        .DataInReverseOrder()
        .WriteTo(Native("master.dat"));
    QDir().mkpath(Native("data/art/items"));

    ASSERT_TRUE(FindAndExtract(Game("\\master.dat"), "art\\items\\wanted.frm", Game("\\data\\art\\items\\")));
    EXPECT_EQ(m_game.Read("data/art/items/wanted.frm"), content);
    EXPECT_EQ(FilesUnder("data"), QStringList{"art/items/wanted.frm"});
    // A stored entry brings exactly one message, a compressed one none, even though both are
    // written correctly.
    EXPECT_EQ(m_ui.messages, stored ? QStringList{"zmieniono nazwe pliku"} : QStringList{});
}

// The sizes lie around 65,536 bytes: 65536 fills that once, 65537 leaves a single byte over,
// 200000 is three times that and 3392 more, 400000 six times and 6784 more. Size 0 must still
// produce a file, an empty one.
INSTANTIATE_TEST_SUITE_P(SizesAroundTheCopyBuffer, UnpackExtractTest,
                         ::testing::Values(ExtractCase{DatBuilder::Storage::Compressed, 70000},
                                           ExtractCase{DatBuilder::Storage::Stored, 70000},
                                           ExtractCase{DatBuilder::Storage::Compressed, 65536},
                                           ExtractCase{DatBuilder::Storage::Stored, 65537},
                                           ExtractCase{DatBuilder::Storage::Compressed, 400000},
                                           ExtractCase{DatBuilder::Storage::Stored, 200000},
                                           ExtractCase{DatBuilder::Storage::Compressed, 0},
                                           ExtractCase{DatBuilder::Storage::Stored, 0}),
                         [](const ::testing::TestParamInfo<ExtractCase>& info) {
                             const bool stored = info.param.storage == DatBuilder::Storage::Stored;
                             // Gives names such as Stored65537. They stay unique as long as no
                             // pair of storage and size is listed twice.
                             return (stored ? "Stored" : "Compressed") + std::to_string(info.param.size);
                         });

TEST_F(UnpackTest, BytesAfterTheEndOfTheZlibStreamAreNotLookedAt) {
    const QByteArray content = SampleBytes(5000, 9);
    // The packed size covers the 300 extra bytes, while the unpacked size stays at 5000. The
    // stream marks its own end, so surplus input is accepted, unlike a stream that is cut short.
    DatBuilder()
        .AddRaw("text\\english\\game\\proto.msg", 1, std::int32_t(content.size()),
                ZlibCompress(content) + QByteArray(300, '\xEE'))
        .WriteTo(Native("master.dat"));
    ASSERT_TRUE(FindAndExtract(Game("\\master.dat"), "text\\english\\game\\proto.msg", Game("\\")));
    EXPECT_EQ(m_game.Read("proto.msg"), content);
}

TEST_F(UnpackTest, ExtractionReplacesAnExistingFileAndTakesTheInnerPathsLastPart) {
    DatBuilder().Add("scripts\\scripts.lst", "fresh").WriteTo(Native("master.dat"));
    // Longer than "fresh", so a file overwritten without being shortened would keep a tail of the
    // old text.
    m_game.Write("data/scripts/scripts.lst", "old and longer");
    ASSERT_TRUE(FindAndExtract(Game("\\master.dat"), "SCRIPTS\\scripts.lst", Game("\\data\\scripts\\")));
    EXPECT_EQ(m_game.Read("data/scripts/scripts.lst"), "fresh");
    EXPECT_EQ(FilesUnder("data"), QStringList{"scripts/scripts.lst"});
}

TEST_F(UnpackTest, ADestinationThatCannotBeCreatedIsReportedAndNothingIsWritten) {
    DatBuilder().Add("art\\critters\\critters.lst", "list").WriteTo(Native("critter.dat"));
    QDir().mkpath(Native("data/art/critters/critters.lst")); // a folder where the file should go
    // True only says that the lookup succeeded. The failure to create the file is told through
    // m_ui, with no exception.
    ASSERT_TRUE(FindAndExtract(Game("\\critter.dat"), "art\\critters\\critters.lst", Game("\\data\\art\\critters\\")));
    EXPECT_EQ(m_ui.messages, QStringList{"Nie udało się utworzyć pliku"});
    EXPECT_TRUE(QFileInfo(Native("data/art/critters/critters.lst")).isDir());
    EXPECT_TRUE(FilesUnder("data").isEmpty());

    // Messages pile up over calls, so the first one would otherwise be counted again below.
    m_ui.messages.clear();
    // The destination folder is not created on demand; the caller has to provide it.
    ASSERT_TRUE(FindAndExtract(Game("\\critter.dat"), "art\\critters\\critters.lst", Game("\\nowhere\\")));
    EXPECT_EQ(m_ui.messages, QStringList{"Nie udało się utworzyć pliku"});
    EXPECT_FALSE(QFileInfo::exists(Native("nowhere")));
}

TEST_F(UnpackTest, SizesThatAreNotNumbersAreConversionErrors) {
    DatBuilder().Add("a\\b.txt", "bytes").WriteTo(Native("master.dat"));
    QDir().mkpath(Native("out"));
    try {
        // "12x" stands in the packed size's place. The other values fit the entry, so this text
        // alone causes the error, and it must do so before a file appears in the folder.
        ExtractDatEntry(Game("\\master.dat"), "a\\b.txt", "5", "12x", "0", 1, Game("\\out\\"), m_ui);
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.Text(), "'12x' is not a valid integer value");
    }
    EXPECT_TRUE(QDir(Native("out")).isEmpty());
}

TEST_F(UnpackTest, TheDirectoryIsReadAgainWhenTheArchiveChanges) {
    DatBuilder().Add("proto\\items\\00000001.pro", "one").WriteTo(Native("master.dat"));
    ASSERT_TRUE(FindDatEntry(Game("\\master.dat"), "proto\\items\\00000001.pro"));
    // Makes sure the second name is unknown at first, so finding it later proves a fresh read.
    ASSERT_FALSE(FindDatEntry(Game("\\master.dat"), "proto\\items\\00000002.pro"));

    // No ForgetDatDirectories here: the lookup itself has to notice the change. Names and contents
    // are as long as before, so the file's size is of little help.
    WriteFileAtomically(Native("master.dat"), DatBuilder().Add("proto\\items\\00000002.pro", "two").Build().bytes);
    EXPECT_FALSE(FindDatEntry(Game("\\master.dat"), "proto\\items\\00000001.pro"));
    ASSERT_TRUE(FindAndExtract(Game("\\master.dat"), "proto\\items\\00000002.pro", Game("\\")));
    EXPECT_EQ(m_game.Read("00000002.pro"), "two");

    // A remembered directory must not outlive its archive either.
    QFile::remove(Native("master.dat"));
    EXPECT_FALSE(FindDatEntry(Game("\\master.dat"), "proto\\items\\00000002.pro"));
}

} // namespace
