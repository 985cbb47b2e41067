#include "UnpackTestFixture.h"

#include "game/ObjectArt.h"
#include "platform/Errors.h"

namespace {

// The game's files as the engine finds them, read in memory through the load order: nothing is
// ever copied into data\ for reading.
class ReadGameFileTest : public UnpackTestFixture {
protected:
    QByteArray Read(const QString& folder, const QString& name) {
        return ReadGameFile(m_folder, folder, name, m_ui).value_or(QByteArray("<none>"));
    }
};

TEST_F(ReadGameFileTest, Patch000IsSearchedBeforeMasterAndNothingIsWritten) {
    DatBuilder().Add("proto\\items\\00000001.pro", "from patch").WriteTo(Native("patch000.dat"));
    DatBuilder()
        .Add("PROTO\\ITEMS\\00000001.PRO", "from master")
        .Add("PROTO\\ITEMS\\00000002.PRO", "only master")
        .AddStored("ART\\INVEN\\KNIFE.FRM", "stored picture")
        .WriteTo(Native("master.dat"));
    EXPECT_EQ(Read("proto\\items\\", "00000001.pro"), "from patch");
    EXPECT_EQ(Read("proto\\items\\", "00000002.pro"), "only master");
    EXPECT_EQ(Read("art\\inven\\", "knife.frm"), "stored picture");
    EXPECT_EQ(Read("proto\\items\\", "00000009.pro"), "<none>");
    EXPECT_TRUE(FilesUnder("data").isEmpty());
    EXPECT_TRUE(m_ui.messages.isEmpty()); // a stored entry read in memory is no renamed file
}

TEST_F(ReadGameFileTest, ALooseFileWinsAndNoArchiveIsOpened) {
    // Archives that would fail if opened prove that the loose file alone decides.
    m_game.Write("patch000.dat", "not an archive");
    m_game.Write("master.dat", "not an archive");
    m_game.Write("critter.dat", "not an archive");
    m_game.Write("data/proto/items/00000001.PRO", "");
    m_game.Write("data/art/critters/hapowraa.frm", "mine");
    EXPECT_EQ(Read("proto\\items\\", "00000001.pro"), ""); // an empty loose file is the game's copy
    EXPECT_EQ(Read("art\\critters\\", "hapowraa.frm"), "mine");
    EXPECT_TRUE(m_ui.messages.isEmpty());
}

// A picture claiming to be huge is read no further than any real one could be.
TEST_F(ReadGameFileTest, APictureIsReadNoFurtherThanTheLargestRealOne) {
    m_game.Write("data/art/inven/huge.frm", QByteArray(LargestPictureRead + 4096, 'x'));
    DatBuilder().Add("art\\inven\\small.frm", "small").Add("art\\inven\\empty.frm", "").WriteTo(Native("master.dat"));
    EXPECT_EQ(ReadGamePicture(m_folder, "art\\inven\\", "huge.frm", m_ui)->size(), LargestPictureRead);
    EXPECT_EQ(ReadGamePicture(m_folder, "art\\inven\\", "small.frm", m_ui), QByteArray("small"));
    EXPECT_FALSE(ReadGamePicture(m_folder, "art\\inven\\", "empty.frm", m_ui)); // as ReadGameFile has it
    EXPECT_FALSE(ReadGamePicture(m_folder, "art\\inven\\", "none.frm", m_ui));
    EXPECT_TRUE(m_ui.messages.isEmpty());
}

// patch000.dat only patches master.dat: one whose directory cannot be read is said once, and
// master.dat serves every lookup of the session.
TEST_F(ReadGameFileTest, ADamagedPatch000IsSaidOnceAndMasterServesTheSession) {
    DatArchive patch = DatBuilder().Add("proto\\items\\00000001.pro", SampleBytes(500)).Build();
    patch.PutLe32(patch.directorySizeAt, 3); // a directory that cannot be read
    patch.WriteTo(Native("patch000.dat"));
    DatBuilder()
        .Add("proto\\items\\00000001.pro", "good")
        .Add("art\\inven\\knife.frm", "knife")
        .WriteTo(Native("master.dat"));
    EXPECT_EQ(Read("proto\\items\\", "00000001.pro"), "good");
    EXPECT_EQ(Read("art\\inven\\", "knife.frm"), "knife");
    EXPECT_EQ(m_ui.messages, QStringList{"Damaged archive " + Native("patch000.dat")});
}

// What stays an error: a damaged master.dat, and a damaged entry in a patch000.dat whose
// directory reads well (the patched file is there, only broken).
TEST_F(ReadGameFileTest, OtherDamageIsStillAnError) {
    const struct {
        const char* damaged;
        void (*damage)(DatArchive&);
    } cases[] = {
        {"master.dat", [](DatArchive& a) { a.PutLe32(a.directorySizeAt, 3); }},
        {"patch000.dat", [](DatArchive& a) { a.PutLe32(a.records[0].unpackedSize, 501); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damaged);
        QFile::remove(Native("patch000.dat"));
        DatBuilder().Add("proto\\items\\00000001.pro", "good").WriteTo(Native("master.dat"));
        DatArchive archive = DatBuilder().Add("proto\\items\\00000001.pro", SampleBytes(500)).Build();
        c.damage(archive);
        archive.WriteTo(Native(c.damaged));
        StartAgain();
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                ReadGameFile(m_folder, "proto\\items\\", "00000001.pro", m_ui);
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
// letters is found.
TEST_F(ReadGameFileTest, NamesAreLookedUpInTheGamesCodePage) {
    DatBuilder()
        .Add("ART\\INVEN\\\xBF\xF3\xB3w.frm", "turtle")      // żółw
        .Add("art\\inven\\\x9A\x9D" "astn\xE9.frm", "lucky") // šťastné
        .WriteTo(Native("master.dat"));
    EXPECT_EQ(Read("art\\inven\\", QStringLiteral("żółw.frm")), "turtle");
    EXPECT_EQ(Read("art\\inven\\", QStringLiteral("šťastné.frm")), "lucky");
    ASSERT_TRUE(FindDatEntry(Native("master.dat"), QStringLiteral("art\\inven\\żółw.frm")));
    EXPECT_EQ(FoundEntry.Name, QStringLiteral("ART\\INVEN\\żółw.frm"));
    EXPECT_TRUE(m_ui.messages.isEmpty());
}

TEST_F(ReadGameFileTest, TheHeadOfAnArchivedFileIsReadInMemory) {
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
    EXPECT_EQ(ReadFromLowerLayers(m_folder, items, "00000009.pro", 8, m_ui), QByteArray());
    EXPECT_TRUE(FilesUnder("data").isEmpty());
    EXPECT_TRUE(m_ui.messages.isEmpty()); // a stored entry read in memory is no renamed file

    // A whole file whose packed bytes are more than one read's worth, as a big mod's message file.
    QByteArray noise(300000, Qt::Uninitialized);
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
    EXPECT_EQ(ReadFromLowerLayers(m_folder, QStringLiteral("text\\english\\game\\"), "pro_item.msg", 1 << 20, m_ui), noise);

    DatArchive damaged = DatBuilder().Add("proto\\items\\00000005.pro", "x").Build();
    damaged.bytes[damaged.records[0].data] = 'Z'; // not a zlib header
    damaged.WriteTo(Native("master.dat"));
    StartAgain();
    EXPECT_THROW(ReadFromLowerLayers(m_folder, items, "00000005.pro", 8, m_ui), IoError);
}

} // namespace
