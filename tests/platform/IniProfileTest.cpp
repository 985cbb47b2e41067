/*
 * Tests reading and writing INI files through IniProfile, by single calls, by Snapshot and by
 * WriteBatch. Most tests write a small file, call the functions and compare the returned bytes or
 * the whole file on disk. Single reads follow changes made on disk, a Snapshot stays at the moment
 * it was made, and a WriteBatch holds writes back until its outermost Commit while reads already
 * see them.
 */
#include "platform/Errors.h"
#include "platform/IniProfile.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class IniProfileTest : public ::testing::Test {
protected:
    // The name is the same on every call, so a test that needs a second file writes it through
    // m_dir under another name.
    QString Ini(const QByteArray& content) { return m_dir.Write(QStringLiteral("test.ini"), content); }
    TempFolder m_dir;
};

TEST_F(IniProfileTest, ReadsValuesExactlyAsStoredAfterTheFirstEquals) {
    // Only the first equals sign splits a line, so 101=A=B gives A=B. The trailing space of 103
    // and the quotes of 104 belong to the value, and the empty 102 gives an empty string, not the
    // default.
    const QString ini = Ini("[Descriptions]\r\n100=Knife\r\n101=A=B\r\n102=\r\n103=x}y \r\n104=\"quoted\"\r\n");
    struct Case {
        const char* key;
        QByteArray expected;
    } cases[] = {{"100", "Knife"}, {"101", "A=B"}, {"102", ""}, {"103", "x}y "}, {"104", "\"quoted\""}};
    for (const Case& c : cases)
        EXPECT_EQ(IniProfile::ReadString(ini, "Descriptions", c.key, "default"), c.expected) << c.key;
}

TEST_F(IniProfileTest, SectionAndKeyMatchWithoutRegardToCaseAndFirstKeyWins) {
    const QString ini = Ini("[Main]\nFallout2_Directory=/games/f2\nfallout2_directory=/second\n[Other]\nKey=o\n");
    EXPECT_EQ(IniProfile::ReadString(ini, "MAIN", "FALLOUT2_directory", ""), "/games/f2");
    EXPECT_EQ(IniProfile::ReadString(ini, "other", "key", ""), "o");
    // Key exists in [Other] alone, so asking for it in [Main] gives the default.
    EXPECT_EQ(IniProfile::ReadString(ini, "Main", "Key", "none"), "none"); // keys belong to their section
}

TEST_F(IniProfileTest, MissingFileSectionOrKeyGivesTheDefault) {
    const QString ini = Ini("[Main]\nA=1\n");
    EXPECT_EQ(IniProfile::ReadString(m_dir.File("absent.ini"), "Main", "A", "d"), "d");
    EXPECT_EQ(IniProfile::ReadString(ini, "Nope", "A", "d"), "d");
    EXPECT_EQ(IniProfile::ReadString(ini, "Main", "B", "d"), "d");
    // The integer read falls back to its default only because B is absent; a key that is present
    // without a number gives 0, as the integer test below shows.
    EXPECT_EQ(IniProfile::ReadInteger(ini, "Main", "B", 25), 25);
}

TEST_F(IniProfileTest, ReadsAreCutTo2047Characters) {
    // Of the 3000 characters stored, 2047 come back and the rest is dropped without an error.
    const QByteArray longText(3000, 'x');
    const QString ini = Ini("[Descriptions]\n1=" + longText + "\n");
    EXPECT_EQ(IniProfile::ReadString(ini, "Descriptions", "1", ""), QByteArray(2047, 'x'));
}

TEST_F(IniProfileTest, ReadsIntegersTheWayTheSystemDoes) {
    // Leading blanks are skipped and reading stops at the first character that is no digit, so "
    // -7" gives -7 and "12abc" gives 12. For d and e the key is there but holds no number: the
    // result is 0, not the default 5.
    const QString ini = Ini("[Main]\na=25\nb= -7\nc=12abc\nd=abc\ne=\n");
    EXPECT_EQ(IniProfile::ReadInteger(ini, "Main", "a", 0), 25);
    EXPECT_EQ(IniProfile::ReadInteger(ini, "Main", "b", 0), -7);
    EXPECT_EQ(IniProfile::ReadInteger(ini, "Main", "c", 0), 12);
    EXPECT_EQ(IniProfile::ReadInteger(ini, "Main", "d", 5), 0);
    EXPECT_EQ(IniProfile::ReadInteger(ini, "Main", "e", 5), 0);
}

TEST_F(IniProfileTest, WriteCreatesTheFileSectionAndKey) {
    const QString ini = m_dir.File(QStringLiteral("new.ini"));
    IniProfile::WriteString(ini, "Main", "Fallout2_Directory", "/games/f2");
    IniProfile::WriteString(ini, "Main", "ReadOnlyAttr", "1");
    IniProfile::WriteString(ini, "Ammo0", "ammo_id", "30");
    // New lines end in CR LF, keys keep the order in which they were written, and a new section
    // follows the last one.
    EXPECT_EQ(ReadWholeFile(ini), "[Main]\r\nFallout2_Directory=/games/f2\r\nReadOnlyAttr=1\r\n[Ammo0]\r\nammo_id=30\r\n");
}

TEST_F(IniProfileTest, WriteReplacesTheFirstKeyInPlaceAndAppendsAtTheEndOfItsSection) {
    // The first 100 is replaced where it stands and the second stays untouched. The new 200 goes
    // after the section's last key but before the blank line, so the gap in front of [Other] is
    // kept.
    const QString ini = Ini("; kept\r\n[Descriptions]\r\n100=Knife\r\n100=Second\r\n\r\n[Other]\r\nx=1\r\n");
    IniProfile::WriteString(ini, "descriptions", "100", "Sharp knife");
    IniProfile::WriteString(ini, "Descriptions", "200", "New");
    EXPECT_EQ(ReadWholeFile(ini),
              "; kept\r\n[Descriptions]\r\n100=Sharp knife\r\n100=Second\r\n200=New\r\n\r\n[Other]\r\nx=1\r\n");
}

TEST_F(IniProfileTest, EraseSectionRemovesOnlyThatSection) {
    const QString ini = Ini("[Main]\r\nile_ammo=27\r\n[Ammo25]\r\nammo_id=1\r\nnazwa=A\r\n[Ammo26]\r\nammo_id=2\r\n");
    // Erasing takes the header and the keys up to the next header, and matches the name without
    // regard to case.
    IniProfile::EraseSection(ini, "AMMO25");
    EXPECT_EQ(ReadWholeFile(ini), "[Main]\r\nile_ammo=27\r\n[Ammo26]\r\nammo_id=2\r\n");
    IniProfile::EraseSection(ini, "Absent");
    // Erasing from an absent file must not create it, as the check below confirms.
    IniProfile::EraseSection(m_dir.File(QStringLiteral("absent.ini")), "Main");
    EXPECT_FALSE(QFile::exists(m_dir.File(QStringLiteral("absent.ini"))));
}

TEST_F(IniProfileTest, SeesChangesMadeOnDiskByOthers) {
    const QString ini = Ini("[Descriptions]\n100=Knife\n");
    EXPECT_EQ(IniProfile::ReadString(ini, "Descriptions", "100", ""), "Knife");
    // Another program rewrites the file the way editors do: a new file renamed over the old.
    const QString other = m_dir.Write(QStringLiteral("other.ini"), "[Descriptions]\n100=Knife\n");
    QFile::remove(other);
    // Spear is as long as Knife, so the file size gives no hint of the change; a reader that
    // compared sizes alone would return the old value.
    m_dir.Write(QStringLiteral("other.ini"), "[Descriptions]\n100=Spear\n");
    QFile::remove(ini);
    QFile::rename(other, ini);
    EXPECT_EQ(IniProfile::ReadString(ini, "Descriptions", "100", ""), "Spear");
    // ... or in place, with a different length.
    WriteWholeFile(ini, "[Descriptions]\n100=Club\n101=x\n");
    EXPECT_EQ(IniProfile::ReadString(ini, "Descriptions", "100", ""), "Club");
    // With the file gone the default must come back, not the last value read.
    QFile::remove(ini);
    EXPECT_EQ(IniProfile::ReadString(ini, "Descriptions", "100", "gone"), "gone");
}

TEST_F(IniProfileTest, ASnapshotReadsLikeSingleReadsAtItsMomentAndIgnoresLaterChanges) {
    // The section is repeated in another letter case with a different 100, so a snapshot that took
    // the later section would give "never". Key 102 is absent, which compares the default of both
    // ways of reading.
    const QString ini = Ini("[Descriptions]\n100=Knife\n101=  -12x\n[descriptions]\n100=never\n");
    const IniProfile::Snapshot before(ini);
    for (const QByteArray key : {"100", "101", "102"})
        EXPECT_EQ(before.ReadString("DESCRIPTIONS", key, "none"), IniProfile::ReadString(ini, "Descriptions", key, "none"))
            << key.constData();
    EXPECT_EQ(before.ReadInteger("Descriptions", "101", 7), -12);
    EXPECT_EQ(before.ReadInteger("Descriptions", "102", 7), 7);

    IniProfile::WriteString(ini, "Descriptions", "100", "Spear");
    // The write changed the file, yet the earlier snapshot still gives Knife; only a new one sees
    // Spear.
    EXPECT_EQ(before.ReadString("Descriptions", "100", ""), "Knife");
    EXPECT_EQ(IniProfile::Snapshot(ini).ReadString("Descriptions", "100", ""), "Spear");
    EXPECT_EQ(IniProfile::Snapshot(m_dir.File(QStringLiteral("absent.ini"))).ReadString("a", "b", "gone"), "gone");
}

TEST_F(IniProfileTest, BytesOutsideAsciiPassThrough) {
    // These bytes are not valid UTF-8, so a passage through UTF-8 text on the way in or out would
    // change them.
    const QByteArray cp1250 = "\xA3\xF3\xEA\xB9 \x9C"; // Ł ó ę ą ś in code page 1250
    const QString ini = m_dir.File(QStringLiteral("bytes.ini"));
    IniProfile::WriteString(ini, "Descriptions", "5", cp1250);
    EXPECT_EQ(IniProfile::ReadString(ini, "Descriptions", "5", ""), cp1250);
}

TEST_F(IniProfileTest, RefusedWriteRaisesUnableToWriteAndKeepsTheFile) {
    // A folder stands where the file's folder should be a writable one: the write must fail.
    const QString blocked = m_dir.File(QStringLiteral("blocked"));
    // The folder is made at the path of the INI file itself, which is why the system's reason in
    // the message is "Is a directory".
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/quillon.ini")));
    const QString ini = blocked + QStringLiteral("/quillon.ini");
    try {
        IniProfile::WriteString(ini, "Main", "A", "1");
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(e.Text(), QStringLiteral("Unable to write to ") + ini + QStringLiteral(": Is a directory"));
    }
    EXPECT_TRUE(QFileInfo(ini).isDir());
}

TEST_F(IniProfileTest, ReadsDoNotDependOnTheParsedCopy) {
    const QString ini = Ini("[Descriptions]\n1=a\n");
    IniProfile::WriteString(ini, "Descriptions", "2", "b");
    const QByteArray cached = IniProfile::ReadString(ini, "Descriptions", "2", "");
    // With the parsed copies dropped, the next read has to come from the file, and it must agree
    // with the earlier one.
    IniProfile::DropParsedCopies();
    EXPECT_EQ(IniProfile::ReadString(ini, "Descriptions", "2", ""), cached);
    EXPECT_EQ(cached, "b");
}

} // namespace

namespace {

// A section named twice: the first is the one read and written; once it is erased, the second
// is; a section added after an erase goes at the end. Batched or not, the same file.
TEST_F(IniProfileTest, ErasingTheFirstOfARepeatedSectionReachesTheNext) {
    const QByteArray start = "[Ammo1]\r\nammo_id=1\r\n[Main]\r\nx=1\r\n[ammo1]\r\nammo_id=2\r\n[Ammo2]\r\nammo_id=3\r\n";
    const QString single = m_dir.Write(QStringLiteral("single.ini"), start);
    const QString batched = m_dir.Write(QStringLiteral("batched.ini"), start);
    for (const QString& ini : {single, batched}) {
        // In the run for single.ini the batch is opened on none.ini, which nothing here writes to.
        // The edits to single.ini therefore go straight to disk, while both runs share one loop
        // body.
        IniProfile::WriteBatch batch(ini == batched ? ini : m_dir.File(QStringLiteral("none.ini")));
        EXPECT_EQ(IniProfile::ReadString(ini, "AMMO1", "ammo_id", ""), "1");
        IniProfile::EraseSection(ini, "Ammo1");
        EXPECT_EQ(IniProfile::ReadString(ini, "Ammo1", "ammo_id", ""), "2");
        // The second section is now the first of its name and takes this key. The erase two lines
        // on removes both together, so nazwa=B is missing from the final file.
        IniProfile::WriteString(ini, "Ammo1", "nazwa", "B");
        IniProfile::EraseSection(ini, "Ammo2");
        IniProfile::EraseSection(ini, "Ammo1");
        EXPECT_EQ(IniProfile::ReadString(ini, "Ammo1", "ammo_id", "none"), "none");
        // No section of this name is left, so a new one is added after [Main]. The y written next
        // still goes to the end of [Main], not to the end of the file.
        IniProfile::WriteString(ini, "Ammo1", "ammo_id", "4");
        IniProfile::WriteString(ini, "Main", "y", "2");
        batch.Commit();
        EXPECT_EQ(ReadWholeFile(ini), "[Main]\r\nx=1\r\ny=2\r\n[Ammo1]\r\nammo_id=4\r\n");
    }
}

TEST_F(IniProfileTest, ABatchWritesOnceAtItsEndWhatSingleWritesWouldHaveWritten) {
    const QByteArray start = "[Main]\r\nile_ammo=27\r\n[Ammo25]\r\nammo_id=1\r\n";
    const QString single = m_dir.Write(QStringLiteral("single.ini"), start);
    const QString batched = m_dir.Write(QStringLiteral("batched.ini"), start);
    // One list of edits serves both files: it replaces a key, erases a section, then creates a
    // section and adds to it.
    const auto edit = [](const QString& ini) {
        IniProfile::WriteString(ini, "Main", "ile_ammo", "25");
        IniProfile::EraseSection(ini, "Ammo25");
        IniProfile::WriteString(ini, "Ammo0", "ammo_id", "14");
        IniProfile::WriteString(ini, "Ammo0", "nazwa", "HE rocket");
    };
    edit(single);
    {
        IniProfile::WriteBatch batch(batched);
        edit(batched);
        EXPECT_EQ(IniProfile::ReadString(batched, "Ammo0", "nazwa", ""), "HE rocket"); // reads see the writes
        EXPECT_EQ(ReadWholeFile(batched), start);                                       // the disk does not yet
        {
            IniProfile::WriteBatch inner(batched);
            IniProfile::WriteString(batched, "Main", "x", "1");
            inner.Commit();
        }
        // The inner batch has committed, but the outer one on the same file is still open, so the
        // disk keeps the starting text.
        EXPECT_EQ(ReadWholeFile(batched), start);
        batch.Commit();
    }
    // The batched file got x inside the inner batch, after the shared edits; the single file gets
    // it at the same point in the order, so the two can be compared whole.
    IniProfile::WriteString(single, "Main", "x", "1");
    EXPECT_EQ(ReadWholeFile(batched), ReadWholeFile(single));
}

TEST_F(IniProfileTest, ABatchThatCannotBeWrittenRaisesAtCommit) {
    const QString ini = m_dir.File(QStringLiteral("folder.ini"));
    ASSERT_TRUE(QDir().mkpath(ini));
    IniProfile::WriteBatch batch(ini);
    // Inside a batch this call raises nothing although a folder stands at the path. The failure
    // first shows at Commit, so a caller has to handle it there.
    IniProfile::WriteString(ini, "Main", "A", "1");
    EXPECT_THROW(batch.Commit(), IoError);
}

} // namespace
