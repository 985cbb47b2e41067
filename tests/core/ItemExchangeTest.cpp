/*
 * Exercises the round trip of items through CSV and JSON: ExportItems writes a table,
 * ReadImportFile parses it, and PlanImport compares it with the items and returns changes and
 * problems without applying either. One fixture holds a small list of items and the lists that
 * give values their names. Its parameterized tests run the round trip in both formats, and a
 * derived fixture feeds hand-written files with mistakes or unusual spelling. A last test, with
 * items of its own, covers references to an ammunition that is renamed in the same file.
 */
#include "exchange/ItemExchange.h"
#include "formats/TextCodec.h"
#include "game/AmmoTable.h"
#include "game/BuiltInLists.h"
#include "game/GameLists.h"
#include "items/ItemPrototype.h"
#include "support/ProtoBuilder.h"
#include "support/QtPrinters.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace ProtoLayout;

// Builds an item with real prototype bytes, so that export and import can read its fields. Weight
// is set to 3 because later tests look for that value in the exported text and in the change
// lines. The name and description are stored as the bytes given, with no conversion to the game's
// code page.
GameItem Item(int number, ItemType type, const QByteArray& name, const QByteArray& description) {
    GameItem item;
    item.fileName = ProtoFileName(number);
    item.path = QStringLiteral("/nowhere/") + item.fileName;
    item.loose = true;
    item.item.bytes = ProtoBuilder(type).Item(number).Set(Common::Weight, 3).Bytes();
    item.name = name;
    item.description = description;
    return item;
}

// The tests address m_items by index, and ItemChange::item is such an index too: 0 is armor, 1 a
// weapon, 2 a misc item without texts, 3 an item that failed to load. Inserting an item before
// these would shift the expected numbers.
class ItemExchangeTest : public ::testing::TestWithParam<ExchangeFormat> {
protected:
    ItemExchangeTest() {
        for (const BuiltInLists::BuiltInList& list : BuiltInLists::Lists())
            m_lists.SetRows(list.name, list.rows);
        // Fixed answers in place of a real ammunition table: no id has a row, and any row gives id
        // 14. The rename test at the end needs true references and builds its own lists.
        m_lists.ammo.rowOfId = [](int) { return std::nullopt; };
        m_lists.ammo.idOfRow = [](int) { return 14; };
        m_items = {
            Item(1, ItemType::Armor, "Leather, \"tanned\"", "Line one; quotes \"\" and commas, all kept"),
            Item(2, ItemType::Weapon, "Nóż", "Ostrze ze stali"), // code page 1250 letters
            Item(3, ItemType::Misc, "", ""),
        };
        // The literals in this source are UTF-8, but an item holds its texts in the game's code
        // page. Without this encoding the exported name would not come out as "Nóż", and the
        // replacements made in the tests below would find nothing.
        m_items[1].name = GameCodePage().Encode(QStringLiteral("Nóż"));
        m_items[1].description = GameCodePage().Encode(QStringLiteral("Ostrze ze stali"));
        // An item with a problem and no prototype bytes. Export still has to give it a row, and
        // import has to refuse values for it, quoting this problem text.
        GameItem broken;
        broken.fileName = QStringLiteral("00000004.pro");
        broken.problem = QStringLiteral("00000004.pro holds 20 bytes");
        m_items.append(broken);
    }

    // Reads the data in the format of the running parameter, so it belongs in TEST_P tests.
    // GetParam has no value to give in a TEST_F test.
    ImportPlan Import(const QByteArray& data) {
        return PlanImport(m_items, ReadImportFile(data, GetParam(), QStringLiteral("items")), m_lists,
                          QStringLiteral("items"));
    }

    QList<GameItem> m_items;
    ItemLists m_lists;
};

TEST_P(ItemExchangeTest, AnUnchangedExportImportsAsNoChangeAtAll) {
    // Type -1 exports the whole list, including the item that is not loaded; the others export one
    // type each. The import is planned against the full list in each case, so items left out of a
    // file must not count as changed.
    for (const int type : {-1, int(ItemType::Armor), int(ItemType::Weapon)}) {
        const ImportPlan plan = Import(ExportItems(m_items, type, m_lists, GetParam()));
        EXPECT_TRUE(plan.problems.isEmpty()) << plan.problems.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(plan.changes.isEmpty()) << type;
    }
}

TEST_P(ItemExchangeTest, OneEditedValueChangesThatFieldAlone) {
    QByteArray data = ExportItems(m_items, int(ItemType::Weapon), m_lists, GetParam());
    const QByteArray from = GetParam() == ExchangeFormat::Csv ? QByteArray(",3,") : QByteArray("\"Weight\": 3");
    const QByteArray to = GetParam() == ExchangeFormat::Csv ? QByteArray(",7,") : QByteArray("\"Weight\": 7");
    // The text to replace has to occur exactly once, or the edit would reach a second field that
    // also holds 3 and the test would no longer be about one value.
    ASSERT_EQ(data.count(from), 1) << data.toStdString();
    data.replace(from, to);
    data.replace(QStringLiteral("Nóż").toUtf8(), QStringLiteral("Nóż bojowy").toUtf8());
    const ImportPlan plan = Import(data);
    ASSERT_TRUE(plan.problems.isEmpty()) << plan.problems.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(plan.changes.size(), 1);
    const ItemChange& change = plan.changes.front();
    // The exported file has one row, yet the change carries the item's index in the full list,
    // which is 1.
    EXPECT_EQ(change.item, 1);
    QByteArray expected = m_items[1].item.bytes;
    // The field is four bytes with the highest first, so the small value 7 sits in the last of
    // them, at offset + 3. Comparing the whole array shows that no other byte moved.
    expected[Common::Weight.offset + 3] = 7;
    EXPECT_EQ(change.bytes, expected);
    EXPECT_EQ(change.name, GameCodePage().Encode(QStringLiteral("Nóż bojowy")));
    // Name and description are optional in a change. The description cell came back as it was, so
    // it stays unset, which differs from being set to an empty text.
    EXPECT_FALSE(change.description);
    EXPECT_EQ(change.fields, (QStringList{QStringLiteral("name: \"Nóż\" -> \"Nóż bojowy\""),
                                          QStringLiteral("Weight: 3 -> 7")}));
}

TEST_P(ItemExchangeTest, AFileItemsLstNamesTwiceIsOneItemExportedOnceAndImportedBackUnchanged) {
    // The game reads one file for both lines, whatever their letter case.
    for (const QString& again : {QStringLiteral("00000002.pro"), QStringLiteral("00000002.PRO")}) {
        QList<GameItem> items = m_items;
        // The copy goes to the end, as index 4, behind the item that is not loaded. The first line
        // therefore stays index 1.
        items.append(items[1]);
        items.back().fileName = again;
        for (const int type : {-1, int(ItemType::Weapon)}) {
            QByteArray data = ExportItems(items, type, m_lists, GetParam());
            // Lower case first, so that a second row spelled "00000002.PRO" would be counted too.
            EXPECT_EQ(data.toLower().count("00000002.pro"), 1) << data.toStdString();
            const ImportPlan plan = PlanImport(items, ReadImportFile(data, GetParam(), QStringLiteral("items")),
                                               m_lists, QStringLiteral("items"));
            EXPECT_EQ(plan.problems, QStringList()) << again.toStdString() << " " << type;
            EXPECT_TRUE(plan.changes.isEmpty()) << again.toStdString() << " " << type;
            // An edit of its row changes the first line's item.
            data.replace(QStringLiteral("Nóż").toUtf8(), QStringLiteral("Nóż bojowy").toUtf8());
            const ImportPlan edited = PlanImport(items, ReadImportFile(data, GetParam(), QStringLiteral("items")),
                                                 m_lists, QStringLiteral("items"));
            EXPECT_EQ(edited.problems, QStringList());
            ASSERT_EQ(edited.changes.size(), 1);
            // Index 1 and not 4: a row is tied to the first line naming the file, even when the
            // later line spells it differently.
            EXPECT_EQ(edited.changes.front().item, 1);
        }
    }
}

// Thousands of rows, made in shares: each item once, in the list's order, and read back as no change.
TEST_P(ItemExchangeTest, ManyItemsAreExportedOnceEachInTheListsOrder) {
    const ItemType types[] = {ItemType::Armor, ItemType::Weapon, ItemType::Ammo, ItemType::Misc, ItemType::Drug};
    QList<GameItem> items;
    QStringList expected;
    for (int n = 1; n <= 9001; ++n) {
        // Cycling through five types gives neighbouring rows different sets of fields: n = 1 is a
        // weapon, n = 5 is armor.
        items.append(Item(n, types[n % 5], "Item " + QByteArray::number(n), "Number " + QByteArray::number(n)));
        expected.append(items.back().fileName);
        if (n % 1999 == 0) { // a line given again, near where the shares meet
            // At n = 1999 this repeats items[999], which is 00001000.pro, in upper case. The
            // expected list gets no entry for it, so a repeated row in the export breaks the
            // comparison below.
            items.append(items[n / 2]);
            items.back().fileName = items.back().fileName.toUpper();
        }
    }
    const QByteArray data = ExportItems(items, -1, m_lists, GetParam());
    QStringList files;
    // Matches in either letter case, so an exported upper-case repeat is caught as well. Names
    // such as "Item 5" and "Number 5" cannot match, and what is left is the file column in the
    // order of the rows.
    const QRegularExpression file(QStringLiteral("(?i)\\b(\\d{8}\\.pro)\\b"));
    for (auto match = file.globalMatch(QString::fromUtf8(data)); match.hasNext();)
        files.append(match.next().captured(1));
    EXPECT_EQ(files, expected);
    const ImportPlan plan =
        PlanImport(items, ReadImportFile(data, GetParam(), QStringLiteral("items")), m_lists, QStringLiteral("items"));
    EXPECT_EQ(plan.problems, QStringList());
    EXPECT_TRUE(plan.changes.isEmpty());
}

TEST_P(ItemExchangeTest, CellsAreQuotedOnlyWhereTheyMustBeAndAnItemNotLoadedIsItsFileAlone) {
    if (GetParam() == ExchangeFormat::Json) {
        const QByteArray json = ExportItems(m_items, -1, m_lists, ExchangeFormat::Json);
        EXPECT_TRUE(json.contains(R"({"file": "00000001.pro", "type": "armor", "name": "Leather, \"tanned\"", )"))
            << json.toStdString();
        EXPECT_TRUE(json.contains(R"("Weight": 3, )"));
        // The item that is not loaded is the last object and holds nothing but its file name, with
        // no empty or null fields.
        EXPECT_TRUE(json.endsWith("{\"file\": \"00000004.pro\"}\n]\n")) << json.right(100).toStdString();
        return;
    }
    // The delimiter is passed as a semicolon, so texts with commas need no quotes for the commas'
    // sake. The last line ends with a line end, which makes split return one more, empty, part.
    const QList<QByteArray> rows = ExportItems(m_items, -1, m_lists, ExchangeFormat::Csv, ';').split('\n');
    ASSERT_EQ(rows.size(), 6); // the header, four items, nothing after the last line end
    EXPECT_TRUE(rows[0].startsWith("file;type;name;description;")) << rows[0].toStdString();
    const qsizetype columns = rows[0].count(';') + 1;
    // Each quotation mark inside a quoted cell is doubled, so the two in the description come out
    // as four.
    EXPECT_TRUE(rows[1].startsWith(R"(00000001.pro;armor;"Leather, ""tanned""";"Line one; quotes """" and commas, all kept";)"))
        << rows[1].toStdString();
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("00000002.pro;weapon;Nóż;Ostrze ze stali;").toUtf8()));
    // Empty texts are written as bare empty cells, without quotation marks.
    EXPECT_TRUE(rows[3].startsWith("00000003.pro;misc;;;"));
    // With N columns the row has N - 1 delimiters after the name, so it keeps the width of the
    // header. A shorter row would be refused on import for having too few cells.
    EXPECT_EQ(rows[4], "00000004.pro" + QByteArray(columns - 1, ';') + '\r'); // not loaded: its name alone
    for (int row = 0; row < 5; ++row) {
        EXPECT_TRUE(rows[row].endsWith('\r')) << row;
        if (row != 1) { // its quoted texts hold the delimiter
            EXPECT_EQ(rows[row].count(';') + 1, columns) << row;
        }
    }
}

// Each TEST_P above runs once for CSV and once for JSON. A test that depends on the spelling of
// the file has to branch on GetParam.
INSTANTIATE_TEST_SUITE_P(BothFormats, ItemExchangeTest, ::testing::Values(ExchangeFormat::Csv, ExchangeFormat::Json));

// Takes over the items and lists, but its tests are TEST_F and have no parameter. They name the
// format themselves and call PlanImport directly; Import would ask for a parameter that is not
// there.
class ItemImportProblemsTest : public ItemExchangeTest {};

TEST_F(ItemImportProblemsTest, EveryProblemIsReportedWithItsRowAndColumnAndNothingIsPlanned) {
    const QByteArray csv =
        "file,type,name,Weight,MaxSize,Colour\r\n"
        "00000001.pro,armor,Good name,4,,red\r\n"          // a fine change; the unknown column is said once
        "00000009.pro,armor,x,1,,\r\n"                     // no such item
        "00000002.pro,armor,{bad},1,,\r\n"                 // not armor; a brace in the name
        "00000001.PRO,,,,,\r\n"                             // the same item again, in another letter case
        "00000003.pro,misc,,1,5,\r\n"                      // a misc item has no MaxSize
        "00000004.pro,,,2,,\r\n"                            // not loaded
        "00000002.pro,weapon\r\n";                          // too few cells
    const ImportPlan plan =
        PlanImport(m_items, ReadImportFile(csv, ExchangeFormat::Csv, QStringLiteral("a.csv")), m_lists,
                   QStringLiteral("a.csv"));
    // A problem reads file:row:column: text, with the column left empty when the whole row is
    // meant. The header is row 1, so the first item is row 2. Row 8 comes first because its cell
    // count is noticed while reading, before any row is compared with the items; after it come the
    // header and then the rows in order. Row 4 gives two problems, so checking a row does not stop
    // at its first one.
    const QStringList expected = {
        QStringLiteral("a.csv:8:: 2 cells where the header names 6 columns"),
        QStringLiteral("a.csv:1:Colour: unknown column"),
        QStringLiteral("a.csv:3:file: unknown item: items.lst has no line \"00000009.pro\""),
        QStringLiteral("a.csv:4:type: \"armor\" is not the item's type: it is weapon"),
        QStringLiteral("a.csv:4:name: Not saved: the name holds \"{\" or \"}\", which the game's message file uses "
                       "to mark its fields"),
        QStringLiteral("a.csv:5:file: \"00000001.PRO\" is given on row 2 already"),
        QStringLiteral("a.csv:6:MaxSize: an item of type misc has no field MaxSize"),
        QStringLiteral("a.csv:7:Weight: the item is not loaded: 00000004.pro holds 20 bytes"),
    };
    EXPECT_EQ(plan.problems, expected);
}

TEST_F(ItemImportProblemsTest, AFileThatIsNoTableSaysSo) {
    // Each input is expected to give exactly one problem and no change. JSON has no header, so its
    // first object is row 1, where a CSV file's first item is row 2. Problems of the file as a
    // whole carry no row at all.
    const struct {
        ExchangeFormat format;
        QByteArray data;
        QString problem;
    } cases[] = {
        {ExchangeFormat::Csv, "file,name\r\n00000001.pro,\"open", QStringLiteral("f:2: not a CSV file: a quotation mark "
                                                                                "out of place, or a quoted field that is "
                                                                                "never closed")},
        {ExchangeFormat::Csv, "", QStringLiteral("f: the file is empty: no header row")},
        // Excel's plain "CSV" is in the Windows code page: the first line that is not UTF-8 is named.
        {ExchangeFormat::Csv, "file,name\r\n00000001.pro,Knife\r\n00000002.pro,N\xf3\xbf\r\n",
         QStringLiteral("f:3: not UTF-8 text: save the file as \"CSV UTF-8\" (a spreadsheet's \"Save as\" offers "
                        "it) and import it again")},
        {ExchangeFormat::Csv, "file,file\r\n", QStringLiteral("f:1:file: the column is given twice")},
        {ExchangeFormat::Json, "[{\"file\": ", QStringLiteral("f: not JSON: unterminated object at byte 10")},
        {ExchangeFormat::Json, "{\"file\": \"x\"}", QStringLiteral("f: not an array of objects")},
        {ExchangeFormat::Json, "[3]", QStringLiteral("f:1:: not an object")},
        {ExchangeFormat::Json, "[{\"name\": \"x\"}]",
         QStringLiteral("f:1:file: no \"file\": every row names its item by its items.lst line")},
    };
    for (const auto& c : cases) {
        const ImportPlan plan = PlanImport(m_items, ReadImportFile(c.data, c.format, QStringLiteral("f")), m_lists,
                                           QStringLiteral("f"));
        EXPECT_EQ(plan.problems, QStringList{c.problem}) << c.data.toStdString();
        EXPECT_TRUE(plan.changes.isEmpty());
    }
}

TEST_F(ItemImportProblemsTest, JsonTakesNumbersAndTextsAndNullMeansAsItIs) {
    const QByteArray json = R"([{"file": "00000002.pro", "Weight": "5", "Cost": 12, "Material": "Wood",
                                 "TwoHanded": true, "name": null, "MinDamage": 1.5}])";
    const ImportPlan plan = PlanImport(m_items, ReadImportFile(json, ExchangeFormat::Json, QStringLiteral("j")), m_lists,
                                       QStringLiteral("j"));
    // The fraction is the one value refused. A number given as text, a list value given by its
    // name, a boolean and a null all pass without a problem in the same object.
    EXPECT_EQ(plan.problems, QStringList{QStringLiteral("j:1:MinDamage: '1.5' is not a whole number")});
}

// A number beyond any field, and beyond what a whole number holds, is refused as out of range.
TEST_F(ItemImportProblemsTest, AJsonNumberTooLargeForAnyFieldIsRefused) {
    const QByteArray json = R"([{"file": "00000002.pro", "Weight": 4088888888888888888888888, "Cost": -1e300}])";
    const ImportPlan plan = PlanImport(m_items, ReadImportFile(json, ExchangeFormat::Json, QStringLiteral("j")), m_lists,
                                       QStringLiteral("j"));
    // Both fields are reported, so the first number out of range does not hide the second.
    ASSERT_EQ(plan.problems.size(), 2) << plan.problems.join(QLatin1Char('\n')).toStdString();
    // Just the leading digits are compared, since a number this long loses its last digits when it
    // is held as a double.
    EXPECT_TRUE(plan.problems[0].startsWith(QStringLiteral("j:1:Weight: '40888888888888")))
        << plan.problems[0].toStdString();
    EXPECT_TRUE(plan.problems[1].startsWith(QStringLiteral("j:1:Cost: '-1000000")))
        << plan.problems[1].toStdString();
    for (const QString& problem : plan.problems)
        EXPECT_TRUE(problem.contains(QStringLiteral("' is out of range: the field takes -2147483648 to 2147483647")))
            << problem.toStdString();
    EXPECT_TRUE(plan.changes.isEmpty());
}

// The same in a dump file that build reads: refused, and no cast of it made.
TEST_F(ItemImportProblemsTest, ADumpsNumberTooLargeForAnyFieldIsRefusedAsOutOfRange) {
    const QByteArray dump = "{\n  \"file\": \"00000002.pro\",\n  \"Weight\": 355555555555555555555555555555555555\n}\n";
    // A dump is a single object in a file of its own, given here as a pair of file name and bytes,
    // and not an array with a row for each item.
    const ImportPlan plan = PlanImportObjects(m_items, {{QStringLiteral("f.json"), dump}}, m_lists, ProtoKind::Items);
    ASSERT_EQ(plan.problems.size(), 1) << plan.problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(plan.problems[0].contains(QStringLiteral("Weight: '3555555555555555")) &&
                plan.problems[0].contains(QStringLiteral("is out of range")))
        << plan.problems[0].toStdString();
    EXPECT_TRUE(plan.changes.isEmpty());
}

TEST_F(ItemImportProblemsTest, ARowNamingAFileItemsLstNamesTwiceIsStillGivenTwice) {
    // The item list now names the file twice, but two rows in an import still collide: both mean
    // the first item, and their weights 4 and 5 contradict each other. Row 2 stands and row 3 is
    // reported.
    m_items.append(m_items[1]);
    const QByteArray csv = "file,Weight\r\n00000002.pro,4\r\n00000002.PRO,5\r\n";
    const ImportPlan plan = PlanImport(m_items, ReadImportFile(csv, ExchangeFormat::Csv, QStringLiteral("t")), m_lists,
                                       QStringLiteral("t"));
    EXPECT_EQ(plan.problems, QStringList{QStringLiteral("t:3:file: \"00000002.PRO\" is given on row 2 already")});
}

TEST_F(ItemImportProblemsTest, TheFirstHundredProblemsAreListedAndTheRestCounted) {
    QList<GameItem> many;
    QByteArray badCsv = "file,Weight\r\n";
    QByteArray badJson = "[";
    for (int number = 1; number <= 1000; ++number) {
        many.append(Item(number, ItemType::Misc, "", ""));
        badCsv += ProtoFileName(number).toLatin1() + ",heavy\r\n";
        badJson += (number > 1 ? ",{\"file\": \"" : "{\"file\": \"") + ProtoFileName(number).toLatin1() +
                   "\", \"Weight\": \"heavy\"}";
    }
    badJson += "]";
    QByteArray repeated = "file,Weight\r\n";
    // Row 2 is accepted and the other 99999 rows are repeats of it, which makes 99999 problems.
    for (int row = 0; row < 100000; ++row)
        repeated += "00000002.pro,3\r\n"; // each the item as it is
    const auto bad = [](int row) {
        return QStringLiteral("t:%1:Weight: 'heavy' is not a valid integer value").arg(row);
    };
    // The row numbers follow from the header. CSV items are rows 2 to 1001, so the hundredth
    // problem is row 101; in JSON it is row 100. With the short row 1002 added there are 1001
    // problems, and that one takes the first place, leaving 99 for rows 2 to 100 and 901 uncounted
    // in the list. In the repeated file the problems start at row 3, so the hundredth is row 102,
    // and 99999 - 100 leaves 99899.
    const struct {
        ExchangeFormat format;
        QByteArray data;
        bool manyItems;
        QString first;
        QString last;
        qsizetype more;
    } cases[] = {
        {ExchangeFormat::Csv, badCsv, true, bad(2), bad(101), 900},
        {ExchangeFormat::Json, badJson, true, bad(1), bad(100), 900},
        // A problem of reading is listed first, wherever it is.
        {ExchangeFormat::Csv, badCsv + "00000001.pro\r\n", true,
         QStringLiteral("t:1002:: 1 cells where the header names 2 columns"), bad(100), 901},
        {ExchangeFormat::Csv, repeated, false, QStringLiteral("t:3:file: \"00000002.pro\" is given on row 2 already"),
         QStringLiteral("t:102:file: \"00000002.pro\" is given on row 2 already"), 99899},
    };
    for (const auto& c : cases) {
        const ImportPlan plan = PlanImport(c.manyItems ? many : m_items,
                                           ReadImportFile(c.data, c.format, QStringLiteral("t")), m_lists,
                                           QStringLiteral("t"));
        // Asserted and not merely expected, because front and back below need a list that is not
        // empty.
        ASSERT_EQ(plan.problems.size(), 100) << c.first.toStdString();
        EXPECT_EQ(plan.problems.front(), c.first);
        EXPECT_EQ(plan.problems.back(), c.last);
        EXPECT_EQ(plan.moreProblems, c.more) << c.first.toStdString();
        // ProblemCount is the full number, those listed and those left out together.
        EXPECT_EQ(plan.ProblemCount(), c.more + 100);
        EXPECT_TRUE(plan.changes.isEmpty());
    }
}

TEST_F(ItemImportProblemsTest, AProblemQuotesTheStartOfALongCell) {
    const QByteArray huge = "abc" + QByteArray(10'000'000, 'x'); // ten megabytes
    // The cut text is 60 characters long with its ellipsis: "abc", 56 times x and the "…". A text
    // of exactly 60 stays whole, while 61 become 59 and the ellipsis.
    const QString cut = QStringLiteral("abc") + QString(56, QLatin1Char('x')) + QStringLiteral("…");
    const QByteArray sixty(60, 'y');
    // The long cell is tried as a file name, a value, a type, a column name and a JSON text, since
    // each has a message of its own. In the second case the blanks around the number are gone from
    // the quoted text, so trimming comes before cutting.
    const struct {
        ExchangeFormat format;
        QByteArray data;
        QString problem;
    } cases[] = {
        {ExchangeFormat::Csv, "file\r\n" + huge + "\r\n",
         QStringLiteral("t:2:file: unknown item: items.lst has no line \"%1\"").arg(cut)},
        {ExchangeFormat::Csv, "file,Weight\r\n00000002.pro, " + huge + " \r\n",
         QStringLiteral("t:2:Weight: '%1' is not a valid integer value").arg(cut)},
        {ExchangeFormat::Csv, "file,type\r\n00000002.pro," + huge + "\r\n",
         QStringLiteral("t:2:type: \"%1\" is not the item's type: it is weapon").arg(cut)},
        {ExchangeFormat::Csv, "file," + huge + "\r\n", QStringLiteral("t:1:%1: unknown column").arg(cut)},
        {ExchangeFormat::Json, "[{\"file\": \"00000002.pro\", \"MinDamage\": \"" + huge + "\"}]",
         QStringLiteral("t:1:MinDamage: '%1' is not a valid integer value").arg(cut)},
        // Sixty characters are shown whole; one more is cut.
        {ExchangeFormat::Csv, "file\r\n" + sixty + "\r\n",
         QStringLiteral("t:2:file: unknown item: items.lst has no line \"%1\"").arg(QLatin1String(sixty))},
        {ExchangeFormat::Csv, "file\r\n" + sixty + "z\r\n",
         QStringLiteral("t:2:file: unknown item: items.lst has no line \"%1…\"").arg(QString(59, QLatin1Char('y')))},
    };
    for (const auto& c : cases) {
        const ImportPlan plan = PlanImport(m_items, ReadImportFile(c.data, c.format, QStringLiteral("t")), m_lists,
                                           QStringLiteral("t"));
        EXPECT_EQ(plan.problems, QStringList{c.problem});
    }
}

// CSV as spreadsheets and scripts write it: blanks at a text's edges unquoted, semicolons,
// whole numbers as reals, rows of empty cells. Each reads as its writer meant it.
TEST_F(ItemImportProblemsTest, SpreadsheetDialectsReadAsTheirWritersMeantThem) {
    m_items[2].name = " Ring "; // a name with blanks at its edges, as a mod may have one
    // Blanks count in a name but not around a number: " Ring " equals the stored name and is no
    // change, while " 4 " is read as 4. The delimiter is settled for the whole file, so the
    // semicolon in "a;b" is plain text in a comma file. A real with a zero fraction is taken as
    // whole, and 0.00 for Cost changes nothing. Change lines come in a fixed order with the name
    // first, even where the file has Weight before it.
    const struct {
        const char* writer;
        QByteArray data;
        QStringList changes; // every change line of the plan
        QStringList problems;
    } cases[] = {
        {"Python csv, unchanged", "file,name\r\n00000003.pro, Ring \r\n", {}, {}},
        {"Python csv, blanks added", "file,name\r\n00000002.pro, N\xc3\xb3\xc5\xbc\r\n",
         {QStringLiteral("name: \"Nóż\" -> \" Nóż\"")}, {}},
        {"a number with blanks around", "file,Weight\r\n00000002.pro, 4 \r\n", {QStringLiteral("Weight: 3 -> 4")}, {}},
        {"Excel, central European", "file;Weight;name\r\n00000002.pro;7;\"N\xc3\xb3\xc5\xbc; sharp\"\r\n",
         {QStringLiteral("name: \"Nóż\" -> \"Nóż; sharp\""), QStringLiteral("Weight: 3 -> 7")}, {}},
        {"a semicolon inside a comma file", "file,name\r\n00000002.pro,a;b\r\n",
         {QStringLiteral("name: \"Nóż\" -> \"a;b\"")}, {}},
        {"pandas", "file,Weight,Cost\r\n00000002.pro,23.0,0.00\r\n", {QStringLiteral("Weight: 3 -> 23")}, {}},
        {"a fraction", "file,Weight\r\n00000002.pro,23.5\r\n", {},
         {QStringLiteral("t:2:Weight: '23.5' is not a whole number")}},
        {"rows cleared", "file,Weight\r\n,\r\n00000002.pro,4\r\n,\r\n", {QStringLiteral("Weight: 3 -> 4")}, {}},
    };
    for (const auto& c : cases) {
        // The comparisons below do not print the input, so the trace tells which writer's case
        // failed.
        SCOPED_TRACE(c.writer);
        const ImportPlan plan = PlanImport(m_items, ReadImportFile(c.data, ExchangeFormat::Csv, QStringLiteral("t")),
                                           m_lists, QStringLiteral("t"));
        EXPECT_EQ(plan.problems, c.problems);
        QStringList changes;
        for (const ItemChange& change : plan.changes)
            changes += change.fields;
        EXPECT_EQ(changes, c.changes);
    }
}

// An ammunition renamed in the file, the weapons' "Def. ammo" cells renamed with it (a search
// and replace): the weapons keep their ammunition, whichever row comes first.
TEST(ItemImportRenameTest, ARenameCarriedThroughTheFileKeepsTheReferences) {
    const GameCodePage codePage;
    QList<GameItem> items = {Item(5, ItemType::Weapon, "Gun", ""), Item(6, ItemType::Weapon, "Rifle", ""),
                             Item(400, ItemType::Ammo, "Glow Pellets", "")};
    // Replaces the bytes made by Item. The Gun already refers to ammunition 400, the Rifle to 14,
    // so the same new name in the file must leave one alone and change the other.
    items[0].item.bytes = ProtoBuilder(ItemType::Weapon).Item(5).Set(Weapon::DefaultAmmoPid, 400).Bytes();
    items[1].item.bytes = ProtoBuilder(ItemType::Weapon).Item(6).Set(Weapon::DefaultAmmoPid, 14).Bytes();
    ItemLists lists = BuiltInItemLists(codePage);
    // Message 40000 holds the old name, so the list knows ammunition 400 as "Glow Pellets". The
    // new name is in no list and can be found through the import file alone.
    const auto texts = [](int message) { return message == 40000 ? QByteArray("Glow Pellets") : QByteArray(); };
    SetAmmoList(lists, AmmoTable::RowsOf(texts, {{items[2].fileName, 40000}}));

    // Both weapons stand before the row that renames the ammunition, so the new names must be
    // gathered from the file before references are resolved. The Rifle's spelling differs in
    // letter case and has to match all the same.
    const QByteArray csv = "file,name,DefaultAmmoPid\r\n"
                           "00000005.pro,Gun,Glow Pellets Mk2\r\n"
                           "00000006.pro,Rifle,glow pellets MK2\r\n"
                           "00000400.pro,Glow Pellets Mk2,\r\n";
    const ImportPlan plan = PlanImport(items, ReadImportFile(csv, ExchangeFormat::Csv, QStringLiteral("t")), lists,
                                       QStringLiteral("t"));
    EXPECT_EQ(plan.problems, QStringList());
    // Two changes, for the ammunition and the Rifle. The Gun's cell resolves to 400, which it
    // holds already, so it yields none.
    ASSERT_EQ(plan.changes.size(), 2);
    for (const ItemChange& change : plan.changes) {
        if (change.item == 2) {
            EXPECT_EQ(change.name, QByteArray("Glow Pellets Mk2"));
            // A new name alone leaves the prototype's bytes as they were, because the name is kept
            // apart from them.
            EXPECT_FALSE(change.prototypeChanged);
        } else {
            EXPECT_EQ(change.item, 1); // the Rifle moves to the renamed ammunition; the Gun had it
            EXPECT_EQ(FieldValue(change.bytes, Weapon::DefaultAmmoPid), 400);
        }
    }

    // A name no row of the file gives an item is still refused.
    const QByteArray unknown = "file,DefaultAmmoPid\r\n00000005.pro,Nothing\r\n";
    // The text is neither a row of the list, nor a new name given in this file, nor a number, so
    // nothing is left to resolve it.
    EXPECT_EQ(PlanImport(items, ReadImportFile(unknown, ExchangeFormat::Csv, QStringLiteral("t")), lists,
                         QStringLiteral("t"))
                  .problems,
              QStringList{QStringLiteral("t:2:DefaultAmmoPid: 'Nothing' is no row of the list \"Def. ammo\" and no number")});
}

} // namespace
