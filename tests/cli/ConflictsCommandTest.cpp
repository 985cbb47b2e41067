// `quillon conflicts` on the sample game with two folder mods over it: a lower mod's change the
// winning copy lacks fails the run, so that a mod team's CI stops on it.
#include "CommandLineFixture.h"
#include "formats/ProtoLayout.h"
#include "game/GameFolder.h"
#include "game/unpack.h"
#include "items/ItemPrototype.h"
#include "support/RecordingUiServices.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using namespace ProtoLayout;

// Lays two folder mods over the sample game and edits both from the same bytes of weapon 4, so
// that a difference between the copies is one a test has set with Put.
class ConflictsCommandTest : public CommandLineTest {
protected:
    void SetUp() override {
        CommandLineTest::SetUp();
        for (const char* mod : {"A", "B"})
            QDir().mkpath(m_game + QStringLiteral("/mods/%1/proto/items").arg(QLatin1String(mod)));
        WriteWholeFile(m_game + QStringLiteral("/mods/mods_order.txt"), "A\r\nB\r\n"); // B above A
        // Read while both mods are still empty, so this is the game's own copy and serves as the
        // base of the comparisons.
        m_weapon = ReadFromLowerLayers(GameFolder{m_game}, QStringLiteral("proto\\items\\"),
                                       QStringLiteral("00000004.pro"), 1 << 20, m_ui);
    }
    // Starts from the game's bytes each time, not from the mod's last copy: a second Put for the
    // same mod drops the fields of the first, and a test must name again those it wants to keep.
    void Put(const char* mod, const QList<std::pair<Field, qint32>>& fields) {
        QByteArray bytes = m_weapon;
        for (const auto& [field, value] : fields)
            SetFieldValue(bytes, field, value);
        WriteWholeFile(m_game + QStringLiteral("/mods/%1/proto/items/00000004.pro").arg(QLatin1String(mod)), bytes);
    }
    CommandResult Conflicts(const QStringList& more = {}) {
        return Run(QStringList{QStringLiteral("conflicts"), QStringLiteral("--game"), m_game} + more);
    }
    // Gives the copy that is on top at the time of the call: the game's own before the mods hold
    // the file, the patch's after a merge. The callers pass the folder with its closing backslash.
    QByteArray Base(const char* folder, const char* name) {
        return ReadFromLowerLayers(GameFolder{m_game}, QLatin1String(folder), QLatin1String(name), 1 << 20, m_ui);
    }
    // A changes the weapon's weight, adds message 50001 and a list line; B above it the cost,
    // message 50002 and another line.
    void TwoModsMeet() {
        Put("A", {{Common::Weight, FieldValue(m_weapon, Common::Weight) + 4}});
        Put("B", {{Common::Cost, 777}});
        // Both are read before either mod gets a copy; read later, A's additions could end up in
        // B's file and nothing would be lost.
        const QByteArray texts = Base("text\\english\\game\\", "pro_item.msg");
        const QByteArray list = Base("proto\\items\\", "items.lst");
        QDir().mkpath(m_game + QStringLiteral("/mods/A/text/english/game"));
        QDir().mkpath(m_game + QStringLiteral("/mods/B/text/english/game"));
        // Different message numbers do not collide: 50001 is merely missing from B's copy, so it
        // can be merged in.
        WriteWholeFile(m_game + QStringLiteral("/mods/A/text/english/game/pro_item.msg"), texts + "{50001}{}{Rifle A}\r\n");
        WriteWholeFile(m_game + QStringLiteral("/mods/B/text/english/game/pro_item.msg"), texts + "{50002}{}{Pistol B}\r\n");
        WriteWholeFile(m_game + QStringLiteral("/mods/A/proto/items/items.lst"), list + "00000500.pro\r\n");
        WriteWholeFile(m_game + QStringLiteral("/mods/B/proto/items/items.lst"), list + "00000600.pro\r\n");
    }

    RecordingUiServices m_ui;
    QByteArray m_weapon;
};

TEST_F(ConflictsCommandTest, ALostChangeIsNamedWithEveryLayersValueAndFailsTheRun) {
    const qint32 weight = FieldValue(m_weapon, Common::Weight);
    Put("A", {{Common::Weight, weight + 4}});
    Put("B", {{Common::Cost, 777}});
    // A lost change is the result of a run that worked: it sets the exit code but leaves the error
    // stream empty, and the JSON is complete.
    const CommandResult json = Conflicts({QStringLiteral("--format"), QStringLiteral("json")});
    EXPECT_EQ(json.exitCode, ExitInputProblem);
    EXPECT_EQ(json.err, QByteArray());
    const QJsonArray files = QJsonDocument::fromJson(json.out).array();
    ASSERT_EQ(files.size(), 1) << json.out.toStdString();
    const QJsonObject file = files[0].toObject();
    EXPECT_EQ(file[QStringLiteral("file")].toString(), QStringLiteral("proto\\items\\00000004.pro"));
    EXPECT_EQ(file[QStringLiteral("kind")].toString(), QStringLiteral("items"));
    EXPECT_EQ(file[QStringLiteral("verdict")].toString(), QStringLiteral("lost"));
    // From the lowest layer to the highest; the last one is the copy the game loads.
    EXPECT_EQ(file[QStringLiteral("layers")].toArray(),
              (QJsonArray{QStringLiteral("master.dat"), QStringLiteral("mods\\A"), QStringLiteral("mods\\B")}));
    EXPECT_EQ(file[QStringLiteral("winner")].toString(), QStringLiteral("mods\\B"));
    // The change looked at is A's weight; B's cost is not lost, as B's copy is the one that wins.
    const QJsonObject lost = file[QStringLiteral("changes")].toArray()[0].toObject();
    EXPECT_EQ(lost[QStringLiteral("field")].toString(), QStringLiteral("Weight"));
    EXPECT_EQ(lost[QStringLiteral("base")].toInt(), weight);
    EXPECT_EQ(lost[QStringLiteral("values")].toObject()[QStringLiteral("mods\\A")].toInt(), weight + 4);
    // B left the weight alone and so carries the game's value, which hides A's: with a base of 10,
    // A would say 14 and B 10, and the game would load 10.
    EXPECT_EQ(lost[QStringLiteral("values")].toObject()[QStringLiteral("mods\\B")].toInt(), weight);
    EXPECT_EQ(lost[QStringLiteral("verdict")].toString(), QStringLiteral("lost"));

    const CommandResult text = Conflicts();
    EXPECT_EQ(text.exitCode, ExitInputProblem);
    EXPECT_TRUE(text.out.startsWith(
        "proto\\items\\00000004.pro: lost (master.dat < mods\\A < mods\\B; the game loads mods\\B)\n"))
        << text.out.toStdString();
    EXPECT_TRUE(text.out.endsWith("1 file(s) held by several layers, 1 with a change the game loses or a clash.\n"));

    // B holding A's weight too: merged, and the run passes.
    Put("B", {{Common::Weight, weight + 4}, {Common::Cost, 777}});
    const CommandResult merged = Conflicts({QStringLiteral("--format"), QStringLiteral("json")});
    EXPECT_EQ(merged.exitCode, ExitDone);
    EXPECT_EQ(QJsonDocument::fromJson(merged.out).array()[0].toObject()[QStringLiteral("verdict")].toString(),
              QStringLiteral("merged"));
}

// Lost, clash and the JSON of messages and lines; after the merge into a mod above both the game
// has every change, conflicts passes over the weapon as merged, and only the clash still fails.
TEST_F(ConflictsCommandTest, MergeWritesAPatchThatHoldsEveryLostChange) {
    TwoModsMeet();
    const CommandResult before = Conflicts({QStringLiteral("--format"), QStringLiteral("json")});
    EXPECT_EQ(before.exitCode, ExitInputProblem);
    const QJsonArray files = QJsonDocument::fromJson(before.out).array();
    // The order is the list, the messages, then the weapon, and the checks below go by it.
    ASSERT_EQ(files.size(), 3) << before.out.toStdString();
    const QJsonObject list = files[0].toObject();
    EXPECT_EQ(list[QStringLiteral("verdict")].toString(), QStringLiteral("clash"));
    const QJsonObject line = list[QStringLiteral("changes")].toArray()[0].toObject();
    EXPECT_EQ(line[QStringLiteral("line")].toInt(), 15); // the sample game lists 14 items
    // Null, not an empty text, says that the game's list has no such line.
    EXPECT_TRUE(line[QStringLiteral("base")].isNull());
    const QJsonObject texts = files[1].toObject();
    EXPECT_EQ(texts[QStringLiteral("file")].toString(), QStringLiteral("text\\english\\game\\pro_item.msg"));
    EXPECT_EQ(texts[QStringLiteral("verdict")].toString(), QStringLiteral("lost"));
    const QJsonObject message = texts[QStringLiteral("changes")].toArray()[0].toObject();
    EXPECT_EQ(message[QStringLiteral("message")].toInt(), 50001);
    EXPECT_EQ(message[QStringLiteral("values")].toObject()[QStringLiteral("mods\\A")].toString(), QStringLiteral("Rifle A"));
    EXPECT_TRUE(message[QStringLiteral("values")].toObject()[QStringLiteral("mods\\B")].isNull());
    EXPECT_EQ(files[2].toObject()[QStringLiteral("verdict")].toString(), QStringLiteral("lost"));

    // The text is a GitHub workflow command: a colon inside a property such as title has to be
    // written as %3A, as two colons start the message.
    const CommandResult github = Conflicts({QStringLiteral("--format"), QStringLiteral("github")});
    EXPECT_TRUE(github.out.contains("::error file=proto\\items\\items.lst,title=clash%3A master.dat < mods\\A < "
                                    "mods\\B::line 15: base (none); mods\\A 00000500.pro, mods\\B 00000600.pro [clash]\n"))
        << github.out.toStdString();

    QDir().mkpath(m_game + QStringLiteral("/mods/Patch"));
    // Patch comes last in the order and so lies above both mods; lower down, their copies would
    // still hide the merged files.
    WriteWholeFile(m_game + QStringLiteral("/mods/mods_order.txt"), "A\r\nB\r\nPatch\r\n");
    const QStringList merge{QStringLiteral("merge"), QStringLiteral("--game"), m_game, QStringLiteral("--mod"),
                            QStringLiteral("Patch")};
    // Of the three files the messages and the weapon can be merged, while the clash in items.lst
    // is left alone, so the count is 2.
    const CommandResult dry = Run(merge + QStringList{QStringLiteral("--dry-run")});
    EXPECT_EQ(dry.exitCode, ExitDone) << dry.err.toStdString();
    EXPECT_TRUE(dry.out.endsWith("2 merged file(s) would be written into mods\\Patch.\n")) << dry.out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_game + QStringLiteral("/mods/Patch/proto")));
    const CommandResult merged = Run(merge);
    EXPECT_EQ(merged.exitCode, ExitDone) << merged.err.toStdString();
    EXPECT_EQ(merged.out, QByteArray("Written: text\\english\\game\\pro_item.msg\nWritten: proto\\items\\00000004.pro\n"
                                     "2 merged file(s) written into mods\\Patch.\n"));
    EXPECT_EQ(merged.err, QByteArray("mods\\A loses PID 0x0000000f (00000500.pro): the line names 00000600.pro\n"));

    // Read through the layers, so this also shows that the patch's copy is on top: the weight
    // comes from A, the cost from B.
    const QByteArray weapon = ReadFromLowerLayers(GameFolder{m_game}, QStringLiteral("proto\\items\\"),
                                                  QStringLiteral("00000004.pro"), 1 << 20, m_ui);
    EXPECT_EQ(FieldValue(weapon, Common::Weight), FieldValue(m_weapon, Common::Weight) + 4);
    EXPECT_EQ(FieldValue(weapon, Common::Cost), 777);
    const QByteArray messages = Base("text\\english\\game\\", "pro_item.msg");
    EXPECT_TRUE(messages.contains("{50001}{}{Rifle A}") && messages.contains("{50002}{}{Pistol B}"));
    const CommandResult after = Conflicts();
    EXPECT_TRUE(after.out.contains("proto\\items\\00000004.pro: merged (master.dat < mods\\A < mods\\B < mods\\Patch; "
                                   "the game loads mods\\Patch)\n"))
        << after.out.toStdString();
    // The merged files are still held by several layers and so still counted; the one left over is
    // items.lst.
    EXPECT_TRUE(after.out.endsWith("3 file(s) held by several layers, 1 with a change the game loses or a clash.\n"));
    // Again: nothing more to write.
    EXPECT_EQ(Run(merge).out, QByteArray("0 merged file(s) written into mods\\Patch.\n"));
}

// A game folder named relative to the working folder, as "--game ." in a mod's CI: the patch
// lands in the layer, not in a copy of the game's path inside it.
TEST_F(ConflictsCommandTest, AMergeIntoARelativeGameFolderWritesIntoTheLayer) {
    TwoModsMeet();
    QDir().mkpath(m_game + QStringLiteral("/mods/Patch"));
    WriteWholeFile(m_game + QStringLiteral("/mods/mods_order.txt"), "A\r\nB\r\nPatch\r\n");
    // The working folder belongs to the whole process, so it is kept here and set back before the
    // results are checked; otherwise later tests would run in this game folder.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_game));
    const CommandResult merged = Run({QStringLiteral("merge"), QStringLiteral("--game"), QStringLiteral("."),
                                      QStringLiteral("--mod"), QStringLiteral("Patch")});
    QDir::setCurrent(before);
    EXPECT_EQ(merged.exitCode, ExitDone) << merged.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(m_game + QStringLiteral("/mods/Patch/proto/items/00000004.pro")));
    EXPECT_TRUE(QFileInfo::exists(m_game + QStringLiteral("/mods/Patch/text/english/game/pro_item.msg")));
    // If the relative path were joined to the layer's own, the files would land under
    // mods/Patch/mods/Patch.
    EXPECT_FALSE(QFileInfo::exists(m_game + QStringLiteral("/mods/Patch/mods")));
}

} // namespace
