// Files of a folder layer whose bytes equal what the layers below give: found whatever their
// kind and letter case, compared with the first copy below (not the game's original), never
// through a link out of the layer or past a damaged archive, and each checked again as it goes.
#include "formats/DatDirectory.h"
#include "game/GameFolder.h"
#include "game/UnchangedCopies.h"
#include "support/DatBuilder.h"
#include "support/RecordingUiServices.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

const QByteArray Prototype1 = SampleBytes(300, 1);
const QByteArray Prototype2 = SampleBytes(300, 2);
const QByteArray Prototype3 = SampleBytes(300, 3);
const QByteArray ItemList = "00000001.pro\r\n00000002.pro\r\n00000003.pro\r\n";
const QByteArray Picture = SampleBytes(70000, 4); // stored, and past one read chunk

// A game whose master.dat names its entries in upper case, as the real one does.
class UnchangedCopiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ForgetDatDirectories();
        m_game.directory = m_folder.File(QStringLiteral("game"));
        DatBuilder()
            .Add("PROTO\\ITEMS\\00000001.PRO", Prototype1)
            .Add("PROTO\\ITEMS\\00000002.PRO", Prototype2)
            .Add("PROTO\\ITEMS\\00000003.PRO", Prototype3)
            .Add("PROTO\\ITEMS\\ITEMS.LST", ItemList)
            .AddStored("ART\\ITEMS\\BIG.FRM", Picture)
            .WriteTo(m_game.directory + QStringLiteral("/master.dat"));
        QDir().mkpath(Data({}));
    }
    void TearDown() override { ForgetDatDirectories(); }

    QString Data(const QString& relative) const { return m_game.directory + QStringLiteral("/data/") + relative; }
    QString Mod(const QString& relative) const { return m_game.directory + QStringLiteral("/mods/MyMod/") + relative; }
    void WriteModsOrder(const QByteArray& lines) const {
        WriteWholeFile(m_game.directory + QStringLiteral("/mods/mods_order.txt"), lines);
    }
    UnchangedCopies Find(int layer = 0) { return FindUnchangedCopies(m_game, layer, m_ui); }
    QString LayerName(const UnchangedCopy& copy) const {
        return m_game.Layers()->Order().Layers()[copy.below.layer].name;
    }
    // "inner path < layer below" of each copy found.
    QStringList Listed(const UnchangedCopies& found) const {
        QStringList listed;
        for (const UnchangedCopy& copy : found.copies)
            listed.append(copy.innerPath + QStringLiteral(" < ") + LayerName(copy));
        return listed;
    }

    TempFolder m_folder;
    GameFolder m_game;
    RecordingUiServices m_ui;
};

struct CopyCase {
    const char* label;
    const char* file; // under data\, '/'-separated
    QByteArray bytes;
    bool listed;
};

class CopyCaseTest : public UnchangedCopiesTest, public ::testing::WithParamInterface<CopyCase> {};

// One file in data\ at a time: listed only when its bytes are the very bytes below.
TEST_P(CopyCaseTest, OnlyTheSameBytesAsTheCopyBelowMakeAnUnchangedCopy) {
    const CopyCase& c = GetParam();
    WriteWholeFile(Data(QLatin1String(c.file)), c.bytes);
    const UnchangedCopies found = Find();
    QString inner = QLatin1String(c.file);
    inner.replace(QLatin1Char('/'), QLatin1Char('\\'));
    EXPECT_EQ(Listed(found), c.listed ? QStringList{inner + QStringLiteral(" < master.dat")} : QStringList());
    EXPECT_EQ(found.others, c.listed ? 0 : 1);
    EXPECT_TRUE(found.notes.isEmpty()) << found.notes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m_ui.messages.isEmpty());
}

QByteArray WithByteChanged(QByteArray bytes, qsizetype at) {
    bytes[at] = char(bytes[at] ^ 0x01);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CopyCaseTest,
    ::testing::Values(CopyCase{"a prototype", "proto/items/00000001.pro", Prototype1, true},
                      CopyCase{"a list", "proto/items/items.lst", ItemList, true},
                      CopyCase{"another letter case", "Proto/ITEMS/00000002.Pro", Prototype2, true},
                      CopyCase{"a stored picture", "art/items/big.frm", Picture, true},
                      CopyCase{"one byte changed", "proto/items/00000001.pro", WithByteChanged(Prototype1, 299), false},
                      CopyCase{"a changed picture", "art/items/big.frm", WithByteChanged(Picture, 69000), false},
                      CopyCase{"cut short", "proto/items/00000001.pro", Prototype1.left(299), false},
                      CopyCase{"one byte more", "proto/items/00000001.pro", Prototype1 + 'x', false},
                      CopyCase{"empty", "proto/items/00000001.pro", QByteArray(), false},
                      CopyCase{"another files bytes", "proto/items/00000001.pro", Prototype2, false},
                      CopyCase{"none below", "proto/items/00000009.pro", Prototype1, false}),
    [](const ::testing::TestParamInfo<CopyCase>& info) {
        QString name = QString::fromLatin1(info.param.label);
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        return name.toStdString();
    });

// The copy the layers below give is the first one below: data's copy of master.dat's bytes hides
// the mod's own version, so it is no unchanged copy; data's copy of the mod's version is one. A
// mod folder's own copies are compared with what lies below the mod.
TEST_F(UnchangedCopiesTest, EachFolderLayerIsComparedWithTheFirstCopyBelowIt) {
    WriteModsOrder("MyMod\r\n");
    WriteWholeFile(Mod(QStringLiteral("proto/items/00000001.pro")), Prototype2);
    WriteWholeFile(Mod(QStringLiteral("proto/items/00000002.pro")), Prototype1);
    WriteWholeFile(Mod(QStringLiteral("proto/items/00000003.pro")), Prototype3);
    WriteWholeFile(Data(QStringLiteral("proto/items/00000001.pro")), Prototype1);
    WriteWholeFile(Data(QStringLiteral("proto/items/00000002.pro")), Prototype1);
    WriteWholeFile(Data(QStringLiteral("proto/items/items.lst")), ItemList);

    EXPECT_EQ(Listed(Find(0)), (QStringList{QStringLiteral("proto\\items\\00000002.pro < mods\\MyMod"),
                                            QStringLiteral("proto\\items\\items.lst < master.dat")}));
    EXPECT_EQ(Find(0).others, 1);
    EXPECT_EQ(Listed(Find(1)), QStringList{QStringLiteral("proto\\items\\00000003.pro < master.dat")});
    EXPECT_EQ(Find(1).others, 2);
}

// A link that leads out of the layer is neither listed nor followed, though what it leads to
// holds the very bytes below; the removal of the other copies leaves it and its target alone.
TEST_F(UnchangedCopiesTest, ALinkOutOfTheLayerIsNeitherListedNorFollowedNorRemoved) {
    TempFolder outside;
    const QString target = outside.Write(QStringLiteral("00000001.pro"), Prototype1);
    outside.Write(QStringLiteral("art/items/big.frm"), Picture);
    QDir().mkpath(Data(QStringLiteral("proto/items")));
    ASSERT_TRUE(QFile::link(target, Data(QStringLiteral("proto/items/00000001.pro"))));
    ASSERT_TRUE(QFile::link(outside.File(QStringLiteral("art")), Data(QStringLiteral("art"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/nowhere/at/all"), Data(QStringLiteral("proto/items/00000003.pro"))));
    WriteWholeFile(Data(QStringLiteral("proto/items/00000002.pro")), Prototype2);

    const UnchangedCopies found = Find();
    EXPECT_EQ(Listed(found), QStringList{QStringLiteral("proto\\items\\00000002.pro < master.dat")});
    EXPECT_EQ(found.notes, (QStringList{QStringLiteral("art: left as it is: a link that leads out of data"),
                                        QStringLiteral("proto\\items\\00000001.pro: left as it is: a link that "
                                                       "leads out of data"),
                                        QStringLiteral("proto\\items\\00000003.pro: left as it is: a link that "
                                                       "leads out of data")}));
    EXPECT_EQ(found.others, 2);

    const TidyOutcome outcome = RemoveUnchangedCopies(m_game, found);
    EXPECT_EQ(outcome.removed.size(), 1);
    EXPECT_TRUE(outcome.kept.isEmpty()) << outcome.kept.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(Data(QStringLiteral("proto/items/00000002.pro"))));
    EXPECT_TRUE(QFileInfo(Data(QStringLiteral("proto/items/00000001.pro"))).isSymLink());
    EXPECT_TRUE(QFileInfo(Data(QStringLiteral("art"))).isSymLink());
    EXPECT_EQ(ReadWholeFile(target), Prototype1);
    EXPECT_EQ(ReadWholeFile(outside.File(QStringLiteral("art/items/big.frm"))), Picture);
}

// A link to a file of the layer is read as that file, and removing it removes the link alone.
TEST_F(UnchangedCopiesTest, ALinkWithinTheLayerIsComparedAsItsFileAndRemovedAlone) {
    const QString kept = Data(QStringLiteral("store/first.bin"));
    WriteWholeFile(kept, Prototype1);
    QDir().mkpath(Data(QStringLiteral("proto/items")));
    ASSERT_TRUE(QFile::link(kept, Data(QStringLiteral("proto/items/00000001.pro"))));
    const UnchangedCopies found = Find();
    EXPECT_EQ(Listed(found), QStringList{QStringLiteral("proto\\items\\00000001.pro < master.dat")});
    EXPECT_EQ(RemoveUnchangedCopies(m_game, found).removed.size(), 1);
    EXPECT_FALSE(QFileInfo(Data(QStringLiteral("proto/items/00000001.pro"))).isSymLink());
    EXPECT_EQ(ReadWholeFile(kept), Prototype1);
}

// Which of two names that differ in letter case the game reads depends on how it asks, so
// removing one may show the other: neither goes.
TEST_F(UnchangedCopiesTest, NamesThatDifferInLetterCaseAloneAreLeftAsTheyAre) {
    WriteWholeFile(Data(QStringLiteral("proto/items/00000001.PRO")), Prototype1);
    WriteWholeFile(Data(QStringLiteral("proto/items/00000001.pro")), Prototype1);
    WriteWholeFile(Data(QStringLiteral("proto/items/00000002.pro")), Prototype2);
    const UnchangedCopies found = Find();
    EXPECT_EQ(Listed(found), QStringList{QStringLiteral("proto\\items\\00000002.pro < master.dat")});
    EXPECT_EQ(found.notes, QStringList{QStringLiteral("proto\\items\\00000001.PRO: left as it is, with "
                                                      "proto\\items\\00000001.pro beside it: names that differ "
                                                      "in letter case alone")});
    EXPECT_EQ(found.others, 2);
}

// A damaged archive below might hold any file: what the lookup passed it by is not compared, and
// said; what a layer above it decides still is.
TEST_F(UnchangedCopiesTest, WhatADamagedArchiveBelowWouldDecideIsNotListed) {
    WriteModsOrder("broken.dat\r\nMyMod\r\n"); // MyMod above broken.dat
    const QString broken = m_game.directory + QStringLiteral("/mods/broken.dat");
    WriteWholeFile(broken, "not an archive");
    WriteWholeFile(Mod(QStringLiteral("proto/items/00000002.pro")), Prototype3);
    WriteWholeFile(Data(QStringLiteral("proto/items/00000001.pro")), Prototype1);
    WriteWholeFile(Data(QStringLiteral("proto/items/00000002.pro")), Prototype3);
    WriteWholeFile(Data(QStringLiteral("proto/items/items.lst")), ItemList);

    const UnchangedCopies found = Find();
    EXPECT_EQ(Listed(found), QStringList{QStringLiteral("proto\\items\\00000002.pro < mods\\MyMod")});
    EXPECT_EQ(found.notes, QStringList{QStringLiteral("2 file(s) left as they are: mods\\broken.dat lies below "
                                                      "them and is damaged, so the copy the game would load there "
                                                      "cannot be compared")});
    EXPECT_EQ(found.others, 2);
    EXPECT_EQ(m_ui.messages, QStringList{QStringLiteral("Damaged archive ") + QDir::toNativeSeparators(broken)});
}

// An archive whose directory reads but whose entry is damaged: that file is not compared.
TEST_F(UnchangedCopiesTest, ADamagedEntryBelowLeavesItsFileWithTheReason) {
    const QString patch = m_game.directory + QStringLiteral("/patch000.dat");
    DatBuilder()
        .AddRaw("proto\\items\\00000001.pro", 1, std::int32_t(Prototype1.size()), QByteArray(40, 'z'))
        .Add("proto\\items\\00000002.pro", Prototype2)
        .WriteTo(patch);
    WriteWholeFile(Data(QStringLiteral("proto/items/00000001.pro")), Prototype1);
    WriteWholeFile(Data(QStringLiteral("proto/items/00000002.pro")), Prototype2);
    const UnchangedCopies found = Find();
    EXPECT_EQ(Listed(found), QStringList{QStringLiteral("proto\\items\\00000002.pro < patch000.dat")});
    EXPECT_EQ(found.notes, QStringList{QStringLiteral("proto\\items\\00000001.pro: Damaged archive ") + patch});
    EXPECT_EQ(found.others, 1);
}

// The game cannot run without master.dat, yet a copy a layer above it decides is still found.
TEST_F(UnchangedCopiesTest, ADamagedMasterArchiveLeavesWhatItWouldDecide) {
    WriteModsOrder("MyMod\r\n");
    WriteWholeFile(Mod(QStringLiteral("proto/items/00000002.pro")), Prototype3);
    const QString master = m_game.directory + QStringLiteral("/master.dat");
    WriteWholeFile(master, "not an archive either");
    WriteWholeFile(Data(QStringLiteral("proto/items/00000001.pro")), Prototype1);
    WriteWholeFile(Data(QStringLiteral("proto/items/00000002.pro")), Prototype3);
    WriteWholeFile(Data(QStringLiteral("proto/items/items.lst")), ItemList);
    const UnchangedCopies found = Find();
    EXPECT_EQ(Listed(found), QStringList{QStringLiteral("proto\\items\\00000002.pro < mods\\MyMod")});
    EXPECT_EQ(found.notes, QStringList{QStringLiteral("2 file(s) left as they are: master.dat lies below them and "
                                                      "is damaged, so the copy the game would load there cannot "
                                                      "be compared")});
    EXPECT_EQ(m_ui.messages, QStringList{QStringLiteral("Damaged archive ") + master});
}

// Between the listing and the removal another program changes a copy: it stays, changed, and
// is named; the others go.
TEST_F(UnchangedCopiesTest, ACopyChangedAfterTheListingStays) {
    WriteWholeFile(Data(QStringLiteral("proto/items/00000001.pro")), Prototype1);
    WriteWholeFile(Data(QStringLiteral("proto/items/00000002.pro")), Prototype2);
    WriteWholeFile(Data(QStringLiteral("proto/items/items.lst")), ItemList);
    const UnchangedCopies found = Find();
    ASSERT_EQ(found.copies.size(), 3);
    const QByteArray changed = WithByteChanged(Prototype2, 10);
    const TidyOutcome outcome = RemoveUnchangedCopies(
        m_game, found, [&] { WriteWholeFile(Data(QStringLiteral("proto/items/00000002.pro")), changed); });
    EXPECT_EQ(outcome.removed.size(), 2);
    EXPECT_EQ(outcome.kept, QStringList{QStringLiteral("proto\\items\\00000002.pro: not removed: it changed since it "
                                                       "was compared with master.dat")});
    EXPECT_FALSE(outcome.failed);
    EXPECT_FALSE(QFileInfo::exists(Data(QStringLiteral("proto/items/00000001.pro"))));
    EXPECT_FALSE(QFileInfo::exists(Data(QStringLiteral("proto/items/items.lst"))));
    EXPECT_EQ(ReadWholeFile(Data(QStringLiteral("proto/items/00000002.pro"))), changed);
}

// A folder of the layer, or a copy itself, turned into a link out between the listing and the
// removal: nothing outside the layer is removed.
TEST_F(UnchangedCopiesTest, NothingOutsideTheLayerIsRemovedWhenALinkOutTakesACopysPlace) {
    for (const bool folder : {true, false}) {
        SCOPED_TRACE(folder ? "the folder" : "the file");
        TempFolder outside;
        WriteWholeFile(Data(QStringLiteral("proto/items/00000001.pro")), Prototype1);
        const UnchangedCopies found = Find();
        ASSERT_EQ(found.copies.size(), 1);
        const QString there = outside.Write(QStringLiteral("items/00000001.pro"), Prototype1);
        const QString replaced =
            folder ? Data(QStringLiteral("proto/items")) : Data(QStringLiteral("proto/items/00000001.pro"));
        const TidyOutcome outcome = RemoveUnchangedCopies(m_game, found, [&] {
            if (folder)
                QDir(replaced).removeRecursively();
            else
                QFile::remove(replaced);
            QFile::link(folder ? outside.File(QStringLiteral("items")) : there, replaced);
        });
        EXPECT_TRUE(outcome.removed.isEmpty());
        EXPECT_EQ(outcome.kept,
                  QStringList{QStringLiteral("proto\\items\\00000001.pro: not removed: it now leads out of data")});
        EXPECT_EQ(ReadWholeFile(there), Prototype1);
        QFile::remove(replaced);
    }
}

} // namespace
