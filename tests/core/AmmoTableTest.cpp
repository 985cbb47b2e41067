/*
 * Takes the ammunition table through its life in a temporary folder: the default rows written at
 * start-up, the rebuild from prototype files and the trim at close. Results are read back from the
 * ini file, and the rebuild tests also look ids up in the lists filled from the same rows. The
 * message cache has to exist before rows are written, because their names come from it, and
 * prototypes have to be on disk before Rebuild, which lists the folder when it is called.
 */
#include "game/AmmoTable.h"
#include "game/GameLists.h"
#include "game/MessageCache.h"
#include "platform/FileAttributes.h"
#include "platform/FolderListing.h"
#include "platform/IniProfile.h"
#include "support/ProtoBuilder.h"
#include "support/TempFolder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using namespace ProtoLayout;

class AmmoTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A name is found under a hundred times the ammo id: 1400 names id 14, 38200 names id 382.
        QByteArray msg = "{1400}{}{HE rocket}\r\n{2900}{}{10mm JHP}\r\n{38200}{}{flame tank Mk II}\r\n"
                         "{40000}{}{Needle darts}\r\n{38400}{}{Nails}\r\n";
        BuildMessageCache(m_dir.Write(QStringLiteral("pro_item.msg"), msg), Cache());
        QDir().mkpath(Protos());
    }
    QString Config() const { return m_dir.File(QStringLiteral("quillon.ini")); }
    QString Cache() const { return m_dir.File(QStringLiteral("pro_item.ini")); }
    QString Protos() const { return m_dir.File(QStringLiteral("proto")); }
    // The file number also names the prototype file, while the ammo id comes from messageNumber
    // divided by a hundred and rounded, so 40000 gives id 400.
    void Ammo(int fileNumber, int messageNumber) {
        ProtoBuilder(ItemType::Ammo)
            .Item(fileNumber)
            .Set(Common::MessageNumber, messageNumber)
            .WriteTo(Protos() + QLatin1Char('/') + ProtoFileName(fileNumber));
    }
    // The default tells an absent key from a key with an empty value, a difference the tests rely
    // on.
    QByteArray Read(int row, const char* key) const {
        return IniProfile::ReadString(Config(), "Ammo" + QByteArray::number(row), key, "<missing>");
    }
    // The rows rebuilt from the prototypes folder, and the weapon's mapping behind them.
    QList<QByteArray> Rebuild() {
        const AmmoTable::Rows rows = AmmoTable::Rebuild(Config(), Cache(), ListFilesEndingIn(Protos(), QStringLiteral(".pro")));
        SetAmmoList(m_lists, rows);
        return rows.names;
    }
    std::optional<int> RowOfAmmoId(int id) const { return m_lists.ammo.rowOfId(id); }
    int AmmoIdOfRow(int row) const { return m_lists.ammo.idOfRow(row); }
    QByteArray Count() const { return IniProfile::ReadString(Config(), "Main", "ile_ammo", "<missing>"); }

    TempFolder m_dir;
    ItemLists m_lists;
};

TEST_F(AmmoTableTest, StartUpWritesTheStandardRowsNamedFromTheItemTexts) {
    AmmoTable::WriteDefaultRows(Config(), Cache());
    EXPECT_EQ(Count(), "25");
    EXPECT_EQ(Read(0, "ammo_id"), "14");
    EXPECT_EQ(Read(0, "nazwa"), "HE rocket");
    EXPECT_EQ(Read(1, "nazwa"), "10mm JHP");
    EXPECT_EQ(Read(2, "nazwa"), ""); // a missing message gives an empty name, the row stays
    EXPECT_EQ(Read(24, "ammo_id"), "382");
    EXPECT_EQ(Read(25, "ammo_id"), "<missing>"); // no "None" row until the first rebuild
}

TEST_F(AmmoTableTest, OnlyStandardAmmunitionGivesTwentySixRowsEndingInNone) {
    Ammo(30, 3000);  // a standard one
    Ammo(300, 30000); // numbered 382 or less: never an additional row
    Ammo(5, 38250);  // halfway rounds to the even neighbour, 382
    ProtoBuilder(ItemType::Weapon).Item(500).WriteTo(Protos() + QStringLiteral("/00000500.pro"));
    const QList<QByteArray> names = Rebuild();
    ASSERT_EQ(names.size(), 26);
    EXPECT_EQ(names.front(), "HE rocket");
    EXPECT_EQ(names.back(), "None");
    // The count leaves out the closing "None" row, so it is also that row's index: 26 rows, count
    // 25.
    EXPECT_EQ(Count(), "25");
    EXPECT_EQ(Read(25, "ammo_id"), "-1");
    EXPECT_EQ(RowOfAmmoId(-1), 25);
    // Every ammo prototype read is left read-only; other types are not touched.
    EXPECT_TRUE(FileAttributes::IsReadOnly(Protos() + QStringLiteral("/00000300.pro")));
    EXPECT_FALSE(FileAttributes::IsReadOnly(Protos() + QStringLiteral("/00000500.pro")));
}

TEST_F(AmmoTableTest, AdditionalAmmoComesInItemOrderAndIsTrimmedAtClose) {
    Ammo(400, 40000);
    // Made after item 400 but listed before it. Its name is the text of 38400, the rounded id
    // times a hundred, not of its own number 38350.
    Ammo(384, 38350); // 383.5 rounds to 384
    const QList<QByteArray> names = Rebuild();
    ASSERT_EQ(names.size(), 28);
    EXPECT_EQ(names[25], "Nails");
    EXPECT_EQ(names[26], "Needle darts");
    EXPECT_EQ(names[27], "None");
    EXPECT_EQ(Read(25, "ammo_id"), "384");
    EXPECT_EQ(Read(26, "ammo_id"), "400");
    EXPECT_EQ(Count(), "27");
    EXPECT_EQ(RowOfAmmoId(400), 26);
    EXPECT_EQ(RowOfAmmoId(12345), std::nullopt);
    EXPECT_EQ(AmmoIdOfRow(26), 400);
    EXPECT_EQ(AmmoIdOfRow(-1), 14); // no row chosen

    AmmoTable::Trim(Config());
    EXPECT_EQ(Count(), "25");
    EXPECT_EQ(Read(25, "ammo_id"), "-1");
    EXPECT_EQ(Read(25, "nazwa"), "None");
    EXPECT_EQ(Read(26, "ammo_id"), "<missing>");
    EXPECT_EQ(Read(27, "nazwa"), "<missing>");
    EXPECT_EQ(Read(24, "nazwa"), "flame tank Mk II");
}

TEST_F(AmmoTableTest, TheCloseTrimErasesFromTheStoredCountDown) {
    for (const int count : {40, 20}) {
        SCOPED_TRACE(count);
        IniProfile::WriteString(Config(), "Main", "ile_ammo", QByteArray::number(count));
        // Both runs refill rows 20 to 41, so the second does not depend on what the first erased.
        // Count 40 loses rows 40 down to 26; count 20 lies below them, so they stay.
        for (int row = 20; row <= 41; ++row)
            IniProfile::WriteString(Config(), "Ammo" + QByteArray::number(row), "ammo_id", "7");
        AmmoTable::Trim(Config());
        EXPECT_EQ(Read(41, "ammo_id"), "7"); // above the count: never read, left alone
        EXPECT_EQ(Read(40, "ammo_id"), count == 40 ? "<missing>" : "7");
        EXPECT_EQ(Read(26, "ammo_id"), count == 40 ? "<missing>" : "7");
        EXPECT_EQ(Read(25, "ammo_id"), "-1");
        EXPECT_EQ(Read(24, "ammo_id"), "7");
        // This test never wrote row 0, so the 14 comes from Trim itself.
        EXPECT_EQ(Read(0, "ammo_id"), "14");
    }
}

TEST_F(AmmoTableTest, AWeaponLoadComparesEveryRowHoweverManyThereAre) {
    for (int n = 0; n < 300; ++n)
        Ammo(1000 + n, 100 * (1000 + n));
    const QList<QByteArray> names = Rebuild();
    // 25 standard rows, 300 additional ones and "None" make 326, more than one byte can number.
    // Item 1299 is the last additional row, 25 + 299 = 324.
    EXPECT_EQ(names.size(), 326);
    EXPECT_EQ(RowOfAmmoId(1299), 324);
    EXPECT_EQ(RowOfAmmoId(-1), 325);
}

} // namespace
