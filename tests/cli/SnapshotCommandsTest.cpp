/*
 * Pins the exact output, exit codes and written files of dump, build and check on a small sample
 * game. Most tests dump the items to JSON, change a piece of text in a file and run a command on
 * the result, with a snapshot of the game folder taken beforehand to show what was written. A
 * build with a problem in one file must leave the game as it was; a good one puts prototypes and
 * message texts under data/. Tests that need another game write loose files there, which hide the
 * ones below them.
 */
#include "CommandLineFixture.h"
#include "GameFolderSnapshot.h"
#include "formats/ProtoLayout.h"
#include "game/GameFolder.h"
#include "game/unpack.h"
#include "support/RecordingUiServices.h"
#include "support/QtPrinters.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

class SnapshotCommandsTest : public CommandLineTest {
protected:
    // The game option comes first, so the dump folder can be the last argument.
    CommandResult Command(const QString& command, const QStringList& more) {
        return Run(QStringList{command, QStringLiteral("--game"), m_game} + more);
    }
    // The items dumped into "protos".
    QString Dumped() {
        // The path is the same at each call and is the root of the dump; the JSON files lie in its
        // "items" subfolder, which build uses to tell the kind.
        const QString out = m_folder.File(QStringLiteral("protos"));
        const CommandResult result = Command(QStringLiteral("dump"), {QStringLiteral("--kind"), QStringLiteral("items"), out});
        EXPECT_EQ(result.exitCode, ExitDone) << result.err.toStdString();
        return out;
    }
    // Replaces a text that must occur exactly once, so an edit can neither miss nor hit two
    // fields. A failed assertion leaves only this method, not the test that called it.
    void Edit(const QString& file, const QByteArray& from, const QByteArray& to) {
        QByteArray json = ReadWholeFile(file);
        ASSERT_EQ(json.count(from), 1) << from.toStdString();
        WriteWholeFile(file, json.replace(from, to));
    }
};

TEST_F(SnapshotCommandsTest, APrototypeIsDumpedAsItsFieldsOneALineAndItsOtherBytesInHex) {
    const QString out = Dumped();
    // References to pictures and scripts appear by name, flags as single true or false lines, and
    // "rest" holds the bytes no other line covers, each run as offset and hex. 0x20:000000 covers
    // bytes 0x20 to 0x22 and the next run starts at 0x24, so byte 0x23 is not part of it.
    EXPECT_EQ(ReadWholeFile(out + QStringLiteral("/items/00000001.json")),
              QByteArray("{\n"
                         "  \"file\": \"00000001.pro\",\n"
                         "  \"type\": \"armor\",\n"
                         "  \"name\": \"Patchwork Vest\",\n"
                         "  \"description\": \"Armor stitched together for the demo.\",\n"
                         "  \"Weight\": 2,\n"
                         "  \"Cost\": 25,\n"
                         "  \"Material\": \"Metal\",\n"
                         "  \"InventoryFid\": \"sample01.frm\",\n"
                         "  \"GroundFid\": \"ground01.frm\",\n"
                         "  \"ScriptId\": \"sample01.int ; Script 1 of the sample game\",\n"
                         "  \"ArmorClass\": 6,\n"
                         "  \"DamageResistance[0]\": 10,\n"
                         "  \"DamageResistance[1]\": 15,\n"
                         "  \"DamageResistance[2]\": 20,\n"
                         "  \"DamageResistance[3]\": 25,\n"
                         "  \"DamageResistance[4]\": 30,\n"
                         "  \"DamageResistance[5]\": 35,\n"
                         "  \"DamageResistance[6]\": 40,\n"
                         "  \"DamageThreshold[0]\": 0,\n"
                         "  \"DamageThreshold[1]\": 1,\n"
                         "  \"DamageThreshold[2]\": 2,\n"
                         "  \"DamageThreshold[3]\": 3,\n"
                         "  \"DamageThreshold[4]\": 4,\n"
                         "  \"DamageThreshold[5]\": 5,\n"
                         "  \"DamageThreshold[6]\": 6,\n"
                         "  \"MaleFid\": \"harobe,11,1\",\n"
                         "  \"FemaleFid\": \"harobe,11,1\",\n"
                         "  \"Perk\": \"None\",\n"
                         "  \"LightRadius\": 0,\n"
                         "  \"LightIntensity\": 0,\n"
                         "  \"Size\": 1,\n"
                         "  \"SoundId\": 48,\n"
                         "  \"Flat\": true,\n"
                         "  \"NoBlock\": false,\n"
                         "  \"MultiHex\": false,\n"
                         "  \"NoHighlight\": false,\n"
                         "  \"WallTransEnd\": false,\n"
                         "  \"LightThru\": true,\n"
                         "  \"ShootThru\": true,\n"
                         "  \"Transparency\": \"Opaque\",\n"
                         "  \"FlagsOther\": 0,\n"
                         "  \"CanUse\": false,\n"
                         "  \"CanUseOn\": false,\n"
                         "  \"CanLook\": true,\n"
                         "  \"CanTalk\": false,\n"
                         "  \"CanPickUp\": true,\n"
                         "  \"HiddenItem\": false,\n"
                         "  \"FlagsExtOther\": 0,\n"
                         "  \"rest\": \"0x00:0000000100000064 0x20:000000 0x24:000000\"\n"
                         "}\n"));
    // Every kind by default: the kinds the game has no prototype of get no folder (an empty
    // list of tiles and none of misc objects hide the sample game's).
    WriteWholeFile(m_game + QStringLiteral("/data/proto/tiles/tiles.lst"), {});
    WriteWholeFile(m_game + QStringLiteral("/data/proto/misc/misc.lst"), {});
    const QString all = m_folder.File(QStringLiteral("all"));
    EXPECT_EQ(Command(QStringLiteral("dump"), {all}).out, "31 file(s) written, 0 unchanged.\n"); // 14 + 5 + 8 + 4
    // QDir sorts by name, hence the alphabetical order.
    EXPECT_EQ(QDir(all).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({"critters", "items", "scenery", "walls"}));
    // Dumping every kind must give the same item files as dumping the items alone.
    EXPECT_EQ(SnapshotOf(all + QStringLiteral("/items")), SnapshotOf(out + QStringLiteral("/items")));
}

TEST_F(SnapshotCommandsTest, BuildChecksEveryFileFirstAndWritesNothingWhenOneHasAProblem) {
    const QString out = Dumped();
    const QString items = out + QStringLiteral("/items/");
    // The one valid edit: it would be written if build handled the files one at a time instead of
    // checking them all first.
    Edit(items + QStringLiteral("00000001.json"), "\"Weight\": 2,", "\"Weight\": 3,");
    Edit(items + QStringLiteral("00000002.json"), "\"Weight\": ", "\"Heft\": 1, \"Weight\": ");
    Edit(items + QStringLiteral("00000004.json"), "\"MinDamage\": 6,", "\"MinDamage\": \"six\",");
    // A well-formed run, but it claims a byte that belongs to a field, which would give that byte
    // two sources.
    Edit(items + QStringLiteral("00000005.json"), "\"rest\": \"0x00:", "\"rest\": \"0x2C:00 0x00:");
    Edit(items + QStringLiteral("00000006.json"), "\"rest\": \"0x00:", "\"rest\": \"0x0C:zz 0x00:");
    // Valid JSON, but an array where an object is needed.
    WriteWholeFile(items + QStringLiteral("00000007.json"), "[1]");
    // Names the same prototype as 00000003.json. It is the later of the two, so the report names
    // the copy and points to the first.
    WriteWholeFile(items + QStringLiteral("copy.json"), ReadWholeFile(items + QStringLiteral("00000003.json")));
    // The byte E9 is an accented letter in Latin-1, but followed by a quotation mark it is no
    // valid UTF-8.
    WriteWholeFile(items + QStringLiteral("latin1.json"), "{\"file\": \"00000003.pro\", \"name\": \"Caf\xE9\"}");
    const auto before = SnapshotOf(m_game);

    const CommandResult result = Command(QStringLiteral("build"), {out});
    EXPECT_EQ(result.exitCode, ExitInputProblem);
    // Files that cannot be parsed are reported first, then those with wrong contents. Eight files
    // were edited or added and one of them is valid, which leaves the seven problems.
    EXPECT_EQ(result.err, "items/00000007.json: not a JSON object\n"
                          "items/latin1.json:1: not UTF-8 text\n"
                          "items/00000002.json: Heft: unknown column\n"
                          "items/00000004.json: MinDamage: 'six' is not a valid integer value\n"
                          "items/00000005.json: rest: '0x2C:00' reaches byte 0x2C, which a field reads or the "
                          "prototype does not have\n"
                          "items/00000006.json: rest: '0x0C:zz' is no run of bytes: write the offset and the bytes in "
                          "hex, as 0x0C:00FF\n"
                          "items/copy.json: file: \"00000003.pro\" is given in items/00000003.json already\n"
                          "Nothing was written: 7 problem(s).\n");
    // The valid change of Weight is not announced either, since it is not made.
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(ChangedFiles(before, SnapshotOf(m_game)), QStringList());
}

TEST_F(SnapshotCommandsTest, BuildWritesTheFieldsTheBytesAndTheTextsThatDiffer) {
    const QString out = Dumped();
    const QString armor = out + QStringLiteral("/items/00000001.json");
    // One edit for each place a value can come from: a field of the prototype, a text of the
    // message file, and a byte that no field reads.
    Edit(armor, "\"Weight\": 2,", "\"Weight\": 3,");
    Edit(armor, "\"Patchwork Vest\"", "\"Patched Vest\"");
    Edit(armor, "0x24:000000", "0x24:0000FF");

    CommandResult result = Command(QStringLiteral("build"), {QStringLiteral("--dry-run"), out});
    EXPECT_EQ(result.exitCode, ExitDone) << result.err.toStdString();
    // The lines follow the order of the JSON file: name, field, rest. For the rest only the run
    // that differs is shown.
    EXPECT_EQ(result.out, "items/00000001.pro: name: \"Patchwork Vest\" -> \"Patched Vest\"\n"
                          "items/00000001.pro: Weight: 2 -> 3\n"
                          "items/00000001.pro: rest: 0x24:000000 -> 0x24:0000FF\n"
                          "1 item(s) would change; nothing was written (--dry-run).\n");
    // One kind's folder of the dump builds as that kind.
    EXPECT_EQ(Command(QStringLiteral("build"), {QStringLiteral("--dry-run"), out + QStringLiteral("/items")}).out,
              result.out);
    // The dry runs came before this snapshot. Had one of them written the changes, the build below
    // would find nothing left to do and would not report one changed item.
    const auto before = SnapshotOf(m_game);
    result = Command(QStringLiteral("build"), {out});
    ASSERT_EQ(result.exitCode, ExitDone) << result.err.toStdString();
    EXPECT_TRUE(result.out.endsWith("1 item(s) changed.\n"));
    // The new name goes to the message file, the other two edits to the prototype. The parentheses
    // keep the macro from splitting its argument at the comma inside the braces.
    EXPECT_EQ(ChangedFiles(before, SnapshotOf(m_game)),
              (QStringList{QStringLiteral("/data/proto/items/00000001.pro"),
                           QStringLiteral("/data/text/english/game/pro_item.msg")}));

    // What was built dumps back as the edited file, and a second build changes nothing.
    const QByteArray edited = ReadWholeFile(armor);
    // The armor's file was edited by hand, so a dump that saw the built game differently in a
    // single character would write it again and count it.
    result = Command(QStringLiteral("dump"), {QStringLiteral("--kind"), QStringLiteral("items"), out});
    EXPECT_EQ(result.out, "0 file(s) written, 14 unchanged.\n");
    EXPECT_EQ(ReadWholeFile(armor), edited);
    const QByteArray prototype = ReadWholeFile(m_game + QStringLiteral("/data/proto/items/00000001.pro"));
    // Read from the file itself, since dump and build could agree with each other and still use a
    // wrong offset. The edit changed the last of the three bytes, at 0x26.
    EXPECT_EQ(prototype.mid(0x24, 3), QByteArray::fromHex("0000FF"));
    // Four bytes, highest first, so 3 is 00000003.
    EXPECT_EQ(prototype.mid(ProtoLayout::Common::Weight.offset, 4), QByteArray::fromHex("00000003"));
    EXPECT_EQ(Command(QStringLiteral("build"), {out}).out, "0 item(s) changed.\n");
}

TEST_F(SnapshotCommandsTest, DumpSaysWhichPrototypeItCouldNotReadAndWritesTheOthers) {
    RecordingUiServices ui;
    // Starts from the archived list, so the 14 real entries stay and only the added line names a
    // prototype that no layer holds.
    const QByteArray list = ReadFromLowerLayers(GameFolder{m_game}, QStringLiteral("proto\\items\\"),
                                                QStringLiteral("items.lst"), 1 << 20, ui);
    WriteWholeFile(m_game + QStringLiteral("/data/proto/items/items.lst"), list + "00000099.pro\r\n");
    const QString out = m_folder.File(QStringLiteral("protos"));
    const CommandResult result = Command(QStringLiteral("dump"), {QStringLiteral("--kind"), QStringLiteral("items"), out});
    // The exit code reports the unreadable prototype although the other 14 were written.
    EXPECT_EQ(result.exitCode, ExitInputProblem);
    EXPECT_EQ(result.err, "items/00000099.pro: 00000099.pro is neither in the game folder nor in its archives\n");
    EXPECT_EQ(result.out, "14 file(s) written, 0 unchanged.\n");
}

TEST_F(SnapshotCommandsTest, ALinkInTheDumpFolderLeadsNoWriteOutsideIt) {
    const QString out = Dumped();
    // Inside the temporary folder but outside the dump folder, so a write that followed the link
    // would show in this file.
    const QString outside = m_folder.Write(QStringLiteral("elsewhere/notes.txt"), "keep me");
    const QString armor = out + QStringLiteral("/items/00000001.json");
    const QByteArray dumped = ReadWholeFile(armor);
    // The link takes the place of the dumped file, which has to go first: QFile::link does not
    // overwrite an existing name.
    ASSERT_TRUE(QFile::remove(armor));
    ASSERT_TRUE(QFile::link(outside, armor));

    // Read through the link, the contents differ from the dump, so this file has to be written
    // again.
    const CommandResult result = Command(QStringLiteral("dump"), {QStringLiteral("--kind"), QStringLiteral("items"), out});
    EXPECT_EQ(result.exitCode, ExitDone) << result.err.toStdString();
    EXPECT_EQ(ReadWholeFile(outside), "keep me");
    // The link itself is replaced by an ordinary file, and the file it pointed to keeps its text.
    EXPECT_FALSE(QFileInfo(armor).isSymLink());
    EXPECT_EQ(ReadWholeFile(armor), dumped);
}

TEST_F(SnapshotCommandsTest, CheckSaysEachFindingInTheFormatAskedAndEndsWithOneOnAnError) {
    const CommandResult text = Command(QStringLiteral("check"), {});
    EXPECT_EQ(text.exitCode, ExitInputProblem);
    const QList<QByteArray> lines = text.out.split('\n');
    // The two errors come from the weapons 00000004.pro and 00000011.pro, whose ammunition is not
    // among the 14 items; both are changed at the end of this test.
    EXPECT_EQ(lines[0], "data/proto/items/00000004.pro: DefaultAmmoPid: no prototype has the PID 0x00000020 "
                        "[error pid-reference]");
    EXPECT_EQ(lines[2], "data/text/english/game/pro_item.msg: {2900}: no prototype names this message "
                        "[warning unused-message]");
    // The line break in front makes the number complete: "12 error(s)" would not match.
    EXPECT_TRUE(text.out.endsWith("\n2 error(s), 24 warning(s).\n"));

    const CommandResult github = Command(QStringLiteral("check"), {QStringLiteral("--format"), QStringLiteral("github")});
    EXPECT_EQ(github.exitCode, ExitInputProblem);
    EXPECT_TRUE(github.out.startsWith("::error file=data/proto/items/00000004.pro,title=pid-reference::DefaultAmmoPid: "
                                      "no prototype has the PID 0x00000020\n"))
        << github.out.toStdString();
    // The first line is an error, so each warning has a line break before it and the count misses
    // none.
    EXPECT_EQ(github.out.count("\n::warning file=data/text/english/game/pro_item.msg,title=unused-message::{"), 24);

    const CommandResult json = Command(QStringLiteral("check"), {QStringLiteral("--format"), QStringLiteral("json")});
    EXPECT_EQ(json.exitCode, ExitInputProblem);
    const QJsonArray findings = QJsonDocument::fromJson(json.out).array();
    // 2 errors and 24 warnings. It stops the test before the first element is read from a shorter
    // array.
    ASSERT_EQ(findings.size(), 26);
    EXPECT_EQ(findings[0].toObject(),
              (QJsonObject{{QStringLiteral("file"), QStringLiteral("data/proto/items/00000004.pro")},
                           {QStringLiteral("field"), QStringLiteral("DefaultAmmoPid")},
                           {QStringLiteral("rule"), QStringLiteral("pid-reference")},
                           {QStringLiteral("severity"), QStringLiteral("error")},
                           {QStringLiteral("problem"), QStringLiteral("no prototype has the PID 0x00000020")}}));

    // Warnings alone end with 0.
    RecordingUiServices ui;
    // Both weapons have to change, as a single error is enough for a failing exit code.
    for (const char* weapon : {"00000004.pro", "00000011.pro"}) {
        QByteArray bytes = ReadFromLowerLayers(GameFolder{m_game}, QStringLiteral("proto\\items\\"),
                                               QLatin1String(weapon), 1 << 20, ui);
        // With all four bytes FF the field no longer names a prototype that has to exist, so the
        // pid-reference error goes away. The size of the file stays the same.
        bytes.replace(ProtoLayout::Weapon::DefaultAmmoPid.offset, 4, QByteArray(4, '\xFF'));
        // The loose copy hides the archived weapon from the next check.
        WriteWholeFile(m_game + QStringLiteral("/data/proto/items/") + QLatin1String(weapon), bytes);
    }
    const CommandResult warnings = Command(QStringLiteral("check"), {});
    EXPECT_EQ(warnings.exitCode, ExitDone) << warnings.out.toStdString();
    // The same 24 warnings as before: the change took away the errors and added nothing.
    EXPECT_TRUE(warnings.out.endsWith("\n0 error(s), 24 warning(s).\n"));
}

} // namespace
