/*
 * Runs the archive reader on the real game archives, and is skipped where that data is absent. The
 * tests list an archive's entries, look them up by name, and extract them to disk or read them in
 * memory, comparing the results with the listing and with fixed counts. A lookup leaves its result
 * in the global FoundEntry, so an extraction must follow the lookup of the same entry. The fixed
 * counts also keep a loop over an empty listing from passing.
 */
#include "formats/DatDirectory.h"
#include "game/GameFolder.h"
#include "game/unpack.h"
#include "support/RecordingUiServices.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Reads the real archives in place; everything extracted goes to a temporary folder.
class RealDataUnpackTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QDir(QStringLiteral(QUILLON_REALDATA_DIR)).exists())
            GTEST_SKIP() << "no real game data at " << QUILLON_REALDATA_DIR;
        // Archive directories are remembered between calls, so those left by an earlier test in
        // the same process are dropped first.
        ForgetDatDirectories();
    }

    TempFolder m_out;
    RecordingUiServices m_ui;
};

TEST_F(RealDataUnpackTest, EveryEntryOfPatch000ExtractsToItsUnpackedSize) {
    const QString archive = QStringLiteral(QUILLON_REALDATA_DIR) + QStringLiteral("\\patch000.dat");
    const QList<TDanePliku> entries = ListDatEntries(archive);
    ASSERT_EQ(entries.size(), 178);
    int stored = 0;
    int packedPastBuffer = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const TDanePliku& entry = entries[i];
        SCOPED_TRACE(entry.Name.toStdString());
        // One folder per entry: different folders of the archive hold files of the same name.
        const QString folder = m_out.File(QString::number(i));
        ASSERT_TRUE(QDir().mkpath(folder));
        // This lookup fills FoundEntry, whose sizes, offset and type the extraction below takes.
        // If it fails the test stops, since those values could still belong to the entry before.
        ASSERT_TRUE(FindDatEntry(archive, entry.Name.toUpper()));
        ExtractDatEntry(archive, entry.Name, QString::number(FoundEntry.UnpackedSize),
                        QString::number(FoundEntry.PackedSize), QString::number(FoundEntry.Offset),
                        FoundEntry.EntryType, folder + QLatin1Char('/'), m_ui);
        // With no backslash lastIndexOf gives -1 and mid(0) keeps the whole name;
        // art\inven\knife.frm gives knife.frm.
        const QString fileName = entry.Name.mid(entry.Name.lastIndexOf(QLatin1Char('\\')) + 1);
        EXPECT_EQ(QFileInfo(folder + QLatin1Char('/') + fileName).size(), entry.UnpackedSize);
        EXPECT_EQ(QDir(folder).count(), 3u); // ".", ".." and the file: nothing left beside it
        // Type 1 is a packed entry; any other type counts as stored.
        stored += entry.EntryType != 1;
        packedPastBuffer += entry.EntryType == 1 && entry.UnpackedSize > 65536;
    }
    EXPECT_EQ(stored, 4);
    EXPECT_EQ(packedPastBuffer, 5);
    EXPECT_EQ(m_ui.messages.size(), stored); // "zmieniono nazwe pliku" once per stored entry
}

// The real archives are sorted as the game's search needs: every entry is found by its own name,
// so no reader leaves one out.
TEST_F(RealDataUnpackTest, TheGamesSearchFindsEveryEntryOfTheRealArchives) {
    const struct {
        const char* archive;
        std::size_t entries;
    } archives[] = {{"master.dat", 9970}, {"critter.dat", 97}, {"patch000.dat", 178}, {"mods/rpu.dat", 1713}};
    for (const auto& a : archives) {
        SCOPED_TRACE(a.archive);
        const QString archive = QStringLiteral(QUILLON_REALDATA_DIR "/") + QLatin1String(a.archive);
        const auto directory = DatDirectory::Read(archive);
        ASSERT_EQ(directory->Records().size(), a.entries);
        EXPECT_TRUE(directory->InGameOrder());
        EXPECT_TRUE(directory->Missed().empty());
        // Records are taken by reference because Find must return the address of this very record:
        // a copy would not match, and two records sharing one name could not both pass.
        for (const DatRecord& record : directory->Records())
            ASSERT_EQ(directory->Find(record.name), &record) << record.name.constData();
        EXPECT_EQ(std::size_t(ListDatEntries(archive).size()), a.entries);
    }
}

// Lowers the name, then raises the letters at even positions counted from 0: PROTO\ITEMS becomes
// PrOtO\ItEmS.
QString MixedCase(const QString& name) {
    QString mixed = name.toLower();
    for (qsizetype i = 0; i < mixed.size(); i += 2)
        mixed[i] = mixed[i].toUpper();
    return mixed;
}

TEST_F(RealDataUnpackTest, EveryPrototypeInMasterIsFoundInAnyLetterCase) {
    const QString archive = QStringLiteral(QUILLON_REALDATA_DIR) + QStringLiteral("\\master.dat");
    int prototypes = 0;
    for (const TDanePliku& entry : ListDatEntries(archive)) {
        if (!entry.Name.startsWith(QStringLiteral("PROTO\\ITEMS\\")) || !entry.Name.endsWith(QStringLiteral(".PRO")))
            continue;
        ++prototypes;
        for (const QString& asked : {entry.Name, entry.Name.toLower(), MixedCase(entry.Name)}) {
            // Cleared before each spelling, so that a lookup which succeeds without filling it
            // cannot pass on the values left by the spelling before.
            FoundEntry = TDanePliku{};
            ASSERT_TRUE(FindDatEntry(archive, asked)) << asked.toStdString();
            EXPECT_EQ(FoundEntry.Name, entry.Name);
            EXPECT_EQ(FoundEntry.Offset, entry.Offset);
        }
    }
    EXPECT_EQ(prototypes, 596);
}

TEST_F(RealDataUnpackTest, TheLargeEntriesAreReadWholeInMemory) {
    const struct {
        QString relativeFolder;
        QString fileName;
        // Exact size in bytes, or -1 where it is enough that the file is not empty.
        qint64 size;
    } cases[] = {
        {"scripts\\", "scripts.lst", 125175},
        {"text\\english\\game\\", "pro_item.msg", 74527},
        {"art\\items\\", "epafn002.frm", 91382}, // stored
        {"proto\\items\\", "00000524.pro", 129}, // stored
        {"art\\critters\\", "hapowraa.frm", -1},
        {"art\\critters\\", "critters.lst", -1},
    };
    const GameFolder game{QStringLiteral(QUILLON_REALDATA_DIR)};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName.toStdString());
        const auto bytes = ReadGameFile(game, c.relativeFolder, c.fileName, m_ui);
        ASSERT_TRUE(bytes.has_value());
        if (c.size >= 0)
            EXPECT_EQ(bytes->size(), c.size);
        else
            EXPECT_GT(bytes->size(), 0);
    }
    // Unlike extraction to disk, which reports each stored entry, reading the two stored files in
    // memory says nothing.
    EXPECT_TRUE(m_ui.messages.isEmpty());
}

} // namespace
