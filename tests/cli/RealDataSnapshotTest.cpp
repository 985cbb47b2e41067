/*
 * Runs the commands against a private copy of the real game and compares whole folders and whole
 * reports, so a stray byte or an extra finding fails a test. Data goes round in a circle: dump
 * turns prototypes into JSON files, build turns these into loose files under data/, and a second
 * dump or a comparison with the archived bytes shows what really changed. The check tests reduce
 * findings to sets and subtract those the undamaged game gives. File counts and the stored report
 * belong to that one set of game files and change with it.
 */
#include "GameFolderSnapshot.h"
#include "RealGameFixture.h"
#include "cli/CommandLine.h"
#include "formats/DatDirectory.h"
#include "game/GameFolder.h"
#include "game/unpack.h"
#include "items/ItemPrototype.h"
#include "items/KindFields.h"
#include "support/DatBuilder.h"
#include "support/QtPrinters.h"
#include "support/RecordingUiServices.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// dump, build and check on a copy of the real game, whose files are all in the archives.
class RealDataSnapshotTest : public RealGameCopyTest {
protected:
    // The game option goes in before the caller's arguments, so a folder can stand last in them.
    CommandResult Command(const QString& command, const QStringList& more) {
        return Run(QStringList{command, QStringLiteral("--game"), m_game} + more);
    }
    // What `check --format json` finds, as "file|field|rule" lines.
    QSet<QString> Findings(const QString& kind) {
        // Checks one kind only, which keeps the findings of the other kinds out of the set.
        const CommandResult result = Command(QStringLiteral("check"), {QStringLiteral("--kind"), kind,
                                                                        QStringLiteral("--format"), QStringLiteral("json")});
        // Findings may end the command with ExitInputProblem, so only a usage error counts as a
        // failure here. Output that is no JSON would become an empty array below and look like a
        // game without findings.
        EXPECT_NE(result.exitCode, ExitUsage) << result.err.toStdString();
        QSet<QString> findings;
        for (const QJsonValue& value : QJsonDocument::fromJson(result.out).array()) {
            const QJsonObject finding = value.toObject();
            // Severity and problem text are left out, and two findings alike in these three parts
            // become one entry of the set.
            findings.insert(finding[QStringLiteral("file")].toString() + QLatin1Char('|') +
                            finding[QStringLiteral("field")].toString() + QLatin1Char('|') +
                            finding[QStringLiteral("rule")].toString());
        }
        return findings;
    }
    // Takes forward slashes, relative to data/; Original takes a folder with backslashes, as the
    // archives name it.
    QString Loose(const QString& relative) { return m_game + QStringLiteral("/data/") + relative; }
};

TEST_F(RealDataSnapshotTest, DumpOfEveryKindThenBuildChangesNoByteAndASecondDumpWritesNothing) {
    const QString out = m_folder.File(QStringLiteral("protos"));
    // The dump folder lies beside the game, not in it, so its files never show up in this
    // snapshot.
    const auto before = SnapshotOf(m_game);
    CommandResult result = Command(QStringLiteral("dump"), {out});
    ASSERT_EQ(result.exitCode, ExitDone) << result.err.toStdString();
    EXPECT_EQ(result.out, "9330 file(s) written, 0 unchanged.\n");
    // The counts add up to the total above: 596 + 549 + 2300 + 1944 + 3891 + 50 = 9330. Only the
    // first pair is spelled out, because the type of the list is deduced from it.
    for (const auto& [kind, count] : {std::pair{"items", 596}, {"critters", 549}, {"scenery", 2300}, {"walls", 1944},
                                      {"tiles", 3891}, {"misc", 50}})
        EXPECT_EQ(QDir(out + QLatin1Char('/') + QLatin1String(kind)).entryList(QDir::Files).size(), count) << kind;
    EXPECT_EQ(ChangedFiles(before, SnapshotOf(m_game)), QStringList()); // dump writes nothing into the game

    const auto dumped = SnapshotOf(out);
    // Nothing was edited, so build has to turn each JSON file back into the bytes it came from; a
    // field that lost something on the way would be reported as a change and written as a loose
    // file.
    result = Command(QStringLiteral("build"), {out});
    ASSERT_EQ(result.exitCode, ExitDone) << result.err.toStdString();
    EXPECT_EQ(result.out, "0 item(s) changed.\n");
    EXPECT_EQ(ChangedFiles(before, SnapshotOf(m_game)), QStringList());

    result = Command(QStringLiteral("dump"), {out});
    EXPECT_EQ(result.out, "0 file(s) written, 9330 unchanged.\n");
    // The summary line is only what dump says of itself; the snapshots show that the files really
    // stayed the same.
    EXPECT_EQ(ChangedFiles(dumped, SnapshotOf(out)), QStringList());
}

TEST_F(RealDataSnapshotTest, OneEditedJsonValueChangesThatFieldAlone) {
    const QString out = m_folder.File(QStringLiteral("protos"));
    ASSERT_EQ(Command(QStringLiteral("dump"), {QStringLiteral("--kind"), QStringLiteral("critters"), out}).exitCode,
              ExitDone);
    const QString file = out + QStringLiteral("/critters/00000005.json");
    QByteArray json = ReadWholeFile(file);
    // The match includes the line breaks and the indent, so it cannot hit part of another field.
    // With no match the replacement would do nothing and the build would report no change.
    ASSERT_EQ(json.count("\n  \"BonusStrength\": 0,\n"), 1);
    json.replace("\n  \"BonusStrength\": 0,\n", "\n  \"BonusStrength\": 3,\n");
    WriteWholeFile(file, json);

    const CommandResult result = Command(QStringLiteral("build"), {out});
    ASSERT_EQ(result.exitCode, ExitDone) << result.err.toStdString();
    EXPECT_EQ(result.out, "critters/00000005.pro: BonusStrength: 0 -> 3\n1 item(s) changed.\n");
    // Compares with the untouched source folder, so anything the dump or the build left in the
    // copy would be listed too. The prototype was in an archive, so the edit appears as one new
    // loose file.
    EXPECT_EQ(ChangedFiles(SnapshotOf(QStringLiteral(QUILLON_REALDATA_DIR)), SnapshotOf(m_game)),
              QStringList{QStringLiteral("/data/proto/critters/00000005.pro")});
    QByteArray expected = Original(QStringLiteral("proto\\critters\\"), QStringLiteral("00000005.pro"));
    // Numbers are stored with the highest byte first. The old value is 0, so all the field's bytes
    // are zero and setting its last one to 3 makes the whole number 3.
    expected[KindFieldOfType(ProtoKind::Critters, QStringLiteral("BonusStrength"), 0)->field.End() - 1] = 3;
    EXPECT_EQ(ReadWholeFile(Loose(QStringLiteral("proto/critters/00000005.pro"))), expected);
}

// Each report was looked up in the game's files by hand: the items.lst lines whose prototypes
// carry another line's PID (the real list's first fourteen lines are out of order) and a critter
// with a copied PID; scenery and walls whose name message the real message files lack; critters
// whose bonus damage thresholds and resistances (500, 999) take totals past the engine's limits;
// items without a description; quest items of no weight and no cost; an ammunition whose object
// flags have every bit set, six transparencies among them.
TEST_F(RealDataSnapshotTest, CheckReportsWhatTheRealGameHolds) {
    // Without a kind the check covers them all. The whole report is compared, so the order of the
    // findings and the summary count as well as the wording.
    const CommandResult result = Command(QStringLiteral("check"), {});
    EXPECT_EQ(result.exitCode, ExitInputProblem);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(QString::fromUtf8(result.out),
              QString::fromUtf8(ReadWholeFile(QStringLiteral(QUILLON_CLI_TEST_DATA "/realdata-check.txt"))));
}

// One damage per rule, each on a copy of the real game: the check finds exactly that rule's
// report beside those of the real game.
TEST_F(RealDataSnapshotTest, EachDamagedPrototypeGivesExactlyItsRule) {
    // The name has to be a field of that kind and subtype, as the result is dereferenced at once.
    // Kinds without subtypes pass 0.
    const auto field = [](ProtoKind kind, const char* name, int subtype) {
        return KindFieldOfType(kind, QLatin1String(name), subtype)->field;
    };
    const auto prototype = [&](const char* kind, const char* name) {
        return Original(QStringLiteral("proto\\%1\\").arg(QLatin1String(kind)), QLatin1String(name));
    };
    // Takes the bytes by value, so m60 and critter stay whole for the next row that starts from
    // them.
    const auto withField = [](QByteArray bytes, ProtoLayout::Field at, qint32 value) {
        SetFieldValue(bytes, at, value);
        return bytes;
    };
    const auto text = [&](const char* name) {
        return Original(QStringLiteral("text\\english\\game\\"), QLatin1String(name));
    };
    // The list is named after its folder: "critters" gives proto\critters\critters.lst.
    const auto list = [&](const char* kind) {
        return Original(QStringLiteral("proto\\%1\\").arg(QLatin1String(kind)), QLatin1String(kind) + QStringLiteral(".lst"));
    };
    constexpr int Weapon = int(ItemType::Weapon);
    const QByteArray m60 = prototype("items", "00000387.pro");
    const QByteArray critter = prototype("critters", "00000005.pro");
    // One row is one file to write and the one finding it must cause. The kind is the one checked
    // before and after the write.
    struct Damage {
        const char* rule;
        const char* kind;
        QString file;  // relative to data/, "../" for the game folder
        QByteArray bytes;
        QString found; // "file|field"
    };
    QByteArray noDescription = text("pro_item.msg");
    // 38701 is 387 * 100 + 1, the description of prototype 387. The whole line goes, its line
    // break included: from offset 1000 with the break at 1049, 1049 + 1 - 1000 = 50 bytes are
    // removed.
    const qsizetype description = noDescription.indexOf("{38701}");
    noDescription.remove(description, noDescription.indexOf('\n', description) + 1 - description);
    // A mod's archive whose directory is out of order: the search for its M60 meets the picture
    // in the middle and looks after it, so the game never loads that broken M60.
    const QByteArray unsorted =
        DatBuilder().KeepOrder().Add("proto\\items\\00000387.pro", m60 + '\0').Add("art\\items\\a.frm", "a").Build().bytes;
    const QList<Damage> damages = {
        {"unfound-entry", "items", "../mods/party_orders.dat", unsorted, "mods/party_orders.dat|"},
        {"size", "items", "proto/items/00000387.pro", m60 + '\0', "data/proto/items/00000387.pro|"},
        {"type", "scenery", "proto/scenery/00000008.pro",
         withField(prototype("scenery", "00000008.pro"), {"Subtype", 0x20, 4}, 9), "data/proto/scenery/00000008.pro|type"},
        {"pid", "critters", "proto/critters/00000005.pro", withField(critter, {"Pid", 0, 4}, 0x01000006),
         "data/proto/critters/00000005.pro|Pid"},
        {"list-line", "critters", "proto/critters/critters.lst", list("critters") + "..\\items\\00000001.pro\r\n",
         "data/proto/critters/critters.lst|line 550"},
        {"missing-prototype", "critters", "proto/critters/critters.lst", list("critters") + "00099999.pro\r\n",
         "data/proto/critters/00099999.pro|"},
        {"stat-range", "critters", "proto/critters/00000005.pro",
         withField(critter, field(ProtoKind::Critters, "MaxHitPoints", 0), -1717986906),
         "data/proto/critters/00000005.pro|MaxHitPoints"},
        {"damage-range", "items", "proto/items/00000387.pro",
         withField(m60, field(ProtoKind::Items, "MinDamage", Weapon), 30), "data/proto/items/00000387.pro|MinDamage"},
        {"list-value", "items", "proto/items/00000387.pro",
         withField(m60, field(ProtoKind::Items, "DamageType", Weapon), 9), "data/proto/items/00000387.pro|DamageType"},
        {"pid-reference", "items", "proto/items/00000387.pro",
         withField(m60, field(ProtoKind::Items, "DefaultAmmoPid", Weapon), 0x0000FFFF),
         "data/proto/items/00000387.pro|DefaultAmmoPid"},
        {"fid", "critters", "proto/critters/00000005.pro",
         withField(critter, field(ProtoKind::Critters, "Fid", 0), 0x01000FFF), "data/proto/critters/00000005.pro|Fid"},
        {"script", "items", "proto/items/00000387.pro", withField(m60, {"ScriptId", 28, 4}, 0x03FFFFF0),
         "data/proto/items/00000387.pro|ScriptId"},
        {"message", "misc", "text/english/game/pro_misc.msg", text("pro_misc.msg") + "\r\n{1}{}{one}{two}\r\n",
         "data/text/english/game/pro_misc.msg|line %1"},
        {"flag-choice", "scenery", "proto/scenery/00000008.pro",
         withField(prototype("scenery", "00000008.pro"), {"Flags", 0x14, 4}, 0x0000C000),
         "data/proto/scenery/00000008.pro|Transparency"},
        {"power-ammo", "items", "proto/items/00000052.pro",
         withField(prototype("items", "00000052.pro"), field(ProtoKind::Items, "PowerPid", int(ItemType::Misc)), 387),
         "data/proto/items/00000052.pro|PowerPid"},
        // The M60 (7.62mm) given the .44 Magnum JHP.
        {"ammo-caliber", "items", "proto/items/00000387.pro",
         withField(m60, field(ProtoKind::Items, "DefaultAmmoPid", Weapon), 31), "data/proto/items/00000387.pro|DefaultAmmoPid"},
        {"fid-type", "critters", "proto/critters/00000005.pro",
         withField(critter, field(ProtoKind::Critters, "Fid", 0), 0x02000001), "data/proto/critters/00000005.pro|Fid"},
        {"script-type", "items", "proto/items/00000387.pro", withField(m60, {"ScriptId", 28, 4}, 0x04000001),
         "data/proto/items/00000387.pro|ScriptId"},
        {"destination", "scenery", "proto/scenery/00001888.pro",
         withField(prototype("scenery", "00001888.pro"), {"Destination", 0x29, 4}, 40000),
         "data/proto/scenery/00001888.pro|DestinationTile"},
        {"free-item", "items", "proto/items/00000387.pro",
         withField(withField(m60, field(ProtoKind::Items, "Weight", Weapon), 0), field(ProtoKind::Items, "Cost", Weapon), 0),
         "data/proto/items/00000387.pro|Weight"},
        {"no-description", "items", "text/english/game/pro_item.msg", noDescription,
         "data/proto/items/00000387.pro|description"},
        {"unused-message", "critters", "text/english/game/pro_crit.msg", text("pro_crit.msg") + "\r\n{99999}{}{Nobody}\r\n",
         "data/text/english/game/pro_crit.msg|{99999}"},
    };
    QStringList ruled;
    for (const Damage& damage : damages) {
        ruled.append(QLatin1String(damage.rule));
        const QString kind = QLatin1String(damage.kind);
        // Taken anew for each row, before its file is written, since the real findings differ from
        // kind to kind.
        const QSet<QString> real = Findings(kind);
        const QString path = QDir::cleanPath(Loose(damage.file)); // "../" leads out of data/
        WriteWholeFile(path, damage.bytes);
        QString expected = damage.found + QLatin1Char('|') + QLatin1String(damage.rule);
        if (expected.contains(QLatin1String("%1"))) // the message file's line: its last
            expected = expected.arg(damage.bytes.count('\n'));
        // Exactly one new finding: a damage that also set off a second rule would fail here.
        EXPECT_EQ(Findings(kind) - real, QSet<QString>{expected}) << damage.rule;
        // The other direction: the damage must not make a finding of the real game disappear.
        EXPECT_EQ(real - Findings(kind), QSet<QString>()) << damage.rule;
        // The original is still in the archives, so removing the loose file restores the game for
        // the next row. The checks above do not leave the loop when they fail, so this line is
        // reached either way.
        QFile::remove(path);
    }
    QStringList rules;
    // The first word of each line is the rule's name; the rest of the line is dropped.
    for (const QString& line : QString::fromUtf8(Run({QStringLiteral("check"), QStringLiteral("--rules")}).out).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        rules.append(line.section(QLatin1Char(' '), 0, 0));
    // Lists compare by order and number too, so a new rule needs its row at the same place in the
    // table.
    EXPECT_EQ(ruled, rules); // a damage for every rule --rules lists
}

} // namespace
