/*
 * Checks how a single game file gets out of the archives, into the loose data folder or into
 * memory. Each test builds small archives, calls the extracting or reading functions and compares
 * the files and user messages that result. Game files are looked for in patch000.dat and then in
 * master.dat, worn pictures in critter.dat alone, and a loose file that already exists ends the
 * search before an archive is opened. The verdict on an archive outlives a single call, so tests
 * that replace one on disk after a lookup call StartAgain before the next.
 */
#include "UnpackTestFixture.h"

#include "platform/Errors.h"

namespace {

// The start-up check creates the data folders before anything is extracted into them.
class ExtractFromArchivesTest : public UnpackTestFixture {
protected:
    void SetUp() override {
        UnpackTestFixture::SetUp();
        for (const char* folder : {"data/art/inven", "data/art/items", "data/art/critters", "data/proto/items"})
            QDir().mkpath(Native(folder));
    }
};

const QString Data = QStringLiteral("\\data\\");

TEST_F(ExtractFromArchivesTest, Patch000IsSearchedBeforeMaster) {
    // Item 1 is in both archives with different contents, so the text read back tells which one
    // served it. The names in master.dat are in capitals while the requests are not, so the lookup
    // has to ignore case.
    DatBuilder().Add("proto\\items\\00000001.pro", "from patch").WriteTo(Native("patch000.dat"));
    DatBuilder()
        .Add("PROTO\\ITEMS\\00000001.PRO", "from master")
        .Add("PROTO\\ITEMS\\00000002.PRO", "only master")
        .WriteTo(Native("master.dat"));
    ExtractFromGameArchives(m_folder, Game(Data), "proto\\items\\", "00000001.pro", m_ui);
    ExtractFromGameArchives(m_folder, Game(Data), "proto\\items\\", "00000002.pro", m_ui);
    EXPECT_EQ(m_game.Read("data/proto/items/00000001.pro"), "from patch");
    EXPECT_EQ(m_game.Read("data/proto/items/00000002.pro"), "only master");
    EXPECT_TRUE(m_ui.messages.isEmpty());
}

TEST_F(ExtractFromArchivesTest, WithoutPatch000MasterIsSearchedSilently) {
    // AddStored keeps the bytes unpacked, and extracting such an entry gives the renaming message;
    // entries made with Add are packed and give none.
    DatBuilder().AddStored("ART\\INVEN\\KNIFE.FRM", "stored picture").WriteTo(Native("master.dat"));
    ExtractFromGameArchives(m_folder, Game(Data), "art\\inven\\", "knife.frm", m_ui);
    EXPECT_EQ(m_game.Read("data/art/inven/knife.frm"), "stored picture");
    EXPECT_EQ(m_ui.messages, QStringList{"zmieniono nazwe pliku"}); // the stored entry's own message only
}

TEST_F(ExtractFromArchivesTest, AnEntryInNoArchiveEndsTheProgramWithItsMessage) {
    DatBuilder().Add("proto\\items\\00000001.pro", "x").WriteTo(Native("master.dat"));
    DatBuilder().Add("art\\critters\\hapowraa.frm", "x").WriteTo(Native("critter.dat"));
    // Both operations have the same signature, so one table drives them through a pointer. A
    // failed game lookup names master.dat, the last archive searched, although patch000.dat comes
    // first.
    const struct {
        void (*operation)(const GameFolder&, const QString&, const QString&, const QString&, MessageSink&);
        QString relativeFolder;
        QString fileName;
        QString message;
    } cases[] = {
        {ExtractFromGameArchives, "proto\\items\\", "00000009.pro",
         "Nie mogę wypakowac pliku \"proto\\items\\00000009.pro\" z master.dat"},
        {ExtractFromGameArchives, "art\\inven\\", "knife.frm  ",
         "Nie mogę wypakowac pliku \"art\\inven\\knife.frm\" z master.dat"},
        {ExtractFromCritterArchive, "art\\critters\\", "nmlosraa.frm",
         "Nie mogę wypakowac pliku \"art\\critters\\nmlosraa.frm\" z critter.dat"},
        // The critter archive's lookup keeps trailing spaces.
        {ExtractFromCritterArchive, "art\\critters\\", "hapowraa.frm ",
         "Nie mogę wypakowac pliku \"art\\critters\\hapowraa.frm \" z critter.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        try {
            c.operation(m_folder, Game(Data), c.relativeFolder, c.fileName, m_ui);
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const FatalError& e) {
            EXPECT_EQ(e.Text(), c.message);
        }
    }
    EXPECT_TRUE(FilesUnder("data").isEmpty());
    EXPECT_TRUE(m_ui.messages.isEmpty()); // the guard shows a FatalError, not the operation
}

TEST_F(ExtractFromArchivesTest, TrailingSpacesAreDroppedFromTheLookupAndTheFileName) {
    DatBuilder().Add("art\\items\\motor.frm", "motor").WriteTo(Native("master.dat"));
    ExtractFromGameArchives(m_folder, Game(Data), "art\\items\\", "motor.frm   ", m_ui);
    EXPECT_EQ(FilesUnder("data"), QStringList{"art/items/motor.frm"});
    EXPECT_EQ(m_game.Read("data/art/items/motor.frm"), "motor");
}

TEST_F(ExtractFromArchivesTest, AnEmptyOrBlankNameExtractsNothing) {
    // An entry named as the bare folder would match if a blank name were simply joined to it, so
    // the empty result shows that the name is refused before the lookup.
    DatBuilder().Add("art\\inven\\", "nameless").WriteTo(Native("master.dat"));
    for (const QString& name : {QString(), QStringLiteral(" "), QStringLiteral("    ")}) {
        ExtractFromGameArchives(m_folder, Game(Data), "art\\inven\\", name, m_ui);
    }
    EXPECT_TRUE(FilesUnder("data").isEmpty());
    EXPECT_TRUE(m_ui.messages.isEmpty());
}

TEST_F(ExtractFromArchivesTest, AnExistingLooseFileIsNeverReplacedNorIsAnArchiveOpened) {
    // Archives that would fail if opened prove that the loose file alone decides.
    m_game.Write("patch000.dat", "not an archive");
    m_game.Write("master.dat", "not an archive");
    m_game.Write("critter.dat", "not an archive");
    // An empty file still counts as existing. It is also recognised although its extension is in
    // capitals and the request ends in a blank.
    m_game.Write("data/proto/items/00000001.PRO", "");
    m_game.Write("data/art/critters/hapowraa.frm", "mine");
    ExtractFromGameArchives(m_folder, Game(Data), "proto\\items\\", "00000001.pro ", m_ui);
    ExtractFromCritterArchive(m_folder, Game(Data), "art\\critters\\", "hapowraa.frm", m_ui);
    EXPECT_EQ(m_game.Read("data/proto/items/00000001.PRO"), "");
    EXPECT_EQ(m_game.Read("data/art/critters/hapowraa.frm"), "mine");
    EXPECT_TRUE(m_ui.messages.isEmpty());
}

TEST_F(ExtractFromArchivesTest, TheCritterArchiveAloneServesWornPictures) {
    DatBuilder().Add("art\\critters\\hmjmpsaa.frm", "from master").WriteTo(Native("master.dat"));
    DatBuilder().AddStored("art\\critters\\HMJMPSAA.FRM", "from critter").WriteTo(Native("critter.dat"));
    ExtractFromCritterArchive(m_folder, Game(Data), "art\\critters\\", "hmjmpsaa.frm", m_ui);
    EXPECT_EQ(m_game.Read("data/art/critters/hmjmpsaa.frm"), "from critter");
    EXPECT_EQ(m_ui.messages, QStringList{"zmieniono nazwe pliku"});
}

// patch000.dat only patches master.dat: one whose directory cannot be read is said once, and
// master.dat serves every lookup of the session.
TEST_F(ExtractFromArchivesTest, ADamagedPatch000IsSaidOnceAndMasterServesTheSession) {
    DatArchive patch = DatBuilder().Add("proto\\items\\00000001.pro", SampleBytes(500)).Build();
    // Three bytes are too few even for the four-byte entry count that begins a directory.
    patch.PutLe32(patch.directorySizeAt, 3); // a directory that cannot be read
    patch.WriteTo(Native("patch000.dat"));
    DatBuilder()
        .Add("proto\\items\\00000001.pro", "good")
        .Add("art\\inven\\knife.frm", "knife")
        .WriteTo(Native("master.dat"));
    ExtractFromGameArchives(m_folder, Game(Data), "proto\\items\\", "00000001.pro", m_ui);
    ExtractFromGameArchives(m_folder, Game(Data), "art\\inven\\", "knife.frm", m_ui);
    EXPECT_EQ(m_game.Read("data/proto/items/00000001.pro"), "good");
    EXPECT_EQ(m_game.Read("data/art/inven/knife.frm"), "knife");
    // Two lookups give one message: the verdict on patch000.dat is kept after the first, and
    // master.dat goes on serving.
    EXPECT_EQ(m_ui.messages, QStringList{"Damaged archive " + Native("patch000.dat")});
}

// What stays an error: a damaged master.dat, and a damaged entry in a patch000.dat whose
// directory reads well (the patched file is there, only broken).
TEST_F(ExtractFromArchivesTest, OtherDamageIsStillAnErrorAndLeavesNoFile) {
    // The second case claims 501 unpacked bytes where the entry holds 500. Its directory is
    // readable, so the entry is found in patch000.dat and the good copy in master.dat is not used
    // instead.
    const struct {
        const char* damaged;
        void (*damage)(DatArchive&);
    } cases[] = {
        {"master.dat", [](DatArchive& a) { a.PutLe32(a.directorySizeAt, 3); }},
        {"patch000.dat", [](DatArchive& a) { a.PutLe32(a.records[0].unpackedSize, 501); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damaged);
        // Drops the patch archive of an earlier pass, so that each case starts from a good
        // master.dat alone; the damaged archive then replaces it or is laid over it.
        QFile::remove(Native("patch000.dat"));
        DatBuilder().Add("proto\\items\\00000001.pro", "good").WriteTo(Native("master.dat"));
        DatArchive archive = DatBuilder().Add("proto\\items\\00000001.pro", SampleBytes(500)).Build();
        c.damage(archive);
        archive.WriteTo(Native(c.damaged));
        // The archives have changed on disk, so what the last pass learned about them must not
        // carry over.
        StartAgain();
        // The second attempt must fail like the first: this damage is not said once and then
        // passed over.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                ExtractFromGameArchives(m_folder, Game(Data), "proto\\items\\", "00000001.pro", m_ui);
                FAIL() << "no error";
            } catch (const IoError& e) {
                EXPECT_EQ(e.Text(), "Damaged archive " + Native(c.damaged));
            }
        }
        EXPECT_TRUE(FilesUnder("data").isEmpty());
        EXPECT_TRUE(m_ui.messages.isEmpty());
    }
}

// Names in the archives are in the game's code page (1250): a picture named with Polish
// letters is found and placed under its name.
TEST_F(ExtractFromArchivesTest, NamesAreLookedUpInTheGamesCodePage) {
    DatBuilder()
        .Add("ART\\INVEN\\\xBF\xF3\xB3w.frm", "turtle")      // żółw
        .Add("art\\inven\\\x9A\x9D" "astn\xE9.frm", "lucky") // šťastné
        .WriteTo(Native("master.dat"));
    ExtractFromGameArchives(m_folder, Game(Data), "art\\inven\\", QStringLiteral("żółw.frm"), m_ui);
    ExtractFromGameArchives(m_folder, Game(Data), "art\\inven\\", QStringLiteral("šťastné.frm"), m_ui);
    EXPECT_EQ(m_game.Read(QStringLiteral("data/art/inven/żółw.frm")), "turtle");
    EXPECT_EQ(m_game.Read(QStringLiteral("data/art/inven/šťastné.frm")), "lucky");
    ASSERT_TRUE(FindDatEntry(Native("master.dat"), QStringLiteral("art\\inven\\żółw.frm")));
    // FindDatEntry leaves its result in the shared FoundEntry, which is worth reading only after a
    // hit, hence the ASSERT above. The name keeps the archive's own spelling, capitals included.
    EXPECT_EQ(FoundEntry.Name, QStringLiteral("ART\\INVEN\\żółw.frm"));
    EXPECT_TRUE(m_ui.messages.isEmpty());
}

// The head of a game file as the archives hold it, read in memory for the catalogue's names:
// nothing is written into the game folder.
TEST_F(ExtractFromArchivesTest, TheHeadOfAnArchivedFileIsReadInMemory) {
    const QByteArray big = SampleBytes(70000);
    DatBuilder().Add("proto\\items\\00000001.pro", "patched!").WriteTo(Native("patch000.dat"));
    DatBuilder()
        .Add("proto\\items\\00000001.pro", "from master")
        .AddStored("PROTO\\ITEMS\\00000002.PRO", "stored item")
        .Add("proto\\items\\00000003.pro", big)
        .Add("proto\\items\\00000004.pro", "abc")
        .WriteTo(Native("master.dat"));
    const QString items = QStringLiteral("proto\\items\\");
    EXPECT_EQ(ReadFromLowerLayers(m_folder, items, "00000001.pro", 8, m_ui), "patched!");
    EXPECT_EQ(ReadFromLowerLayers(m_folder, items, "00000002.pro", 8, m_ui), "stored i");
    EXPECT_EQ(ReadFromLowerLayers(m_folder, items, "00000003.pro", 8, m_ui), big.left(8));
    EXPECT_EQ(ReadFromLowerLayers(m_folder, items, "00000004.pro", 8, m_ui), "abc"); // shorter than asked
    // A missing entry gives empty bytes here, where the extracting functions throw a FatalError.
    EXPECT_EQ(ReadFromLowerLayers(m_folder, items, "00000009.pro", 8, m_ui), QByteArray());
    EXPECT_TRUE(FilesUnder("data").isEmpty());
    EXPECT_TRUE(m_ui.messages.isEmpty()); // a stored entry read in memory is no renamed file

    // A whole file whose packed bytes are more than one read's worth, as a big mod's message file.
    QByteArray noise(300000, Qt::Uninitialized);
    // The seed is fixed, so each run packs the same bytes, and it must not be zero, or the
    // generator would give only zeros.
    std::uint32_t state = 2463534242u; // xorshift: bytes zlib cannot shrink
    for (qsizetype i = 0; i < noise.size(); ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        noise[i] = char(state >> 24);
    }
    const DatArchive bigText = DatBuilder().Add("text\\english\\game\\pro_item.msg", noise).Build();
    ASSERT_GT(bigText.Le32(bigText.records[0].packedSize), 65536u);
    bigText.WriteTo(Native("master.dat"));
    StartAgain();
    // The limit of 1 << 20 is 1048576 bytes, above the 300000 held, so the whole file comes back.
    // patch000.dat is still there but has no such entry.
    EXPECT_EQ(ReadFromLowerLayers(m_folder, QStringLiteral("text\\english\\game\\"), "pro_item.msg", 1 << 20, m_ui), noise);

    DatArchive damaged = DatBuilder().Add("proto\\items\\00000005.pro", "x").Build();
    // zlib wants 8 in the low four bits of its first byte; Z is 0x5A and has 10 there. The entry
    // is found but unreadable, so the result is an IoError and not empty bytes.
    damaged.bytes[damaged.records[0].data] = 'Z'; // not a zlib header
    damaged.WriteTo(Native("master.dat"));
    StartAgain();
    EXPECT_THROW(ReadFromLowerLayers(m_folder, items, "00000005.pro", 8, m_ui), IoError);
}

} // namespace
