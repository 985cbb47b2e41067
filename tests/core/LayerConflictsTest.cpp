// What the layers of a game do to a prototype that several of them hold: a lower mod's change
// the winning copy lacks is lost, two mods changing one field contest it, changes of several
// mods all in the winner are merged.
#include "UnpackTestFixture.h"

#include "game/GameLists.h"
#include "game/LayerConflicts.h"
#include "items/ItemPrototype.h"
#include "items/KindFields.h"
#include "items/NewItemFile.h"

#include <QDir>

namespace {

class LayerConflictsTest : public UnpackTestFixture {
protected:
    void SetUp() override {
        UnpackTestFixture::SetUp();
        DatBuilder master;
        master.Add("proto\\items\\items.lst", "00000001.pro\r\n00000002.pro\r\n00000003.pro\r\n00000004.pro\r\n");
        for (int n = 1; n <= 4; ++n)
            master.Add(QStringLiteral("proto\\items\\%1").arg(ItemFileName(n)).toLatin1(), Weapon(n));
        master.WriteTo(Native("master.dat"));
        // B is above A: mods_order.txt's later line.
        QDir().mkpath(Native("mods/A/proto/items"));
        QDir().mkpath(Native("mods/B/proto/items"));
        m_game.Write("mods/mods_order.txt", "A\r\nB\r\n");
    }
    static QByteArray Weapon(int n) { return NewPrototypeBytes(ItemType::Weapon, n); }
    static QByteArray With(QByteArray bytes, const char* field, qint32 value) {
        SetFieldValue(bytes, FieldOfType(QLatin1String(field), int(ItemType::Weapon))->field, value);
        return bytes;
    }
    void Put(const char* mod, int n, const QByteArray& bytes) {
        m_game.Write(QStringLiteral("mods/%1/proto/items/%2").arg(QLatin1String(mod), ItemFileName(n)), bytes);
    }
    QList<FileConflict> Conflicts() {
        StartAgain();
        ItemLists lists = BuiltInItemLists(GameCodePage());
        lists.ammo.rowOfId = [](int) { return std::nullopt; };
        lists.ammo.idOfRow = [](int) { return -1; };
        return PrototypeConflicts(m_folder, ProtoKind::Items, lists, m_ui);
    }
};

TEST_F(LayerConflictsTest, EachFileGetsTheVerdictOfItsWorstField) {
    Put("A", 1, With(Weapon(1), "Weight", 5));                      // lost: B keeps the base's weight
    Put("B", 1, With(Weapon(1), "Cost", 700));
    Put("A", 2, With(Weapon(2), "Weight", 5));                      // merged: B holds A's weight too
    Put("B", 2, With(With(Weapon(2), "Weight", 5), "Cost", 700));
    Put("A", 3, With(Weapon(3), "Weight", 5));                      // contested
    Put("B", 3, With(Weapon(3), "Weight", 9));
    Put("A", 4, Weapon(4));                                         // identical: an unchanged copy
    const QList<FileConflict> conflicts = Conflicts();
    ASSERT_EQ(conflicts.size(), 4);
    const struct {
        const char* verdict;
        QStringList fields;
    } expected[] = {
        {"lost", {"Weight", "Cost"}}, {"merged", {"Weight", "Cost"}}, {"contested", {"Weight"}}, {"identical", {}}};
    for (qsizetype i = 0; i < conflicts.size(); ++i) {
        const FileConflict& conflict = conflicts[i];
        SCOPED_TRACE(conflict.file.toStdString());
        EXPECT_EQ(conflict.file, QStringLiteral("proto\\items\\") + ItemFileName(int(i) + 1));
        EXPECT_EQ(VerdictName(conflict.verdict), QLatin1String(expected[i].verdict));
        QStringList fields;
        for (const FieldConflict& change : conflict.changes)
            fields << change.field;
        EXPECT_EQ(fields, expected[i].fields);
    }
    EXPECT_EQ(conflicts[0].layers, (QStringList{"master.dat", "mods\\A", "mods\\B"}));
    EXPECT_EQ(conflicts[0].winner, QStringLiteral("mods\\B"));
    const FieldConflict& weight = conflicts[0].changes.first();
    EXPECT_EQ(weight.verdict, ConflictVerdict::Lost);
    EXPECT_EQ(weight.base, QStringLiteral("1"));
    EXPECT_EQ(weight.values, (QList<std::pair<QString, QString>>{{"mods\\A", "5"}, {"mods\\B", "1"}}));
    EXPECT_EQ(conflicts[3].layers, (QStringList{"master.dat", "mods\\A"}));
    EXPECT_TRUE(m_ui.messages.isEmpty()) << m_ui.messages.join(QLatin1Char('\n')).toStdString();
}

// A file one layer holds is no conflict; a copy in data\ is a layer like the others.
TEST_F(LayerConflictsTest, OnlyFilesOfSeveralLayersAndTheLooseFilesAmongThem) {
    EXPECT_TRUE(Conflicts().isEmpty());
    m_game.Write("data/proto/items/00000002.pro", With(Weapon(2), "Cost", 9));
    const QList<FileConflict> conflicts = Conflicts();
    ASSERT_EQ(conflicts.size(), 1);
    EXPECT_EQ(conflicts[0].layers, (QStringList{"master.dat", "data"}));
    EXPECT_EQ(conflicts[0].verdict, ConflictVerdict::Override);
}

} // namespace
