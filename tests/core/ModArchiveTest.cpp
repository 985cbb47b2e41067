// Packing a folder mod into a DAT2 archive the game reads, and taking one apart: read back entry
// for entry, in the engine's order, byte for byte a golden archive; every refusal writes nothing.
#include "formats/DatDirectory.h"
#include "formats/DatWriter.h"
#include "game/ModArchive.h"
#include "game/unpack.h"
#include "platform/Errors.h"
#include "support/DatBuilder.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Bytes no compressor makes smaller, the same for every run.
QByteArray Noise(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    // The seed must not be zero: xorshift maps zero to zero, so the bytes would all be 0 and
    // compress well. It is fixed because the golden archive below holds these bytes.
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    for (char& c : bytes) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // Takes the top eight bits of the 64-bit state.
        c = char(state >> 56);
    }
    return bytes;
}

// Keeps the mod and the output in separate temporary folders, so that a listing of m_out shows
// just what packing or unpacking left there.
class ModArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ForgetDatDirectories();
        // Mixed-case names, nested folders, an incompressible file, an empty one, one over 64 KB,
        // and a repository's hidden folder that is no part of the mod.
        m_files = {{"proto/items/00000001.pro", SampleBytes(57, 1)},
                   {"proto/items/items.lst", "00000001.pro\r\n"},
                   {"Text/English/Game/PRO_ITEM.MSG", "{100}{}{Rifle}\r\n"},
                   {"art/items/Noise.frm", Noise(5000)},
                   {"art/items/empty.frm", {}},
                   {"maps/big_map.map", SampleBytes(70000, 7)},
                   {"Proto_Extra.txt", "x"}};
        for (const auto& [name, bytes] : m_files)
            m_mod.Write(QStringLiteral("mod/") + QLatin1String(name), bytes);
        // Left out of m_files on purpose: if the pack took it in, the file and record counts below
        // would be one too high.
        m_mod.Write(QStringLiteral("mod/.git/HEAD"), "ref: refs/heads/main\n");
    }
    void TearDown() override { ForgetDatDirectories(); }
    QString Folder() const { return m_mod.File(QStringLiteral("mod")); }
    QString Archive() const { return m_out.File(QStringLiteral("mod.dat")); }
    // Lists files as sorted paths relative to root, since QDirIterator promises no order. Hidden
    // files count too, so a leftover with a leading dot is noticed. Empty folders do not show, and
    // a root that does not exist gives an empty list.
    static QStringList FilesUnder(const QString& root) {
        QStringList files;
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(root).relativeFilePath(it.next());
        files.sort();
        return files;
    }

    // Path below the mod folder, with forward slashes, and content. The order here is not the
    // engine's, so tests look entries up by name.
    QList<std::pair<const char*, QByteArray>> m_files;
    TempFolder m_mod;
    TempFolder m_out;
};

TEST_F(ModArchiveTest, APackedFolderReadsBackEntryForEntryInTheEnginesOrder) {
    const PackResult packed = PackFolder(Folder(), Archive(), 6);
    EXPECT_EQ(packed.files, qsizetype(m_files.size()));
    EXPECT_EQ(packed.archiveBytes, QFileInfo(Archive()).size());
    const auto directory = DatDirectory::Read(Archive());
    const std::vector<DatRecord>& records = directory->Records();
    ASSERT_EQ(records.size(), m_files.size());
    // As stored: a name without folder is read back with a backslash before it.
    const auto stored = [](const QByteArray& name) { return name.startsWith('\\') ? name.mid(1) : name; };
    // Compares each record with the one before it. The order is strict, so two equal names in a
    // row fail as well.
    for (std::size_t i = 1; i < records.size(); ++i)
        EXPECT_TRUE(DatEngineLess(stored(records[i - 1].name), stored(records[i].name)))
            << records[i - 1].name.toStdString() << " before " << records[i].name.toStdString();
    DatRecordReader reader(Archive());
    for (const auto& [name, bytes] : m_files) {
        SCOPED_TRACE(name);
        // Archive names use backslashes: proto/items/items.lst is looked up as
        // proto\items\items.lst.
        const QByteArray stored = QByteArray(name).replace('/', '\\');
        const DatRecord* record = directory->Find(DatLookupKey(RebuildDatName(stored)));
        ASSERT_TRUE(record);
        EXPECT_EQ(record->name, RebuildDatName(stored)); // the letter case as on disk
        EXPECT_EQ(reader.Read(*record, 1 << 30), bytes);
        // The level has to be the 6 given to PackFolder above, or the expected type could differ
        // from the packed one. Equal size does not count as smaller. The single byte of
        // Proto_Extra.txt only grows, as a zlib stream adds a header and a checksum, so type 0 is
        // expected.
        const bool smaller = !bytes.isEmpty() && ZlibCompress(bytes, 6).size() < bytes.size();
        EXPECT_EQ(record->type, smaller ? 1 : 0); // kept stored where compressing gives nothing
    }
}

// The layout as the game's tools write it, kept as a golden archive: any change to the order,
// the records or the trailer shows here.
TEST_F(ModArchiveTest, ThePackedBytesAreTheGoldenArchives) {
    PackFolder(Folder(), Archive(), 6);
    const QString golden = QStringLiteral(QUILLON_CORE_TEST_DATA "/packed-mod.dat");
    // Set this variable to record a new golden archive. QFile::copy does not overwrite, so an
    // existing one has to be deleted first. In a run that records, the comparison below reads the
    // copy just made.
    if (qEnvironmentVariableIsSet("QUILLON_WRITE_GOLDEN"))
        QFile::copy(Archive(), golden);
    EXPECT_EQ(ReadWholeFile(Archive()), ReadWholeFile(golden));
}

TEST_F(ModArchiveTest, WhatTheFormatOrTheGameCannotHoldIsRefusedAndNothingWritten) {
    // A folder of its own, so the link's target really lies outside the mod. It lives until the
    // test ends, which keeps the link from dangling.
    TempFolder outside;
    outside.Write(QStringLiteral("secret.txt"), "not the mod's");
    const struct {
        const char* what;
        std::function<void()> make;
        const char* said;
    } cases[] = {
        {"names that differ only in case", [&] { m_mod.Write(QStringLiteral("mod/proto/items/ITEMS.LST"), "x"); },
         "Not packed: these names differ only in letter case, and the game finds one of each: "
         "proto\\items\\ITEMS.LST / proto\\items\\items.lst"},
        {"a name that is not ASCII", [&] { m_mod.Write(QStringLiteral("mod/art/Gro\u00df.frm"), "x"); },
         "Not packed: the game's archives hold ASCII names only: art/Gro\u00df.frm"},
        {"a link out of the folder",
         [&] { QFile::link(outside.File(QStringLiteral("secret.txt")), Folder() + QStringLiteral("/secret.txt")); },
         "Not packed: these links lead out of the folder: secret.txt"},
        {"a file beyond 4 GiB",
         [&] {
             // 4294967297 bytes, one more than 2^32. ASSERT_TRUE returns from this lambda alone,
             // so the pack is still tried if the file could not be made.
             QFile huge(Folder() + QStringLiteral("/huge.bin"));
             ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize((qint64(1) << 32) + 1)); // sparse
         },
         "Not packed: beyond the archive format's 4 GiB: huge.bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Builds the mod afresh, because the end of each round deletes it; thus each case has its
        // own defect and no other. Calling it again is fine: m_files is assigned, not appended to.
        SetUp();
        c.make();
        try {
            PackFolder(Folder(), Archive(), 6);
            // Not FAIL, which would return and skip the remaining cases.
            ADD_FAILURE() << "packed";
        } catch (const IoError& error) {
            EXPECT_EQ(error.Text(), QString::fromUtf8(c.said));
        }
        // Neither an archive nor a temporary file may remain.
        EXPECT_EQ(FilesUnder(m_out.Path()), QStringList());
        QDir(Folder()).removeRecursively();
    }
}

// An existing archive stays whole when the pack fails; a pack over it replaces it whole.
TEST_F(ModArchiveTest, AFailedPackLeavesTheOldArchive) {
    PackFolder(Folder(), Archive(), 6);
    const QByteArray before = ReadWholeFile(Archive());
    // Clashes with items.lst, which needs a file system that keeps the two spellings as separate
    // files.
    m_mod.Write(QStringLiteral("mod/proto/items/ITEMS.LST"), "x");
    EXPECT_THROW(PackFolder(Folder(), Archive(), 6), IoError);
    EXPECT_EQ(ReadWholeFile(Archive()), before);
    // The failed pack may leave no temporary file beside the old archive.
    EXPECT_EQ(FilesUnder(m_out.Path()), QStringList{"mod.dat"});
}

TEST_F(ModArchiveTest, UnpackWritesEveryEntryOrThoseAPatternMatches) {
    PackFolder(Folder(), Archive(), 9);
    const QString all = m_out.File(QStringLiteral("all"));
    const UnpackResult every = UnpackArchive(Archive(), all);
    EXPECT_EQ(every.written.size(), qsizetype(m_files.size()));
    for (const auto& [name, bytes] : m_files)
        EXPECT_EQ(ReadWholeFile(all + QLatin1Char('/') + QLatin1String(name)), bytes) << name;
    const QString some = m_out.File(QStringLiteral("some"));
    // Patterns ignore letter case, and * runs across folders: PROTO\* takes both files in
    // proto\items, but not Proto_Extra.txt, which lacks the backslash. *.ms? takes PRO_ITEM.MSG.
    UnpackArchive(Archive(), some, {QStringLiteral("PROTO\\*"), QStringLiteral("*.ms?")});
    EXPECT_EQ(FilesUnder(some), (QStringList{"Text/English/Game/PRO_ITEM.MSG", "proto/items/00000001.pro",
                                             "proto/items/items.lst"}));
}

// Hostile or damaged archives: refused before anything is written, or stopped at the entry whose
// data lies about its size; nothing lands outside the folder unpacked into.
TEST_F(ModArchiveTest, AHostileArchiveIsRefusedAndNothingLandsOutside) {
    const QString into = m_out.File(QStringLiteral("out/inside"));
    // The place marker is filled in below with the archive's path.
    const auto damaged = QStringLiteral("Damaged archive %1");
    const struct {
        const char* what;
        DatArchive archive;
        QString said;
    } cases[] = {
        {"a name with ..", DatBuilder().Add("..\\..\\escaped.txt", "x").Build(),
         QStringLiteral("Not unpacked: the entry ..\\..\\escaped.txt leads outside the folder unpacked into")},
        {"a drive", DatBuilder().Add("C:\\escaped.txt", "x").Build(),
         QStringLiteral("Not unpacked: the entry C:\\escaped.txt leads outside the folder unpacked into")},
        {"data beyond the archive", [] {
             DatArchive a = DatBuilder().Add("a.txt", "x").Build();
             // Claims 1 GiB of packed data for an entry made from one byte.
             a.PutLe32(a.records[0].packedSize, 1u << 30);
             return a;
         }(), damaged},
        {"entries that overlap", [] {
             DatArchive a = DatBuilder().AddStored("a.txt", "abcd").AddStored("b.txt", "efgh").Build();
             // Each entry holds four bytes. With a.txt at 0 to 3, offset 2 puts b.txt at 2 to 5,
             // so they share bytes 2 and 3.
             a.PutLe32(a.records[1].offset, 2);
             return a;
         }(), damaged},
        {"zlib data past its size", DatBuilder().AddRaw("a.txt", 1, 3, ZlibCompress("abcdef")).Build(), damaged},
        {"a directory past the end", [] {
             DatArchive a = DatBuilder().Add("a.txt", "x").Build();
             a.PutLe32(a.directorySizeAt, 1u << 30);
             return a;
         }(), damaged},
        {"an archive of 0 bytes", DatArchive{}, damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases all reuse the path hostile.dat, so a directory remembered from the round
        // before must not answer for the new file.
        ForgetDatDirectories();
        // Lies beside the folder out, not in it, so the listing below does not count it.
        const QString path = c.archive.WriteTo(m_out.File(QStringLiteral("hostile.dat")));
        try {
            UnpackArchive(path, into);
            ADD_FAILURE() << "unpacked";
        } catch (const IoError& error) {
            EXPECT_EQ(error.Text(), c.said.contains(QLatin1String("%1")) ? c.said.arg(path) : c.said);
        }
        // Lists the parent of the target folder, so a file written beside the target shows as well
        // as one within it.
        EXPECT_EQ(FilesUnder(m_out.File(QStringLiteral("out"))), QStringList());
        QDir(m_out.File(QStringLiteral("out"))).removeRecursively();
    }
}

} // namespace
