/*
 * Sends prototypes out to CSV and JSON and back in on a copy of the real game, and checks to the
 * byte that an import writes what was edited and nothing else. A test usually calls Exported,
 * edits the file as bytes or as cells, calls Import, and compares the game folder with a snapshot
 * through ChangedFiles. Original gives the untouched bytes from which the expected results are
 * built. CsvCells and CsvText are a reader and a writer of the tests' own, so that a file can be
 * rewritten as another program would write it. The `changes` command is held against the same
 * edits.
 */
#include "GameFolderSnapshot.h"
#include "RealGameFixture.h"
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
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Export and import on a copy of the real game, whose files are all in the archives.
class RealDataExchangeTest : public RealGameCopyTest {
protected:
    // An export of every prototype of `kind` into the file `name`.
    QString Exported(const char* name, const QString& kind = QStringLiteral("items")) {
        // The same name gives the same path, so a second export under it replaces the first.
        const QString file = m_folder.File(QLatin1String(name));
        const CommandResult result = Run({QStringLiteral("export"), QStringLiteral("--game"), m_game,
                                          QStringLiteral("--kind"), kind, QStringLiteral("-o"), file});
        // A failure is recorded without leaving the function, because the framework's ASSERT
        // macros cannot be used in a function that returns a value.
        EXPECT_EQ(result.exitCode, ExitDone) << result.err.toStdString();
        return file;
    }
    CommandResult Import(const QString& file, const QString& kind = QStringLiteral("items")) {
        return Run({QStringLiteral("import"), QStringLiteral("--game"), m_game, QStringLiteral("--kind"), kind, file});
    }
};

TEST_F(RealDataExchangeTest, AnUnchangedExportOfEveryItemChangesNoByte) {
    for (const char* name : {"all.csv", "all.json"}) {
        const QString file = Exported(name);
        // The character at index 4 tells the two files apart: 'c' in all.csv, 'j' in all.json. The
        // CSV has one line end more than there are items, for its heading: 596 + 1 = 597. The JSON
        // has one "file" key for each item.
        EXPECT_EQ(ReadWholeFile(file).count(name[4] == 'c' ? "\r\n" : "\"file\""), name[4] == 'c' ? 597 : 596);
        const auto before = SnapshotOf(m_game);
        const CommandResult result = Import(file);
        EXPECT_EQ(result.exitCode, ExitDone) << result.err.toStdString();
        // The prototypes lie in the archives, so a needless write would show up here as a new file
        // under data.
        EXPECT_EQ(ChangedFiles(before, SnapshotOf(m_game)), QStringList()) << name;
    }
}

TEST_F(RealDataExchangeTest, OneEditedCellChangesThatFieldAndThatMessageAlone) {
    QByteArray csv = ReadWholeFile(Exported("all.csv"));
    // Splitting at the line feed leaves the carriage return at the end of each row, so joining
    // with a line feed later restores the untouched rows exactly.
    QList<QByteArray> rows = csv.split('\n');
    const QList<QByteArray> header = rows[0].trimmed().split(',');
    const qsizetype minDamage = header.indexOf("MinDamage");
    // indexOf gives -1 for a missing heading, which would make the index below meaningless.
    ASSERT_GT(minDamage, 0);
    for (QByteArray& row : rows) {
        if (row.startsWith("00000387.pro,")) { // the M60: MinDamage 18 -> 20, beside MaxDamage 26
            // Together these two checks make the replacement sure: the columns stand side by side,
            // and the pair 18,26 occurs once in the row, so no other field can be hit.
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

    // The comparison is with the untouched source data, not with a snapshot of the copy. Both
    // files appear as added, since the originals are in the archives, and the archives themselves
    // are not in the list.
    const QStringList changed = ChangedFiles(SnapshotOf(QStringLiteral(QUILLON_REALDATA_DIR)), SnapshotOf(m_game));
    EXPECT_EQ(changed, (QStringList{QStringLiteral("/data/proto/items/00000387.pro"),
                                    QStringLiteral("/data/text/english/game/pro_item.msg")}));
    QByteArray expected = Original(QStringLiteral("proto\\items\\"), QStringLiteral("00000387.pro"));
    // The number takes four bytes with the highest first, so a value as small as 20 changes only
    // the last of them, at offset + 3.
    expected[ProtoLayout::Weapon::MinDamage.offset + 3] = 20;
    EXPECT_EQ(ReadWholeFile(m_game + QStringLiteral("/data/proto/items/00000387.pro")), expected);

    const QList<TextLine> before = SplitTextLines(Original(QStringLiteral("text\\english\\game\\"), QStringLiteral("pro_item.msg")));
    const QList<TextLine> after = SplitTextLines(ReadWholeFile(m_game + QStringLiteral("/data/text/english/game/pro_item.msg")));
    // The loop below uses one index for both lists, so their lengths have to agree first.
    ASSERT_EQ(before.size(), after.size());
    QStringList changedLines;
    // The line ending is compared besides the text, so a file rewritten with other line ends would
    // fail even if it read the same.
    for (qsizetype i = 0; i < before.size(); ++i)
        if (before[i].text != after[i].text || before[i].ending != after[i].ending)
            changedLines.append(QString::fromLatin1(after[i].text));
    // Item 524 has its name in message 524 * 100 = 52400.
    EXPECT_EQ(changedLines, QStringList{QStringLiteral("{52400}{}{Robes of the Bridge}")});
}

TEST_F(RealDataExchangeTest, ThreeBadCellsAreAllReportedAndNothingChanges) {
    const QString file = Exported("all.json");
    QByteArray json = ReadWholeFile(file);
    // Three faults of different kinds: a type that contradicts the prototype, a word where a
    // number belongs, and braces in a name, which are the marks that bound a field in the message
    // file.
    json.replace("\"file\": \"00000387.pro\", \"type\": \"weapon\"", "\"file\": \"00000387.pro\", \"type\": \"armor\"");
    json.replace("\"MinDamage\": 18, \"MaxDamage\": 26", "\"MinDamage\": \"lots\", \"MaxDamage\": 26");
    json.replace("\"name\": \"Bridgekeeper's Robes\"", "\"name\": \"Robes {of} the Bridge\"");
    WriteWholeFile(file, json);
    const auto before = SnapshotOf(m_game);
    const CommandResult result = Import(file);
    EXPECT_EQ(result.exitCode, ExitInputProblem);
    const QList<QByteArray> lines = result.err.trimmed().split('\n');
    // One line for each problem and a closing line with the count: 3 + 1 = 4. The import has to go
    // on after the first fault to get there.
    ASSERT_EQ(lines.size(), 4) << result.err.toStdString();
    EXPECT_TRUE(lines[0].contains(":type: \"armor\" is not the item's type: it is weapon")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(":MinDamage: 'lots' is not a valid integer value")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(":name: Not saved: the name holds")) << lines[2].toStdString();
    EXPECT_EQ(lines[3], "Nothing was imported: 3 problem(s).");
    // The import is all or nothing: the cells without a fault are not written either.
    EXPECT_EQ(ChangedFiles(before, SnapshotOf(m_game)), QStringList());
}

TEST_F(RealDataExchangeTest, ChangesListsTheChangedPrototypeTheChangedNameAndTheNewItemAlone) {
    // A file may hold just the column to change beside `file`; the fields it does not mention stay
    // as they are.
    const QString edits = m_folder.Write(QStringLiteral("edits.csv"), "file,MinDamage\r\n00000387.pro,20\r\n");
    ASSERT_EQ(Import(edits).exitCode, ExitDone);
    // The second import goes through the same file with another column, so the edit of
    // 00000387.pro has to survive an import that does not name it.
    WriteWholeFile(edits, "file,name\r\n00000524.pro,Robes of the Bridge\r\n");
    ASSERT_EQ(Import(edits).exitCode, ExitDone);
    // A new item: its prototype and its line in items.lst, which the archive held alone so far.
    const QString items = m_game + QStringLiteral("/data/proto/items/");
    WriteWholeFile(items + QStringLiteral("00000700.pro"), ProtoBuilder(ItemType::Misc).Item(700).Bytes());
    // The list is written whole, the archive's lines first and the new one last, so the game's own
    // items stay listed.
    WriteWholeFile(items + QStringLiteral("items.lst"),
                   Original(QStringLiteral("proto\\items\\"), QStringLiteral("items.lst")) + "00000700.pro\r\n");

    const CommandResult text = Run({QStringLiteral("changes"), QStringLiteral("--game"), m_game});
    ASSERT_EQ(text.exitCode, ExitDone) << text.err.toStdString();
    QStringList lines = QString::fromUtf8(text.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Two lines for each changed item, a heading and one field, and one line for the new item: 2 +
    // 2 + 1 = 5.
    EXPECT_EQ(lines.size(), 5) << text.out.toStdString();
    // For 00000524.pro the prototype still comes from master.dat on both sides; it is listed
    // because its name in the message file differs.
    for (const char* expected : {"00000387.pro: changed (data over master.dat)\n  Dmg min: 18 -> 20\n",
                                 "00000524.pro: changed (master.dat over master.dat)\n"
                                 "  Name: Bridgekeeper's Robes -> Robes of the Bridge\n",
                                 "00000700.pro: new (data)\n"})
        EXPECT_TRUE(text.out.contains(expected)) << expected << "\nin\n" << text.out.toStdString();

    // The catalogue's marks, worked out as its worker thread does, agree: three rows marked.
    const QString cache = m_folder.File(QStringLiteral("pro_item.ini"));
    // The cache is built after both imports, so it holds the new name of item 524, without which
    // that row could not be marked.
    BuildMessageCache(m_game + QStringLiteral("/data/text/english/game/pro_item.msg"), cache);
    QStringList rows;
    for (const QByteArray& line : ListLinesOf(ReadWholeFile(items + QStringLiteral("items.lst")), ListedNameLength))
        rows.append(QString::fromLatin1(line));
    QStringList marked;
    // The marks arrive in batches, and `first` is the row at which a batch begins: mark i belongs
    // to rows[first + i], not to rows[i].
    WorkOutMarks(GameFolder{m_game}, items, cache, rows, [&](int first, const QList<ItemMark>& marks) {
        for (qsizetype i = 0; i < marks.size(); ++i)
            if (marks[i] != ItemMark::Unchanged)
                marked.append(rows[first + i] + (marks[i] == ItemMark::New ? QStringLiteral(" new") : QStringLiteral(" changed")));
        return true;
    });
    // Sorting makes the comparison independent of the order in which the batches come.
    marked.sort();
    EXPECT_EQ(marked, (QStringList{QStringLiteral("00000387.pro changed"), QStringLiteral("00000524.pro changed"),
                                   QStringLiteral("00000700.pro new")}));

    const CommandResult json =
        Run({QStringLiteral("changes"), QStringLiteral("--game"), m_game, QStringLiteral("--format"), QStringLiteral("json")});
    const QJsonArray entries = QJsonDocument::fromJson(json.out).array();
    ASSERT_EQ(entries.size(), 3) << json.out.toStdString();
    for (const QJsonValue& entry : entries) {
        if (entry[QStringLiteral("file")] == QStringLiteral("00000387.pro")) {
            EXPECT_EQ(entry[QStringLiteral("layer")], QStringLiteral("data"));
            EXPECT_EQ(entry[QStringLiteral("originalLayer")], QStringLiteral("master.dat"));
            // The field has both its key and the caption a user sees, and its values are texts:
            // "18" and not 18.
            EXPECT_EQ(entry[QStringLiteral("fields")].toArray(),
                      (QJsonArray{QJsonObject{{QStringLiteral("field"), QStringLiteral("MinDamage")},
                                              {QStringLiteral("caption"), QStringLiteral("Dmg min")},
                                              {QStringLiteral("original"), QStringLiteral("18")},
                                              {QStringLiteral("now"), QStringLiteral("20")}}}));
        }
    }
}

// The cells of a CSV file (RFC 4180, as our export writes it), row by row.
QList<QStringList> CsvCells(const QByteArray& csv) {
    // Reads the text one character at a time, with `quoted` telling whether a comma or a line end
    // is part of the cell or closes it. A row is handed over at its line feed, so the text must
    // end with one.
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    const QString text = QString::fromUtf8(csv);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Two quotes in a row inside a quoted cell stand for one, and ++i steps over the
            // second. So "a ""b""" is read as a "b", its last quote closing the cell.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                cell += text[++i];
            else if (c == u'"')
                quoted = false;
            else
                cell += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            // std::exchange hands over the finished cell and leaves an empty one for the next, so
            // two commas in a row give an empty cell.
            row.append(std::exchange(cell, {}));
        } else if (c == u'\n') {
            row.append(std::exchange(cell, {}));
            rows.append(std::exchange(row, {}));
        } else if (c != u'\r') {
            // Outside quotes the carriage return is dropped, so CR LF ends a row just as a lone LF
            // does; inside quotes it is kept as part of the cell.
            cell += c;
        }
    }
    return rows;
}

// The cells written as other programs write them: Python's csv module and Calc quote a cell only
// for the separator, a quote or a line end, and leave blanks at its edges bare.
QByteArray CsvText(const QList<QStringList>& rows, QChar delimiter) {
    QString text;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (const QString& cell : row) {
            // The test is against the delimiter in use, so with a semicolon a cell holding a comma
            // stays bare. Blanks at the edges are no reason to quote.
            const bool quote = cell.contains(delimiter) || cell.contains(u'"') || cell.contains(u'\n');
            // A quote within the cell is doubled before the outer pair is added: a"b becomes
            // "a""b". The replacement works on a copy, since the rows are constant.
            cells.append(quote ? u'"' + QString(cell).replace(u'"', QStringLiteral("\"\"")) + u'"' : cell);
        }
        text += cells.join(delimiter) + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

// An export round-tripped through the clients modders use: each gives back a file that imports
// as no change at all, or is refused with the line and the column of the fault.
TEST_F(RealDataExchangeTest, SpreadsheetsAndScriptsRoundTripTheExport) {
    // A name with blanks at its edges and a description written over two lines, as mods have them.
    const QString messages = m_game + QStringLiteral("/data/text/english/game/pro_item.msg");
    QByteArray msg = Original(QStringLiteral("text\\english\\game\\"), QStringLiteral("pro_item.msg"));
    // The opening "{38700}{}{" is ten characters long, so this is the position of the name's first
    // letter.
    const qsizetype name = msg.indexOf("{38700}{}{") + 10;
    // The closing blank goes in first. It lies behind `name`, so that position still holds when
    // the opening blank is inserted.
    msg.insert(msg.indexOf('}', name), ' ');
    msg.insert(name, ' ');
    const qsizetype description = msg.indexOf("{38701}{}{") + 10;
    // The description is kept before the line break is put in, as this is the joined form the
    // export should give.
    const QString descriptionText = QString::fromLatin1(msg.mid(description, msg.indexOf('}', description) - description));
    msg.insert(description + 12, "\r\n");
    // The copy keeps its texts in the archives, so the folder for the message file may not exist
    // yet.
    QDir().mkpath(QFileInfo(messages).path());
    WriteWholeFile(messages, msg);

    // One export serves all the cases below, and it is made after the message file was altered so
    // that it contains the blanks and the joined description.
    const QList<QStringList> rows = CsvCells(ReadWholeFile(Exported("all.csv")));
    const QStringList header = rows.front();
    const qsizetype fileColumn = header.indexOf(QStringLiteral("file"));
    const qsizetype nameColumn = header.indexOf(QStringLiteral("name"));
    const qsizetype weightColumn = header.indexOf(QStringLiteral("Weight"));
    const qsizetype ammoColumn = header.indexOf(QStringLiteral("DefaultAmmoPid"));
    qsizetype m60 = -1;
    for (qsizetype r = 0; r < rows.size(); ++r)
        if (rows[r].value(fileColumn) == QLatin1String("00000387.pro"))
            m60 = r;
    // Row 0 is the heading and -1 means not found, so a usable row is above 0.
    ASSERT_GT(m60, 0);
    // The blanks have to survive the message file, the export and CsvCells.
    const QString m60Name = rows[m60][nameColumn];
    EXPECT_TRUE(m60Name.startsWith(u' ') && m60Name.endsWith(u' ')) << m60Name.toStdString();
    // The game joins a message's lines: so does the export.
    EXPECT_EQ(rows[m60][header.indexOf(QStringLiteral("description"))], descriptionText);
    const QString ammo = rows[m60][ammoColumn];
    // The column shows the ammunition by its name. An empty text here would make the rename below
    // match every empty cell in that column.
    ASSERT_FALSE(ammo.isEmpty());

    // The edit is made on a copy, so `rows` stays as exported for the other cases.
    const auto edited = [&](const std::function<void(QList<QStringList>&)>& edit) {
        QList<QStringList> copy = rows;
        edit(copy);
        return copy;
    };
    const struct {
        const char* client;
        QByteArray file;
        QStringList changed; // the files changed; empty: none
        QString refusal;     // what standard error says; empty: imported
    } cases[] = {
        {"Python csv, Calc", CsvText(rows, u','), {}, {}},
        {"Excel with a decimal comma", CsvText(rows, u';'), {}, {}},
        {"pandas: whole numbers as reals",
         CsvText(edited([&](QList<QStringList>& all) {
                     for (QStringList& row : all.mid(1))
                         for (qsizetype c = nameColumn + 2; c < row.size(); ++c) {
                             bool number = false;
                             row[c].toLongLong(&number);
                             if (number)
                                 row[c] += QStringLiteral(".0");
                         }
                 }),
                 u','),
         {},
         {}},
        {"rows cleared in a spreadsheet",
         CsvText(edited([&](QList<QStringList>& all) {
                     // A cleared row is a line of separators alone. One stands behind the first
                     // item and one at the end, and both are to be passed over, not taken for
                     // items without a file name.
                     all.insert(2, QStringList(header.size()));
                     all.append(QStringList(header.size()));
                 }),
                 u','),
         {},
         {}},
        {"an ammunition renamed by search and replace",
         CsvText(edited([&](QList<QStringList>& all) {
                     // In the names and the weapons' ammunition (the calibers may read the same).
                     for (QStringList& row : all)
                         for (const qsizetype c : {nameColumn, ammoColumn})
                             if (row[c] == ammo)
                                 row[c] = ammo + QStringLiteral(" Mk2");
                 }),
                 u','),
         {QStringLiteral("/data/text/english/game/pro_item.msg")},
         {}},
        {"a fraction", CsvText(edited([&](QList<QStringList>& all) { all[m60][weightColumn] = QStringLiteral("23.5"); }), u','),
         {},
         QStringLiteral("all.csv:%1:Weight: '23.5' is not a whole number").arg(m60 + 1)},
        {"Excel's plain CSV, in the Windows code page",
         CsvText(edited([&](QList<QStringList>& all) { all[m60][nameColumn] = QStringLiteral("M60 ó"); }), u',')
             .replace("M60 \xc3\xb3", "M60 \xf3"),
         {},
         QStringLiteral("all.csv:%1: not UTF-8 text").arg(m60 + 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.client);
        // The name is the same for every case because the refusals quote it.
        const QString file = m_folder.Write(QStringLiteral("all.csv"), c.file);
        const auto before = SnapshotOf(m_game);
        const CommandResult result = Import(file);
        EXPECT_EQ(result.exitCode, c.refusal.isEmpty() ? ExitDone : ExitInputProblem) << result.err.toStdString();
        if (!c.refusal.isEmpty()) {
            EXPECT_TRUE(QString::fromUtf8(result.err).contains(c.refusal)) << result.err.toStdString();
        }
        // For a refused file this shows that nothing was written before the fault was found. For
        // the rename it shows that the weapons' prototypes stay as they are: the new name in the
        // ammunition column still leads to the same item.
        EXPECT_EQ(ChangedFiles(before, SnapshotOf(m_game)), c.changed);
        if (!c.changed.isEmpty()) {
            EXPECT_TRUE(ReadWholeFile(messages).contains("}{}{" + ammo.toUtf8() + " Mk2}"));
            // The message file is put back as it was before this case, so that the next one starts
            // from the same texts as the exported rows.
            WriteWholeFile(messages, before.value(QStringLiteral("/data/text/english/game/pro_item.msg")));
        }
    }
}

} // namespace

// Every kind: every line of its list has a row (its type named), and the export read back
// writes nothing; `changes` finds nothing either.
TEST_F(RealDataExchangeTest, EveryPrototypeOfEveryKindRoundTripsUnchanged) {
    // The row counts are those of the real game's lists, and `type` is what the first row of the
    // export must say.
    const struct {
        const char* kind;
        qsizetype rows;
        const char* type; // of the first row
    } kinds[] = {{"critters", 549, "critter"}, {"scenery", 2300, "generic"}, {"walls", 1944, "wall"},
                 {"tiles", 3891, "tile"},      {"misc", 50, "misc"}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.kind);
        const QString csv = Exported("kind.csv", QLatin1String(kind.kind));
        const QList<QStringList> rows = CsvCells(ReadWholeFile(csv));
        // The CSV has a heading row besides the prototypes, hence the + 1; the JSON below has
        // exactly one entry for each.
        ASSERT_EQ(rows.size(), kind.rows + 1);
        EXPECT_EQ(rows[1][1], QLatin1String(kind.type));
        const QString json = Exported("kind.json", QLatin1String(kind.kind));
        EXPECT_EQ(QJsonDocument::fromJson(ReadWholeFile(json)).array().size(), kind.rows);
        // One snapshot covers four imports: the CSV and the JSON, each with and without --kind.
        const auto before = SnapshotOf(m_game);
        for (const QString& file : {csv, json}) {
            const CommandResult result = Import(file, QLatin1String(kind.kind));
            EXPECT_EQ(result.exitCode, ExitDone) << result.err.toStdString();
            EXPECT_EQ(result.out, "0 item(s) changed.\n");
            // Without --kind the file's columns and types say what it holds.
            const CommandResult unnamed = Run({QStringLiteral("import"), QStringLiteral("--game"), m_game, file});
            EXPECT_EQ(unnamed.exitCode, ExitDone) << unnamed.err.left(300).toStdString();
            EXPECT_EQ(unnamed.out, "0 item(s) changed.\n");
        }
        EXPECT_EQ(ChangedFiles(before, SnapshotOf(m_game)), QStringList());
        const CommandResult changes =
            Run({QStringLiteral("changes"), QStringLiteral("--game"), m_game, QStringLiteral("--kind"),
                 QLatin1String(kind.kind)});
        EXPECT_EQ(changes.exitCode, ExitDone);
        // With nothing changed the command prints nothing at all, not even a count, unlike the
        // import.
        EXPECT_EQ(changes.out, QByteArray());
    }
}

TEST_F(RealDataExchangeTest, ACritterBonusStrengthInACsvChangesThoseFourBytesAloneAndATotalTheGameCannotHoldNone) {
    const QList<QStringList> rows = CsvCells(ReadWholeFile(Exported("critters.csv", QStringLiteral("critters"))));
    const qsizetype column = rows[0].indexOf(QStringLiteral("BonusStrength"));
    ASSERT_GT(column, 0);
    // The heading is row 0 and the list starts at prototype 1, so row 5 is 00000005.pro. The
    // checks on the file name and on the present value 0 make the offset and the "0 -> 3" below
    // meaningful.
    ASSERT_EQ(rows[5][0], QStringLiteral("00000005.pro"));
    ASSERT_EQ(rows[5][column], QStringLiteral("0"));
    const QString edited = m_folder.File(QStringLiteral("edited.csv"));
    // The one snapshot serves both imports, so the second comparison would also show anything the
    // refused one had left behind.
    const auto before = SnapshotOf(m_game);
    // Base Strength 5: a bonus of 400 is no strength the game has.
    WriteWholeFile(edited, "file,BonusStrength\r\n00000005.pro,400\r\n");
    const CommandResult refused = Import(edited, QStringLiteral("critters"));
    EXPECT_EQ(refused.exitCode, ExitInputProblem);
    EXPECT_TRUE(refused.err.startsWith("edited.csv:2:BonusStrength: '400' makes the total 405, outside what the game "
                                       "allows (1 to 10)\n"))
        << refused.err.toStdString();
    EXPECT_EQ(ChangedFiles(before, SnapshotOf(m_game)), QStringList());

    WriteWholeFile(edited, "file,BonusStrength\r\n00000005.pro,3\r\n");
    const CommandResult result = Import(edited, QStringLiteral("critters"));
    ASSERT_EQ(result.exitCode, ExitDone) << result.err.toStdString();
    EXPECT_EQ(result.out, "00000005.pro: BonusStrength: 0 -> 3\n1 item(s) changed.\n");
    EXPECT_EQ(ChangedFiles(before, SnapshotOf(m_game)), QStringList{QStringLiteral("/data/proto/critters/00000005.pro")});

    const QByteArray original = Original(QStringLiteral("proto\\critters\\"), QStringLiteral("00000005.pro"));
    QByteArray expected = original;
    // The bonus is a four-byte number at offset 0xBC, highest byte first. Replacing four bytes by
    // four keeps the length, so comparing whole files proves that nothing else in the prototype
    // moved.
    expected.replace(0xBC, 4, QByteArray::fromHex("00000003"));
    EXPECT_EQ(ReadWholeFile(m_game + QStringLiteral("/data/proto/critters/00000005.pro")), expected);
    const CommandResult changes = Run(
        {QStringLiteral("changes"), QStringLiteral("--game"), m_game, QStringLiteral("--kind"), QStringLiteral("critters")});
    // The same edit seen from the other side: the copy in data is compared with the prototype in
    // master.dat, and the one differing field is listed.
    EXPECT_EQ(changes.out, "00000005.pro: changed (data over master.dat)\n  BonusStrength: 0 -> 3\n");
}
