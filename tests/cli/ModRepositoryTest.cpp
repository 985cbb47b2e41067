/*
 * Runs the command line against a mod's repository while no game folder is given, and checks what
 * the commands still do and what they say they left out. SetUp lays the repository out anew for
 * each fixture test, RunOnMod puts --mod and its path behind a command's name, and ExportedRows
 * cuts an export down to short strings that can be compared. The message file is the state the
 * tests share with the commands: a test writes it, an import rewrites it, and an export reads the
 * names back from it. The last test checks IsUtf8Text by itself, without the fixture.
 */
#include "CommandLineFixture.h"
#include "GameFolderSnapshot.h"

#include "formats/ProtoLayout.h"
#include "formats/TextCodec.h"
#include "game/GameFolder.h"
#include "game/unpack.h"
#include "support/RecordingUiServices.h"

#include <QFile>

namespace {

// A mod team's repository without the game: its own data\ with items.lst (four lines), two of
// those prototypes (an armor and a weapon; the other two are the game's) and pro_item.msg, and
// none of the game's other lists. The commands run with --mod alone and no configured game.
class ModRepositoryTest : public CommandLineTest {
protected:
    // The base SetUp has to be called by hand, since the test framework runs only the override.
    // m_data must be set before WriteTexts is called, because MessageFile() builds its path from
    // it.
    void SetUp() override {
        CommandLineTest::SetUp();
        m_data = m_repository.File(QStringLiteral("data"));
        RecordingUiServices ui;
        // The prototypes are read from the fixture's game, the one place in this class where
        // m_game is used; RunOnMod does not pass it to the commands.
        for (const char* name : {"00000001.pro", "00000004.pro"})
            WriteWholeFile(m_data + QStringLiteral("/proto/items/") + QLatin1String(name),
                           ReadFromLowerLayers(GameFolder{m_game}, QStringLiteral("proto\\items\\"),
                                               QLatin1String(name), WholeGameFile, ui));
        WriteWholeFile(m_data + QStringLiteral("/proto/items/items.lst"),
                       "00000001.pro\r\n00000002.pro\r\n00000003.pro\r\n00000004.pro\r\n");
        // A name's message number is the prototype's number times 100, and its description follows
        // at plus one: 00000004.pro has 400 and 401. Message 200 belongs to a prototype the mod
        // only lists. The ł makes the file UTF-8 beyond ASCII.
        WriteTexts(
            QStringLiteral("{100}{}{Kamizelka łatana}\r\n{101}{}{Opis}\r\n{400}{}{Tasak}\r\n{401}{}{Zardzewiały}\r\n"
                           "{200}{}{Skrzynia}\r\n")
                .toUtf8());
    }

    QString MessageFile() const { return m_data + QStringLiteral("/text/english/game/pro_item.msg"); }
    void WriteTexts(const QByteArray& bytes) const { WriteWholeFile(MessageFile(), bytes); }
    CommandResult RunOnMod(const QString& command, const QStringList& more = {}) {
        return Run(QStringList{command, QStringLiteral("--mod"), m_repository.Path()} + more);
    }
    // The export's rows as "file|name|ScriptId".
    QStringList ExportedRows() {
        const CommandResult exported = RunOnMod(QStringLiteral("export"));
        EXPECT_EQ(exported.exitCode, ExitDone) << exported.err.toStdString();
        EXPECT_EQ(exported.err, QByteArray());
        const QStringList lines = QString::fromUtf8(exported.out).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        const QStringList header = lines.value(0).split(QLatin1Char(','));
        // The column is found by its heading. Should it be absent, indexOf gives -1 and value(-1)
        // an empty text, so the row still comes back, with nothing after the last bar.
        const qsizetype script = header.indexOf(QStringLiteral("ScriptId"));
        QStringList rows;
        // The line is split at every comma with no regard for quotes, so the cells up to ScriptId
        // must hold no comma, as is the case for the texts written here.
        for (const QString& line : lines.mid(1)) {
            const QStringList cells = line.split(QLatin1Char(','));
            rows << cells[0] + QLatin1Char('|') + cells[2] + QLatin1Char('|') + cells.value(script);
        }
        return rows;
    }

    // Kept apart from m_folder, where the tests put their edits and dumps, so that those do not
    // turn up in a snapshot of the repository.
    TempFolder m_repository;
    QString m_data;
};

TEST_F(ModRepositoryTest, TheCommandsWorkOnThePrototypesTheModHoldsNamedByItsOwnTexts) {
    // The lines whose prototype is the game's are left out; without scripts.lst a script stays a number.
    const QStringList rows = ExportedRows();
    // This stops the test on a wrong count, because both rows are indexed below.
    ASSERT_EQ(rows.size(), 2) << rows.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rows[0].section(QLatin1Char('|'), 0, 1), QStringLiteral("00000001.pro|Kamizelka łatana"));
    EXPECT_EQ(rows[1].section(QLatin1Char('|'), 0, 1), QStringLiteral("00000004.pro|Tasak"));
    bool numeric = false;
    // The third part is the script. toInt also fails on an empty text, so a missing ScriptId
    // column would be noticed as well as a name in place of the number.
    rows[1].section(QLatin1Char('|'), 2).toInt(&numeric);
    EXPECT_TRUE(numeric) << rows[1].toStdString();

    const CommandResult changes = RunOnMod(QStringLiteral("changes"));
    EXPECT_EQ(changes.exitCode, ExitDone) << changes.err.toStdString();
    const QByteArray layer = QDir::toNativeSeparators(m_data).toUtf8();
    // With no game beneath the mod there is no original to compare with, so both prototypes count
    // as new, and the layer is given as the full path of the data folder.
    EXPECT_EQ(changes.out, "00000001.pro: new (" + layer + ")\n00000004.pro: new (" + layer + ")\n");

    // What the game's files would decide is left out, and said so.
    const QByteArray skipped =
        "Not checked, for want of the game:\n"
        "  missing-prototype: a list line's prototype may be the game's\n"
        "  pid-reference: the prototype a PID names may be the game's\n"
        "  fid: the mod has no art\\inven\\inven.lst, art\\items\\items.lst, art\\critters\\critters.lst\n"
        "  script: the mod has no scripts\\scripts.lst\n"
        "  unused-message: the game's prototypes may name those messages\n";
    const CommandResult check = RunOnMod(QStringLiteral("check"), {QStringLiteral("--kind"), QStringLiteral("items")});
    EXPECT_EQ(check.exitCode, ExitDone) << check.out.toStdString();
    EXPECT_EQ(check.out, "0 error(s), 0 warning(s).\n" + skipped);
    const CommandResult json = RunOnMod(QStringLiteral("check"), {QStringLiteral("--format"), QStringLiteral("json")});
    // In JSON the list of skipped checks goes to standard error, which leaves standard output a
    // document that can be parsed.
    EXPECT_EQ(json.out, "[]\n");
    EXPECT_EQ(json.err, skipped);

    // A dump built back changes nothing.
    const auto before = SnapshotOf(m_repository.Path());
    const QString dump = m_folder.File(QStringLiteral("dump"));
    ASSERT_EQ(RunOnMod(QStringLiteral("dump"), {dump}).exitCode, ExitDone);
    EXPECT_TRUE(QFileInfo::exists(dump + QStringLiteral("/items/00000004.json")));
    // The list names 00000002.pro, but a dump holds just the prototypes the mod has itself.
    EXPECT_FALSE(QFileInfo::exists(dump + QStringLiteral("/items/00000002.json")));
    const CommandResult build = RunOnMod(QStringLiteral("build"), {dump});
    EXPECT_EQ(build.exitCode, ExitDone) << build.err.toStdString();
    EXPECT_EQ(ChangedFiles(before, SnapshotOf(m_repository.Path())), QStringList());
}

// A message file in UTF-8 keeps its texts in UTF-8; one in the game's code page keeps that.
TEST_F(ModRepositoryTest, AnImportedNameIsWrittenInItsMessageFilesEncoding) {
    const GameCodePage game;
    struct Case {
        const char* what;
        QByteArray texts;
        QByteArray armorLine; // as the import leaves it
    } const cases[] = {
        {"UTF-8", QStringLiteral("{100}{}{Kamizelka łatana}\r\n{400}{}{Tasak}\r\n").toUtf8(),
         QStringLiteral("{100}{}{Kamizelka żółta}\r\n").toUtf8()},
        {"code page", game.Encode(QStringLiteral("{100}{}{Kamizelka łatana}\r\n{400}{}{Tasak}\r\n")),
         game.Encode(QStringLiteral("{100}{}{Kamizelka żółta}\r\n"))},
        {"ASCII", "{100}{}{Vest}\r\n{400}{}{Tasak}\r\n", game.Encode(QStringLiteral("{100}{}{Kamizelka żółta}\r\n"))},
    };
    // The ASCII file reads the same in both encodings, and the import treats it as the game's code
    // page: its new ż becomes one byte, not the two of UTF-8.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole file is replaced, so a case does not start from what the import before it
        // wrote.
        WriteTexts(c.texts);
        const QString edits = m_folder.Write(QStringLiteral("edits.csv"),
                                             QStringLiteral("file,name\r\n00000001.pro,Kamizelka żółta\r\n").toUtf8());
        const CommandResult imported = RunOnMod(QStringLiteral("import"), {edits});
        ASSERT_EQ(imported.exitCode, ExitDone) << imported.err.toStdString();
        const QByteArray after = ReadWholeFile(MessageFile());
        EXPECT_TRUE(after.startsWith(c.armorLine)) << after.toStdString();
        // The line that was not edited must keep its bytes, its line end included.
        EXPECT_TRUE(after.endsWith("{400}{}{Tasak}\r\n")) << after.toStdString();
        // The export is UTF-8 whichever encoding the message file has, so the same name is
        // expected in the three cases.
        EXPECT_EQ(ExportedRows().value(0).section(QLatin1Char('|'), 1, 1), QStringLiteral("Kamizelka żółta"));
    }
}

TEST_F(ModRepositoryTest, AModFolderThatIsNotThereIsAUsageError) {
    // Run is called directly, as RunOnMod would pass the repository's own path, which exists.
    const CommandResult result =
        Run({QStringLiteral("export"), QStringLiteral("--mod"), m_repository.File(QStringLiteral("nothing"))});
    EXPECT_EQ(result.exitCode, ExitUsage);
    EXPECT_TRUE(result.err.startsWith(
        "quillon: " + QDir::toNativeSeparators(m_repository.File(QStringLiteral("nothing"))).toUtf8() +
        " is no folder, and no game folder is given"))
        << result.err.toStdString();
}

// A text counts as UTF-8 when it has something beyond ASCII and its sequences are whole. The byte
// C5 opens a sequence of two, so alone it does not count.
TEST(Utf8Text, OnlyValidUtf8BeyondAsciiCounts) {
    const struct {
        QByteArray bytes;
        bool utf8;
    } cases[] = {
        {"{100}{}{Vest}", false},                                        // ASCII: the game's code page
        {QStringLiteral("{100}{}{żółć}").toUtf8(), true},                //
        {GameCodePage().Encode(QStringLiteral("{100}{}{żółć}")), false}, // 1250 bytes are no UTF-8
        {QByteArray("\xC5", 1), false},                                  // a sequence cut short
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsUtf8Text(c.bytes), c.utf8) << c.bytes.toHex().toStdString();
}

} // namespace
