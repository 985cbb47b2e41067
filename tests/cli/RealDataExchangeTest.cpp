#include "GameFolderSnapshot.h"
#include "cli/CommandLine.h"
#include "formats/DatDirectory.h"
#include "formats/ListFile.h"
#include "formats/ProtoLayout.h"
#include "formats/TextLines.h"
#include "game/GameFolder.h"
#include "game/GameItems.h"
#include "game/ItemOriginals.h"
#include "game/MessageCache.h"
#include "game/unpack.h"
#include "support/ProtoBuilder.h"
#include "support/QtPrinters.h"
#include "support/RecordingUiServices.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Export and import on a copy of the real game, whose files are all in the archives.
class RealDataExchangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QDir(QStringLiteral(QUILLON_REALDATA_DIR)).exists())
            GTEST_SKIP() << "no real game data at " << QUILLON_REALDATA_DIR;
        m_game = m_folder.File(QStringLiteral("game"));
        CopyFolder(QStringLiteral(QUILLON_REALDATA_DIR), m_game);
    }

    CommandResult Run(const QStringList& arguments) {
        ForgetDatDirectories();
        return RunCommandLine(QStringList{QStringLiteral("quillon")} + arguments, m_folder.Path());
    }
    QString Exported(const char* name) {
        const QString file = m_folder.File(QLatin1String(name));
        EXPECT_EQ(Run({QStringLiteral("export"), QStringLiteral("--game"), m_game, QStringLiteral("-o"), file}).exitCode,
                  ExitDone);
        return file;
    }
    CommandResult Import(const QString& file) {
        return Run({QStringLiteral("import"), QStringLiteral("--game"), m_game, file});
    }
    // An entry of master.dat as the game holds it.
    QByteArray Original(const QString& folder, const QString& name) {
        ForgetDatDirectories();
        RecordingUiServices ui;
        return ReadFromGameArchives(GameFolder{m_game}, folder, name, 1 << 20, ui);
    }

    TempFolder m_folder;
    QString m_game;
};

TEST_F(RealDataExchangeTest, AnUnchangedExportOfEveryItemChangesNoByte) {
    for (const char* name : {"all.csv", "all.json"}) {
        const QString file = Exported(name);
        EXPECT_EQ(ReadWholeFile(file).count(name[4] == 'c' ? "\r\n" : "\"file\""), name[4] == 'c' ? 597 : 596);
        const auto before = SnapshotOf(m_game);
        const CommandResult result = Import(file);
        EXPECT_EQ(result.exitCode, ExitDone) << result.err.toStdString();
        EXPECT_EQ(ChangedFiles(before, SnapshotOf(m_game)), QStringList()) << name;
    }
}

TEST_F(RealDataExchangeTest, OneEditedCellChangesThatFieldAndThatMessageAlone) {
    QByteArray csv = ReadWholeFile(Exported("all.csv"));
    QList<QByteArray> rows = csv.split('\n');
    const QList<QByteArray> header = rows[0].trimmed().split(',');
    const qsizetype minDamage = header.indexOf("MinDamage");
    ASSERT_GT(minDamage, 0);
    for (QByteArray& row : rows) {
        if (row.startsWith("00000387.pro,")) { // the M60: MinDamage 18 -> 20, beside MaxDamage 26
            ASSERT_EQ(header[minDamage + 1], "MaxDamage");
            ASSERT_EQ(row.count(",18,26,"), 1);
            row.replace(",18,26,", ",20,26,");
        }
        if (row.startsWith("00000524.pro,armor,Bridgekeeper's Robes,"))
            row.replace("Bridgekeeper's Robes", "Robes of the Bridge");
    }
    WriteWholeFile(m_folder.File(QStringLiteral("edited.csv")), rows.join('\n'));
    const CommandResult result = Import(m_folder.File(QStringLiteral("edited.csv")));
    ASSERT_EQ(result.exitCode, ExitDone) << result.err.toStdString();

    const QStringList changed = ChangedFiles(SnapshotOf(QStringLiteral(QUILLON_REALDATA_DIR)), SnapshotOf(m_game));
    EXPECT_EQ(changed, (QStringList{QStringLiteral("/data/proto/items/00000387.pro"),
                                    QStringLiteral("/data/text/english/game/pro_item.msg")}));
    QByteArray expected = Original(QStringLiteral("proto\\items\\"), QStringLiteral("00000387.pro"));
    expected[ProtoLayout::Weapon::MinDamage.offset + 3] = 20;
    EXPECT_EQ(ReadWholeFile(m_game + QStringLiteral("/data/proto/items/00000387.pro")), expected);

    const QList<TextLine> before = SplitTextLines(Original(QStringLiteral("text\\english\\game\\"), QStringLiteral("pro_item.msg")));
    const QList<TextLine> after = SplitTextLines(ReadWholeFile(m_game + QStringLiteral("/data/text/english/game/pro_item.msg")));
    ASSERT_EQ(before.size(), after.size());
    QStringList changedLines;
    for (qsizetype i = 0; i < before.size(); ++i)
        if (before[i].text != after[i].text || before[i].ending != after[i].ending)
            changedLines.append(QString::fromLatin1(after[i].text));
    EXPECT_EQ(changedLines, QStringList{QStringLiteral("{52400}{}{Robes of the Bridge}")});
}

TEST_F(RealDataExchangeTest, ThreeBadCellsAreAllReportedAndNothingChanges) {
    const QString file = Exported("all.json");
    QByteArray json = ReadWholeFile(file);
    json.replace("\"file\": \"00000387.pro\", \"type\": \"weapon\"", "\"file\": \"00000387.pro\", \"type\": \"armor\"");
    json.replace("\"MinDamage\": 18, \"MaxDamage\": 26", "\"MinDamage\": \"lots\", \"MaxDamage\": 26");
    json.replace("\"name\": \"Bridgekeeper's Robes\"", "\"name\": \"Robes {of} the Bridge\"");
    WriteWholeFile(file, json);
    const auto before = SnapshotOf(m_game);
    const CommandResult result = Import(file);
    EXPECT_EQ(result.exitCode, ExitInputProblem);
    const QList<QByteArray> lines = result.err.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 4) << result.err.toStdString();
    EXPECT_TRUE(lines[0].contains(":type: \"armor\" is not the item's type: it is weapon")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(":MinDamage: 'lots' is not a valid integer value")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(":name: Not saved: the name holds")) << lines[2].toStdString();
    EXPECT_EQ(lines[3], "Nothing was imported: 3 problem(s).");
    EXPECT_EQ(ChangedFiles(before, SnapshotOf(m_game)), QStringList());
}

TEST_F(RealDataExchangeTest, ChangesListsTheChangedPrototypeTheChangedNameAndTheNewItemAlone) {
    const QString edits = m_folder.Write(QStringLiteral("edits.csv"), "file,MinDamage\r\n00000387.pro,20\r\n");
    ASSERT_EQ(Import(edits).exitCode, ExitDone);
    WriteWholeFile(edits, "file,name\r\n00000524.pro,Robes of the Bridge\r\n");
    ASSERT_EQ(Import(edits).exitCode, ExitDone);
    // A new item: its prototype and its line in items.lst, which the archive held alone so far.
    const QString items = m_game + QStringLiteral("/data/proto/items/");
    WriteWholeFile(items + QStringLiteral("00000700.pro"), ProtoBuilder(ItemType::Misc).Item(700).Bytes());
    WriteWholeFile(items + QStringLiteral("items.lst"),
                   Original(QStringLiteral("proto\\items\\"), QStringLiteral("items.lst")) + "00000700.pro\r\n");

    const CommandResult text = Run({QStringLiteral("changes"), QStringLiteral("--game"), m_game});
    ASSERT_EQ(text.exitCode, ExitDone) << text.err.toStdString();
    QStringList lines = QString::fromUtf8(text.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 5) << text.out.toStdString();
    for (const char* expected : {"00000387.pro: changed\n  Dmg min: 18 -> 20\n",
                                 "00000524.pro: changed\n  Name: Bridgekeeper's Robes -> Robes of the Bridge\n",
                                 "00000700.pro: new\n"})
        EXPECT_TRUE(text.out.contains(expected)) << expected << "\nin\n" << text.out.toStdString();

    // The catalogue's marks, worked out as its worker thread does, agree: three rows marked.
    const QString cache = m_folder.File(QStringLiteral("pro_item.ini"));
    BuildMessageCache(m_game + QStringLiteral("/data/text/english/game/pro_item.msg"), cache);
    QStringList rows;
    for (const QByteArray& line : ListLinesOf(ReadWholeFile(items + QStringLiteral("items.lst")), ListedNameLength))
        rows.append(QString::fromLatin1(line));
    QStringList marked;
    WorkOutMarks(GameFolder{m_game}, items, cache, rows, [&](int first, const QList<ItemMark>& marks) {
        for (qsizetype i = 0; i < marks.size(); ++i)
            if (marks[i] != ItemMark::Unchanged)
                marked.append(rows[first + i] + (marks[i] == ItemMark::New ? QStringLiteral(" new") : QStringLiteral(" changed")));
        return true;
    });
    marked.sort();
    EXPECT_EQ(marked, (QStringList{QStringLiteral("00000387.pro changed"), QStringLiteral("00000524.pro changed"),
                                   QStringLiteral("00000700.pro new")}));

    const CommandResult json =
        Run({QStringLiteral("changes"), QStringLiteral("--game"), m_game, QStringLiteral("--format"), QStringLiteral("json")});
    const QJsonArray entries = QJsonDocument::fromJson(json.out).array();
    ASSERT_EQ(entries.size(), 3) << json.out.toStdString();
    for (const QJsonValue& entry : entries) {
        if (entry[QStringLiteral("file")] == QStringLiteral("00000387.pro")) {
            EXPECT_EQ(entry[QStringLiteral("fields")].toArray(),
                      (QJsonArray{QJsonObject{{QStringLiteral("field"), QStringLiteral("MinDamage")},
                                              {QStringLiteral("caption"), QStringLiteral("Dmg min")},
                                              {QStringLiteral("original"), QStringLiteral("18")},
                                              {QStringLiteral("now"), QStringLiteral("20")}}}));
        }
    }
}

} // namespace
