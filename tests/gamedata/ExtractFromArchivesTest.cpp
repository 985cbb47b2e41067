/*
 * Runs the extraction of single game files from DAT archives into the loose data folder, and
 * checks what lands on disk and what is reported. Tests put archives in a temporary game folder,
 * call ExtractFromGameArchives or ExtractFromCritterArchive with a relative folder and a file
 * name, then look at the files under data and the messages collected in m_ui. The first function
 * searches patch000.dat and then master.dat, the second critter.dat alone. Failures arrive as
 * exceptions: FatalError when no archive holds the entry, IoError when an archive is damaged.
 */
#include "UnpackTestFixture.h"

#include "platform/Errors.h"

namespace {

// The start-up check creates the data folders before anything is extracted into them.
class ExtractFromArchivesTest : public UnpackTestFixture {
protected:
    void SetUp() override {
        UnpackTestFixture::SetUp();
        // The folders made here stay empty, so a test can still expect FilesUnder("data") to be
        // empty when nothing was extracted.
        for (const char* folder : {"data/art/inven", "data/art/items", "data/art/critters", "data/proto/items"})
            QDir().mkpath(Native(folder));
    }
};

const QString Data = QStringLiteral("\\data\\");

TEST_F(ExtractFromArchivesTest, Patch000IsSearchedBeforeMaster) {
    DatBuilder().Add("proto\\items\\00000001.pro", "from patch").WriteTo(Native("patch000.dat"));
    // Entry 1 is in both archives with different contents, which shows which archive answered;
    // entry 2 is only in master.dat and shows that a miss in patch000.dat moves the search on.
    // Master's names are in upper case while the calls ask in lower case, so the lookup has to
    // ignore case.
    DatBuilder()
        .Add("PROTO\\ITEMS\\00000001.PRO", "from master")
        .Add("PROTO\\ITEMS\\00000002.PRO", "only master")
        .WriteTo(Native("master.dat"));
    ExtractFromGameArchives(Game(Data), "proto\\items\\", "00000001.pro", m_ui);
    ExtractFromGameArchives(Game(Data), "proto\\items\\", "00000002.pro", m_ui);
    EXPECT_EQ(m_game.Read("data/proto/items/00000001.pro"), "from patch");
    EXPECT_EQ(m_game.Read("data/proto/items/00000002.pro"), "only master");
    EXPECT_TRUE(m_ui.messages.isEmpty());
}

TEST_F(ExtractFromArchivesTest, WithoutPatch000MasterIsSearchedSilently) {
    // No patch000.dat is written, so a complaint about its absence would show up as a second
    // message beside the one that a stored entry causes.
    DatBuilder().AddStored("ART\\INVEN\\KNIFE.FRM", "stored picture").WriteTo(Native("master.dat"));
    ExtractFromGameArchives(Game(Data), "art\\inven\\", "knife.frm", m_ui);
    EXPECT_EQ(m_game.Read("data/art/inven/knife.frm"), "stored picture");
    EXPECT_EQ(m_ui.messages, QStringList{"zmieniono nazwe pliku"}); // the stored entry's own message only
}

TEST_F(ExtractFromArchivesTest, AnEntryInNoArchiveEndsTheProgramWithItsMessage) {
    DatBuilder().Add("proto\\items\\00000001.pro", "x").WriteTo(Native("master.dat"));
    DatBuilder().Add("art\\critters\\hapowraa.frm", "x").WriteTo(Native("critter.dat"));
    // Both functions share one signature, so a row can hold either as a plain pointer. The message
    // names master.dat even though patch000.dat is searched first, and the second row expects
    // "knife.frm" without the two spaces it was asked with.
    const struct {
        void (*operation)(const QString&, const QString&, const QString&, MessageSink&);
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
            c.operation(Game(Data), c.relativeFolder, c.fileName, m_ui);
            // ADD_FAILURE records the miss and lets the loop go on; FAIL would return from the
            // test and leave the later rows untried.
            ADD_FAILURE() << "no error";
        } catch (const FatalError& e) {
            EXPECT_EQ(e.Text(), c.message);
        }
    }
    // A leftover file, even an empty one, would count as an existing loose file and block later
    // extractions of that name.
    EXPECT_TRUE(FilesUnder("data").isEmpty());
    EXPECT_TRUE(m_ui.messages.isEmpty()); // the guard shows a FatalError, not the operation
}

TEST_F(ExtractFromArchivesTest, TrailingSpacesAreDroppedFromTheLookupAndTheFileName) {
    DatBuilder().Add("art\\items\\motor.frm", "motor").WriteTo(Native("master.dat"));
    ExtractFromGameArchives(Game(Data), "art\\items\\", "motor.frm   ", m_ui);
    // The whole listing is compared, so a file created with the three spaces still in its name
    // would fail here even if its content were right.
    EXPECT_EQ(FilesUnder("data"), QStringList{"art/items/motor.frm"});
    EXPECT_EQ(m_game.Read("data/art/items/motor.frm"), "motor");
}

TEST_F(ExtractFromArchivesTest, AnEmptyOrBlankNameExtractsNothing) {
    // This entry is named like the bare folder, which is exactly what the folder joined with an
    // empty name gives. A lookup that went ahead would therefore find it and extract something
    // instead of failing.
    DatBuilder().Add("art\\inven\\", "nameless").WriteTo(Native("master.dat"));
    for (const QString& name : {QString(), QStringLiteral(" "), QStringLiteral("    ")}) {
        ExtractFromGameArchives(Game(Data), "art\\inven\\", name, m_ui);
    }
    EXPECT_TRUE(FilesUnder("data").isEmpty());
    EXPECT_TRUE(m_ui.messages.isEmpty());
}

TEST_F(ExtractFromArchivesTest, AnExistingLooseFileIsNeverReplacedNorIsAnArchiveOpened) {
    // Archives that would fail if opened prove that the loose file alone decides.
    m_game.Write("patch000.dat", "not an archive");
    m_game.Write("master.dat", "not an archive");
    m_game.Write("critter.dat", "not an archive");
    // The file is empty on purpose: its existence decides, not its size. It is also named .PRO
    // while the call asks for "00000001.pro ", so the check must ignore both case and trailing
    // spaces.
    m_game.Write("data/proto/items/00000001.PRO", "");
    m_game.Write("data/art/critters/hapowraa.frm", "mine");
    ExtractFromGameArchives(Game(Data), "proto\\items\\", "00000001.pro ", m_ui);
    ExtractFromCritterArchive(Game(Data), "art\\critters\\", "hapowraa.frm", m_ui);
    EXPECT_EQ(m_game.Read("data/proto/items/00000001.PRO"), "");
    EXPECT_EQ(m_game.Read("data/art/critters/hapowraa.frm"), "mine");
    EXPECT_TRUE(m_ui.messages.isEmpty());
}

TEST_F(ExtractFromArchivesTest, TheCritterArchiveAloneServesWornPictures) {
    // Master holds the same picture with other content, so the text read back tells which archive
    // was used.
    DatBuilder().Add("art\\critters\\hmjmpsaa.frm", "from master").WriteTo(Native("master.dat"));
    DatBuilder().AddStored("art\\critters\\HMJMPSAA.FRM", "from critter").WriteTo(Native("critter.dat"));
    ExtractFromCritterArchive(Game(Data), "art\\critters\\", "hmjmpsaa.frm", m_ui);
    EXPECT_EQ(m_game.Read("data/art/critters/hmjmpsaa.frm"), "from critter");
    EXPECT_EQ(m_ui.messages, QStringList{"zmieniono nazwe pliku"});
}

TEST_F(ExtractFromArchivesTest, ADamagedPatch000IsAnErrorAndLeavesNoFile) {
    DatArchive patch = DatBuilder().Add("proto\\items\\00000001.pro", SampleBytes(500)).Build();
    // The record now promises 501 bytes while the packed data yields 500, a mismatch between the
    // directory and the data of that one entry.
    patch.PutLe32(patch.records[0].unpackedSize, 501);
    patch.WriteTo(Native("patch000.dat"));
    // A good copy waits in master.dat. The search moves on only when patch000.dat lacks the name,
    // so the damage must surface instead of being hidden by this copy.
    DatBuilder().Add("proto\\items\\00000001.pro", "good").WriteTo(Native("master.dat"));
    try {
        ExtractFromGameArchives(Game(Data), "proto\\items\\", "00000001.pro", m_ui);
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(e.Text(), "Damaged archive " + Native("patch000.dat"));
    }
    EXPECT_TRUE(FilesUnder("data").isEmpty());
}

} // namespace
