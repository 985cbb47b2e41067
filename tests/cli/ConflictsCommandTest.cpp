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

class ConflictsCommandTest : public CommandLineTest {
protected:
    void SetUp() override {
        CommandLineTest::SetUp();
        for (const char* mod : {"A", "B"})
            QDir().mkpath(m_game + QStringLiteral("/mods/%1/proto/items").arg(QLatin1String(mod)));
        WriteWholeFile(m_game + QStringLiteral("/mods/mods_order.txt"), "A\r\nB\r\n"); // B above A
        m_weapon = ReadFromLowerLayers(GameFolder{m_game}, QStringLiteral("proto\\items\\"),
                                       QStringLiteral("00000004.pro"), 1 << 20, m_ui);
    }
    void Put(const char* mod, const QList<std::pair<Field, qint32>>& fields) {
        QByteArray bytes = m_weapon;
        for (const auto& [field, value] : fields)
            SetFieldValue(bytes, field, value);
        WriteWholeFile(m_game + QStringLiteral("/mods/%1/proto/items/00000004.pro").arg(QLatin1String(mod)), bytes);
    }
    CommandResult Conflicts(const QStringList& more = {}) {
        return Run(QStringList{QStringLiteral("conflicts"), QStringLiteral("--game"), m_game} + more);
    }

    RecordingUiServices m_ui;
    QByteArray m_weapon;
};

TEST_F(ConflictsCommandTest, ALostChangeIsNamedWithEveryLayersValueAndFailsTheRun) {
    const qint32 weight = FieldValue(m_weapon, Common::Weight);
    Put("A", {{Common::Weight, weight + 4}});
    Put("B", {{Common::Cost, 777}});
    const CommandResult json = Conflicts({QStringLiteral("--format"), QStringLiteral("json")});
    EXPECT_EQ(json.exitCode, ExitInputProblem);
    EXPECT_EQ(json.err, QByteArray());
    const QJsonArray files = QJsonDocument::fromJson(json.out).array();
    ASSERT_EQ(files.size(), 1) << json.out.toStdString();
    const QJsonObject file = files[0].toObject();
    EXPECT_EQ(file[QStringLiteral("file")].toString(), QStringLiteral("proto\\items\\00000004.pro"));
    EXPECT_EQ(file[QStringLiteral("kind")].toString(), QStringLiteral("items"));
    EXPECT_EQ(file[QStringLiteral("verdict")].toString(), QStringLiteral("lost"));
    EXPECT_EQ(file[QStringLiteral("layers")].toArray(),
              (QJsonArray{QStringLiteral("master.dat"), QStringLiteral("mods\\A"), QStringLiteral("mods\\B")}));
    EXPECT_EQ(file[QStringLiteral("winner")].toString(), QStringLiteral("mods\\B"));
    const QJsonObject lost = file[QStringLiteral("changes")].toArray()[0].toObject();
    EXPECT_EQ(lost[QStringLiteral("field")].toString(), QStringLiteral("Weight"));
    EXPECT_EQ(lost[QStringLiteral("base")].toInt(), weight);
    EXPECT_EQ(lost[QStringLiteral("values")].toObject()[QStringLiteral("mods\\A")].toInt(), weight + 4);
    EXPECT_EQ(lost[QStringLiteral("values")].toObject()[QStringLiteral("mods\\B")].toInt(), weight);
    EXPECT_EQ(lost[QStringLiteral("verdict")].toString(), QStringLiteral("lost"));

    const CommandResult text = Conflicts();
    EXPECT_EQ(text.exitCode, ExitInputProblem);
    EXPECT_TRUE(text.out.startsWith(
        "proto\\items\\00000004.pro: lost (master.dat < mods\\A < mods\\B; the game loads mods\\B)\n"))
        << text.out.toStdString();
    EXPECT_TRUE(text.out.endsWith("1 file(s) held by several layers, 1 with a change the game loses.\n"));

    // B holding A's weight too: merged, and the run passes.
    Put("B", {{Common::Weight, weight + 4}, {Common::Cost, 777}});
    const CommandResult merged = Conflicts({QStringLiteral("--format"), QStringLiteral("json")});
    EXPECT_EQ(merged.exitCode, ExitDone);
    EXPECT_EQ(QJsonDocument::fromJson(merged.out).array()[0].toObject()[QStringLiteral("verdict")].toString(),
              QStringLiteral("merged"));
}

} // namespace
