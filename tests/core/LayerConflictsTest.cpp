// What the layers of a game do to a prototype that several of them hold: a lower mod's change
// the winning copy lacks is lost, two mods changing one field contest it, changes of several
// mods all in the winner are merged.
#include "UnpackTestFixture.h"

#include "game/GameLists.h"
#include "game/LayerBatch.h"
#include "game/LayerConflicts.h"
#include "game/LayerMerge.h"
#include "items/ItemPrototype.h"
#include "items/KindFields.h"
#include "items/NewItemFile.h"
#include "platform/Errors.h"

#include <QDir>

namespace {

class LayerConflictsTest : public UnpackTestFixture {
protected:
    void SetUp() override {
        UnpackTestFixture::SetUp();
        DatBuilder master;
        master.Add("proto\\items\\items.lst", BaseList);
        master.Add("text\\english\\game\\pro_item.msg", BaseMessages);
        for (int n = 1; n <= 4; ++n)
            master.Add(QStringLiteral("proto\\items\\%1").arg(ItemFileName(n)).toLatin1(), Weapon(n));
        master.WriteTo(Native("master.dat"));
        // B is above A: mods_order.txt's later line.
        QDir().mkpath(Native("mods/A/proto/items"));
        QDir().mkpath(Native("mods/B/proto/items"));
        m_game.Write("mods/mods_order.txt", "A\r\nB\r\n");
    }
    static constexpr char BaseList[] = "00000001.pro\r\n00000002.pro\r\n00000003.pro\r\n00000004.pro\r\n";
    static constexpr char BaseMessages[] = "{100}{}{Gun}\r\n{101}{}{A gun.}\r\n";
    static QByteArray Weapon(int n) { return NewPrototypeBytes(ItemType::Weapon, n); }
    static QByteArray With(QByteArray bytes, const char* field, qint32 value) {
        SetFieldValue(bytes, FieldOfType(QLatin1String(field), int(ItemType::Weapon))->field, value);
        return bytes;
    }
    void Put(const char* mod, int n, const QByteArray& bytes) {
        m_game.Write(QStringLiteral("mods/%1/proto/items/%2").arg(QLatin1String(mod), ItemFileName(n)), bytes);
    }
    void PutFile(const char* mod, const char* relative, const QByteArray& bytes) {
        m_game.Write(QStringLiteral("mods/%1/%2").arg(QLatin1String(mod), QLatin1String(relative)), bytes);
    }
    void SetUpLists() {
        m_lists = BuiltInItemLists(GameCodePage());
        m_lists.ammo.rowOfId = [](int) { return std::nullopt; };
        m_lists.ammo.idOfRow = [](int) { return -1; };
    }
    QList<FileConflict> Conflicts() {
        StartAgain();
        SetUpLists();
        return PrototypeConflicts(m_folder, ProtoKind::Items, m_lists, m_ui);
    }
    QList<FileConflict> AllConflicts() {
        StartAgain();
        SetUpLists();
        return GameConflicts(m_folder, {ProtoKind::Items}, [this](ProtoKind) -> const ItemLists& { return m_lists; },
                             m_ui);
    }
    // Mod A changes a weapon's weight, adds message 50001 and a list line; B above it changes
    // the cost, adds message 50002 and another line.
    void TwoModsMeet() {
        Put("A", 1, With(Weapon(1), "Weight", 5));
        Put("B", 1, With(Weapon(1), "Cost", 700));
        PutFile("A", "text/english/game/pro_item.msg", QByteArray(BaseMessages) + "{50001}{}{Mod A's rifle}\r\n");
        PutFile("B", "text/english/game/pro_item.msg", QByteArray(BaseMessages) + "{50002}{}{Mod B's pistol}\r\n");
        PutFile("A", "proto/items/items.lst", QByteArray(BaseList) + "00000005.pro\r\n");
        PutFile("B", "proto/items/items.lst", QByteArray(BaseList) + "00000006.pro\r\n");
    }
    static const FileConflict* Named(const QList<FileConflict>& conflicts, const QString& file) {
        for (const FileConflict& conflict : conflicts)
            if (conflict.file == file)
                return &conflict;
        return nullptr;
    }
    ItemLists m_lists;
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

// Messages by number and list lines by line, the worst first: a line two mods give to different
// files is a clash, a message the winning copy lacks is lost.
TEST_F(LayerConflictsTest, MessagesByNumberAndListsByLine) {
    TwoModsMeet();
    const QList<FileConflict> conflicts = AllConflicts();
    ASSERT_EQ(conflicts.size(), 3);
    EXPECT_EQ(conflicts[0].file, QStringLiteral("proto\\items\\items.lst"));
    EXPECT_EQ(conflicts[0].verdict, ConflictVerdict::Clash);
    ASSERT_EQ(conflicts[0].changes.size(), 1);
    const FieldConflict& line = conflicts[0].changes[0];
    EXPECT_EQ(line.field, QStringLiteral("5"));
    EXPECT_TRUE(line.base.isNull());
    EXPECT_EQ(line.values,
              (QList<std::pair<QString, QString>>{{"mods\\A", "00000005.pro"}, {"mods\\B", "00000006.pro"}}));
    const FileConflict* texts = Named(conflicts, QStringLiteral("text\\english\\game\\pro_item.msg"));
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->verdict, ConflictVerdict::Lost);
    EXPECT_EQ(texts->unit, ConflictUnit::Message);
    ASSERT_EQ(texts->changes.size(), 2);
    EXPECT_EQ(texts->changes[0].field, QStringLiteral("50001"));
    EXPECT_EQ(texts->changes[0].verdict, ConflictVerdict::Lost);
    EXPECT_EQ(texts->changes[0].values[0].second, QStringLiteral("Mod A's rifle"));
    EXPECT_TRUE(texts->changes[0].values[1].second.isNull());
    EXPECT_EQ(texts->changes[1].field, QStringLiteral("50002"));
    EXPECT_EQ(texts->changes[1].verdict, ConflictVerdict::Override);
    EXPECT_EQ(conflicts[2].verdict, ConflictVerdict::Lost); // the weapon's weight
    EXPECT_TRUE(m_ui.messages.isEmpty()) << m_ui.messages.join(QLatin1Char('\n')).toStdString();
}

// A copy of a prototype too short to be one: the file is left out, and said.
TEST_F(LayerConflictsTest, APrototypeOfTheWrongSizeIsLeftOutAndSaid) {
    Put("A", 1, Weapon(1).left(20));
    Put("B", 2, With(Weapon(2), "Cost", 700));
    const QList<FileConflict> conflicts = Conflicts();
    ASSERT_EQ(conflicts.size(), 1);
    EXPECT_EQ(conflicts[0].file, QStringLiteral("proto\\items\\") + ItemFileName(2));
    EXPECT_EQ(m_ui.messages, QStringList{QStringLiteral("mods\\A: proto\\items\\%1 is left out: 20 bytes are no "
                                                        "prototype of its kind")
                                             .arg(ItemFileName(1))});
}

// A copy of a message file the game would refuse takes no part, and says so.
TEST_F(LayerConflictsTest, AMessageFileTheGameCannotLoadIsLeftOut) {
    PutFile("A", "text/english/game/pro_item.msg", QByteArray(BaseMessages) + "{50001}{}{never closed\r\n");
    EXPECT_TRUE(MessageConflicts(m_folder, ProtoKind::Items, m_ui).isEmpty());
    ASSERT_EQ(m_ui.messages.size(), 1);
    EXPECT_TRUE(m_ui.messages[0].startsWith(
        QStringLiteral("mods\\A: text\\english\\game\\pro_item.msg is left out: the game cannot load it (line 3: ")))
        << m_ui.messages[0].toStdString();
}

// The automatic merge into a mod above both: the game then loads A's weight with B's cost and
// both messages; the clash keeps the winner's line and says what A loses; the files report as
// merged afterwards.
TEST_F(LayerConflictsTest, APatchAboveBothHoldsEveryChange) {
    TwoModsMeet();
    m_game.Write("mods/mods_order.txt", "A\r\nB\r\nPatch\r\n");
    QDir().mkpath(Native("mods/Patch"));
    m_folder.mod = QStringLiteral("Patch");
    QList<FileConflict> conflicts = AllConflicts();
    EXPECT_EQ(ClashLosses(conflicts[0]), QStringList{"mods\\A loses PID 0x00000005 (00000005.pro): the line names "
                                                     "00000006.pro"});
    const QList<PatchFile> patch =
        PatchOf(conflicts, [this](ProtoKind) -> const ItemLists& { return m_lists; }, GameCodePage());
    const QStringList written = WritePatch(m_folder, patch, m_ui);
    EXPECT_EQ(written, (QStringList{"text\\english\\game\\pro_item.msg", "proto\\items\\00000001.pro"}));
    EXPECT_EQ(FilesUnder(QStringLiteral("mods/Patch")),
              (QStringList{"proto/items/00000001.pro", "text/english/game/pro_item.msg"}));

    StartAgain();
    const QByteArray weapon = *ReadGameFile(m_folder, QStringLiteral("proto\\items\\"), ItemFileName(1), m_ui);
    EXPECT_EQ(FieldValue(weapon, FieldOfType(QStringLiteral("Weight"), int(ItemType::Weapon))->field), 5);
    EXPECT_EQ(FieldValue(weapon, FieldOfType(QStringLiteral("Cost"), int(ItemType::Weapon))->field), 700);
    const MessageTexts texts = MessageTexts::OfMessageFile(
        *ReadGameFile(m_folder, QStringLiteral("text\\english\\game\\"), QStringLiteral("pro_item.msg"), m_ui));
    EXPECT_EQ(texts.Numbers(), (QList<int>{100, 101, 50001, 50002}));

    conflicts = AllConflicts();
    EXPECT_EQ(Named(conflicts, QStringLiteral("proto\\items\\00000001.pro"))->verdict, ConflictVerdict::Merged);
    EXPECT_EQ(Named(conflicts, QStringLiteral("text\\english\\game\\pro_item.msg"))->verdict,
              ConflictVerdict::Merged);
    // Merged again: nothing left to write.
    EXPECT_TRUE(PatchOf(conflicts, [this](ProtoKind) -> const ItemLists& { return m_lists; }, GameCodePage()).isEmpty());
}

// A patch the game would not see, because a layer that holds its files loads above it, is
// refused with the line of mods_order.txt that helps, and nothing is written.
TEST_F(LayerConflictsTest, APatchBelowAWinnerIsRefusedWithTheWayOut) {
    TwoModsMeet();
    m_game.Write("mods/mods_order.txt", "A\r\nPatch\r\nB\r\n");
    QDir().mkpath(Native("mods/Patch"));
    m_folder.mod = QStringLiteral("Patch");
    const QList<FileConflict> conflicts = AllConflicts();
    const QList<PatchFile> patch =
        PatchOf(conflicts, [this](ProtoKind) -> const ItemLists& { return m_lists; }, GameCodePage());
    try {
        WritePatch(m_folder, patch, m_ui);
        FAIL() << "written";
    } catch (const IoError& error) {
        EXPECT_TRUE(error.Text().startsWith(QStringLiteral("Not written: the game would not see the patch, as mods\\B "
                                                           "holds ")))
            << error.Text().toStdString();
        EXPECT_TRUE(error.Text().endsWith(
            QStringLiteral("Put the line \"Patch\" after the line \"B\" in mods\\mods_order.txt.")))
            << error.Text().toStdString();
    }
    EXPECT_EQ(FilesUnder(QStringLiteral("mods/Patch")), QStringList());
}

// What a stopped batch left: its staging alone (stopped before the list of moves) is removed and
// the layer is as it was; a list of moves is carried out, the moves made already passed over;
// a list that names a place outside the layer moves nothing there.
TEST_F(LayerConflictsTest, AStoppedBatchIsUndoneOrCompletedAtTheNextStart) {
    const QString staging = Native("data/") + LayerBatchFolderName();
    const struct {
        const char* name;
        QByteArray moves;
        QStringList layerAfter;
        bool refused;
    } cases[] = {
        {"staged, never made", {}, {}, false},
        {"made, one moved already", "1\tproto/items/00000001.pro\n2\tproto/items/00000002.pro\n",
         {"proto/items/00000001.pro", "proto/items/00000002.pro"}, false},
        {"a move out of the layer", "1\t../outside.pro\n", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(Native("data")).removeRecursively();
        QFile::remove(Native("outside.pro"));
        QDir().mkpath(staging);
        m_game.Write(QStringLiteral("data/%1/1").arg(LayerBatchFolderName()), Weapon(1));
        if (!c.moves.isEmpty()) {
            m_game.Write(QStringLiteral("data/%1/moves").arg(LayerBatchFolderName()), c.moves);
            m_game.Write("data/proto/items/00000002.pro", Weapon(2)); // moved before the stop
        }
        StartAgain();
        if (c.refused) {
            EXPECT_THROW(CompleteLayerBatch(m_folder), IoError);
            EXPECT_FALSE(QFileInfo::exists(Native("outside.pro")));
            continue;
        }
        CompleteLayerBatch(m_folder);
        EXPECT_FALSE(QFileInfo::exists(staging));
        EXPECT_EQ(FilesUnder(QStringLiteral("data")), c.layerAfter);
    }
}

} // namespace
