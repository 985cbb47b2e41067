/*
 * Turns items into CSV or JSON text and reads such text back into a plan of changes. Export works
 * out the columns once, builds a row of optional cells for each chosen item and writes it in the
 * chosen format. On the way back, ReadImportFile refuses bytes that are not UTF-8, then lets the
 * CSV or JSON reader fill an ImportTable of named text cells. PlanImport matches those rows to
 * items and applies the cells to copies of the prototype bytes, so the items themselves stay as
 * they are. Problems are gathered as text beside the rows, and the plan starts with those of the
 * reader.
 */
#include "gamedata/ItemExchange.h"

#include "gamedata/ItemTextCheck.h"
#include "gamedata/TextCodec.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>

#include <csv.h>

namespace {

// --- Export ---------------------------------------------------------------------------------

QStringList LeadingColumns() {
    return {QLatin1String(FileColumn), QLatin1String(TypeColumn), QLatin1String(NameColumn),
            QLatin1String(DescriptionColumn)};
}

// One row: the leading cells and one per column; nothing (no cell) where the item lacks it.
struct ExportRow {
    QList<std::optional<CellValue>> cells;
};

// For each item type, the column of that type standing for each column of the file (null where
// the type has none): worked out once, not for every cell.
using OwnColumns = QList<QList<const ItemColumn*>>;
// A type's list sits at type + 1, so type -1 takes slot 0 and type 0 takes slot 1. Every list has
// one entry per column in the same order, nulls included, which keeps the cells RowOf builds under
// the right names.
OwnColumns OwnColumnsOf(const QList<const ItemColumn*>& columns) {
    OwnColumns own(ProtoLayout::ItemTypeCount + 1);
    for (int type = -1; type < ProtoLayout::ItemTypeCount; ++type)
        for (const ItemColumn* column : columns)
            own[type + 1].append(ColumnOfType(QLatin1String(column->name), type));
    return own;
}

ExportRow RowOf(const GameItem& item, const QList<const ItemColumn*>& columns, const OwnColumns& ownColumns,
                const ItemLists& lists) {
    ExportRow row;
    row.cells.reserve(columns.size() + 4);
    row.cells.append(CellValue{item.fileName, false});
    if (!item.IsLoaded()) {
        // The cells added here hold nothing: CSV then writes the file name followed by bare
        // commas, and JSON writes an object with "file" alone.
        row.cells.resize(columns.size() + 4);
        return row;
    }
    const int type = item.TypeCode();
    row.cells.append(CellValue{ItemTypeName(type), false});
    row.cells.append(CellValue{DecodeGameText(item.name), false});
    row.cells.append(CellValue{DecodeGameText(item.description), false});
    // A type code outside the known range falls back to slot 0, the list worked out for type -1,
    // instead of indexing past the end.
    const QList<const ItemColumn*>& owns = ownColumns[type >= 0 && type < ProtoLayout::ItemTypeCount ? type + 1 : 0];
    for (const ItemColumn* own : owns) {
        if (own)
            row.cells.append(ColumnValue(*own, item.item.bytes, lists));
        else
            row.cells.append(std::nullopt);
    }
    return row;
}

void AppendCsvField(QByteArray& out, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // Spaces and tabs at either end call for quotes because libcsv strips them from an unquoted
    // field when reading.
    const bool plain = !utf8.isEmpty() && !utf8.contains(',') && !utf8.contains('"') && !utf8.contains('\n') &&
                       !utf8.contains('\r') && utf8.front() != ' ' && utf8.back() != ' ' && utf8.front() != '\t' &&
                       utf8.back() != '\t';
    // An empty text writes nothing, just like a missing cell, so CSV cannot tell the two apart.
    // PlanImport has to accept empty cells for that reason.
    if (plain || utf8.isEmpty()) {
        out += utf8;
        return;
    }
    // The worst case is a text made of quotes alone: each one doubled, plus the enclosing pair.
    // For a"b the buffer is 8 bytes, csv_write fills 6 with "a""b", and the rest is cut off.
    QByteArray quoted(qsizetype(2 * utf8.size() + 2), '\0');
    const size_t written = csv_write(quoted.data(), size_t(quoted.size()), utf8.constData(), size_t(utf8.size()));
    quoted.truncate(qsizetype(written));
    out += quoted;
}

void AppendJsonString(QByteArray& out, const QString& text) {
    out += '"';
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'"')
            out += "\\\"";
        else if (u == u'\\')
            out += "\\\\";
        else if (u == u'\n')
            out += "\\n";
        else if (u == u'\r')
            out += "\\r";
        else if (u == u'\t')
            out += "\\t";
        else if (u < 0x20)
            out += "\\u00" + QByteArray::number(int(u), 16).rightJustified(2, '0');
        else
            out += QString(c).toUtf8();
    }
    out += '"';
}

// --- Reading --------------------------------------------------------------------------------

QString Problem(const QString& label, int row, const QString& column, const QString& reason) {
    // Column and reason go in through one arg call, so a "%4" within a column name is not mistaken
    // for the place of the reason.
    return QStringLiteral("%1:%2:%3: %4").arg(label).arg(row).arg(column, reason);
}

// What the two libcsv callbacks share: fields collect in `current` until the end of the record
// moves them to `records`.
struct CsvReader {
    QList<QList<QByteArray>> records;
    QList<QByteArray> current;
};

void CsvField(void* field, size_t length, void* data) {
    // The bytes are copied, since libcsv uses its field buffer again for the next field.
    static_cast<CsvReader*>(data)->current.append(QByteArray(static_cast<const char*>(field), qsizetype(length)));
}

void CsvRecord(int, void* data) {
    auto* reader = static_cast<CsvReader*>(data);
    reader->records.append(reader->current);
    reader->current.clear();
}

ImportTable ReadCsv(const QByteArray& data, const QString& label) {
    ImportTable table;
    QByteArray text = data;
    // Left in place, the mark would start an unquoted field, and a quoted first header after it
    // would then be an error under CSV_STRICT.
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3); // a byte-order mark, as spreadsheets write one
    csv_parser parser;
    // CSV_STRICT refuses stray quotes, and CSV_STRICT_FINI makes csv_fini fail when the data ends
    // inside a quoted field.
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
    CsvReader reader;
    const size_t parsed = csv_parse(&parser, text.constData(), size_t(text.size()), CsvField, CsvRecord, &reader);
    // csv_parse stops early on an error, so a short count means failure. csv_fini delivers a last
    // record that has no line end, and runs only when all the bytes were taken. The parser can be
    // freed only after both.
    const bool failed = parsed != size_t(text.size()) || csv_fini(&parser, CsvField, CsvRecord, &reader) != 0;
    csv_free(&parser);
    if (failed) {
        table.problems.append(Msg::Text(Msg::NotCsv).arg(label).arg(reader.records.size() + 1));
        return table;
    }
    if (reader.records.isEmpty()) {
        table.problems.append(Msg::Text(Msg::NoHeaderRow).arg(label));
        return table;
    }
    QStringList header;
    for (const QByteArray& name : reader.records.front()) {
        header.append(QString::fromUtf8(name).trimmed());
        // indexOf finds the first place of the name: for file,name,file the third gives 0, which
        // is less than 2. The repeated name stays in `header`, so the cell counts and positions of
        // the rows still match.
        if (header.indexOf(header.back()) < header.size() - 1)
            table.problems.append(Problem(label, 1, header.back(), Msg::Text(Msg::ColumnGivenTwice)));
        else
            table.columns.append({header.back(), 1});
    }
    for (qsizetype r = 1; r < reader.records.size(); ++r) {
        const QList<QByteArray>& record = reader.records[r];
        ImportRow row;
        // Record index 1 is row 2, as the header is row 1. Records are counted, not lines: a line
        // break inside a quoted cell does not raise the number.
        row.number = int(r + 1);
        if (record.size() != header.size()) {
            table.problems.append(Problem(label, row.number, QString(),
                                          Msg::Text(Msg::WrongCellCount).arg(record.size()).arg(header.size())));
            continue;
        }
        // Only header names are trimmed. Cell text keeps its spaces, which count when names and
        // descriptions are compared.
        for (qsizetype c = 0; c < record.size(); ++c)
            row.cells.append({header[c], QString::fromUtf8(record[c])});
        table.rows.append(row);
    }
    return table;
}

QString JsonCellText(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QJsonValue::Double: {
        const double number = value.toDouble();
        const qint64 whole = qint64(number);
        // A whole number is written without fraction or exponent, so 12.0 gives "12". Others get
        // up to 17 significant digits, enough to bring back the same double.
        if (double(whole) == number)
            return QString::number(whole);
        return QString::number(number, 'g', 17);
    }
    case QJsonValue::String:
        return value.toString();
    default: // arrays and objects: no value a cell could hold
        // QJsonDocument holds only an array or object at the top, so the value is wrapped in an
        // array and the brackets cut off again: {"a":1} becomes [{"a":1}] and then {"a":1}.
        return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
    }
}

ImportTable ReadJson(const QByteArray& data, const QString& label) {
    ImportTable table;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError) {
        table.problems.append(Msg::Text(Msg::NotJson).arg(label, error.errorString()).arg(error.offset));
        return table;
    }
    if (!document.isArray()) {
        table.problems.append(Msg::Text(Msg::NotAnArrayOfObjects).arg(label));
        return table;
    }
    const QJsonArray array = document.array();
    QSet<QString> seen;
    for (qsizetype i = 0; i < array.size(); ++i) {
        ImportRow row;
        row.number = int(i + 1);
        if (!array[i].isObject()) {
            table.problems.append(Problem(label, row.number, QString(), Msg::Text(Msg::NotAnObject)));
            continue;
        }
        const QJsonObject object = array[i].toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            // The column is noted before the null test, so an unknown key is reported even if its
            // value is null in every object.
            if (!seen.contains(it.key())) {
                seen.insert(it.key());
                table.columns.append({it.key(), row.number});
            }
            if (!it.value().isNull())
                row.cells.append({it.key(), JsonCellText(it.value())});
        }
        table.rows.append(row);
    }
    return table;
}

// --- Planning -------------------------------------------------------------------------------

QString Shown(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

} // namespace

QByteArray ExportItems(const QList<GameItem>& items, int typeCode, const ItemLists& lists, ExchangeFormat format) {
    const QList<const ItemColumn*> columns = typeCode < 0 ? AllItemColumns() : ItemColumnsOf(typeCode);
    // names[c] labels cells[c] of every row, so LeadingColumns and RowOf must keep the same order.
    // A new leading column also changes the 4 that RowOf adds to the column count.
    QStringList names = LeadingColumns();
    for (const ItemColumn* column : columns)
        names.append(QLatin1String(column->name));

    const OwnColumns ownColumns = OwnColumnsOf(columns);
    QByteArray out;
    out.reserve(qsizetype(items.size()) * 400);
    if (format == ExchangeFormat::Csv) {
        for (qsizetype c = 0; c < names.size(); ++c) {
            if (c > 0)
                out += ',';
            AppendCsvField(out, names[c]);
        }
        out += "\r\n";
    } else {
        out += '[';
    }
    bool first = true;
    for (const GameItem& item : items) {
        if (typeCode >= 0 && item.TypeCode() != typeCode)
            continue;
        const ExportRow row = RowOf(item, columns, ownColumns, lists);
        if (format == ExchangeFormat::Csv) {
            for (qsizetype c = 0; c < row.cells.size(); ++c) {
                if (c > 0)
                    out += ',';
                if (row.cells[c])
                    AppendCsvField(out, row.cells[c]->text);
            }
            out += "\r\n";
            continue;
        }
        // The comma goes before an object, not after it, because the type filter means the loop
        // cannot know which item is the last one written.
        out += first ? "\n  {" : ",\n  {";
        first = false;
        bool firstCell = true;
        for (qsizetype c = 0; c < row.cells.size(); ++c) {
            if (!row.cells[c])
                continue;
            out += firstCell ? "" : ", ";
            firstCell = false;
            AppendJsonString(out, names[c]);
            out += ": ";
            if (row.cells[c]->isNumber)
                out += row.cells[c]->text.toLatin1();
            else
                AppendJsonString(out, row.cells[c]->text);
        }
        out += '}';
    }
    // With no item written the result is "[]" and a line end, still a valid empty array.
    if (format == ExchangeFormat::Json)
        out += first ? "]\n" : "\n]\n";
    return out;
}

ImportTable ReadImportFile(const QByteArray& data, ExchangeFormat format, const QString& label) {
    // The decoder works lazily: only the conversion to QString runs it, and without that hasError
    // would report nothing. The check has to come first because QString::fromUtf8 in the readers
    // replaces bad bytes silently.
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)QString(utf8(data));
    if (utf8.hasError()) {
        ImportTable table;
        table.problems.append(Msg::Text(Msg::NotUtf8).arg(label));
        return table;
    }
    return format == ExchangeFormat::Csv ? ReadCsv(data, label) : ReadJson(data, label);
}

// A failed row loses only its own change; the other rows are still planned. A plan can therefore
// hold both changes and problems, and a caller that wants all or nothing must look at `problems`
// before using `changes`.
ImportPlan PlanImport(const QList<GameItem>& items, const ImportTable& table, const ItemLists& lists,
                      const QString& label) {
    ImportPlan plan;
    plan.problems = table.problems;

    QHash<QString, qsizetype> byName;      // exact line
    QHash<QString, qsizetype> byFoldedName; // whatever the letter case: the first
    for (qsizetype i = 0; i < items.size(); ++i) {
        byName.insert(items[i].fileName, i);
        if (!byFoldedName.contains(items[i].fileName.toLower()))
            byFoldedName.insert(items[i].fileName.toLower(), i);
    }
    const QStringList leadingColumns = LeadingColumns();
    QHash<QString, int> order;
    // The size before each insert is the place: "file" gets 0, "type" 1, "name" 2, "description"
    // 3, and the fields follow from 4.
    for (const QString& column : leadingColumns)
        order.insert(column, int(order.size()));
    for (const ItemColumn* column : AllItemColumns())
        order.insert(QLatin1String(column->name), int(order.size()));
    const QSet<QString> leading(leadingColumns.begin(), leadingColumns.end());

    // Unknown columns are said once, at the first row that has them.
    QSet<QString> unknown;
    for (const auto& [column, firstRow] : table.columns) {
        if (!leading.contains(column) && !FindItemColumn(column)) {
            unknown.insert(column);
            plan.problems.append(Problem(label, firstRow, column, Msg::Text(Msg::UnknownColumn)));
        }
    }
    QHash<qsizetype, int> rowOfItem;
    for (const ImportRow& row : table.rows) {
        const int number = row.number;
        QString file;
        bool hasFile = false;
        for (const auto& [column, text] : row.cells) {
            if (column == QLatin1String(FileColumn)) {
                file = text.trimmed();
                hasFile = true;
            }
        }
        if (!hasFile) {
            plan.problems.append(Problem(label, number, QLatin1String(FileColumn), Msg::Text(Msg::NoFileCell)));
            continue;
        }
        // The exact name goes first, so where the items hold both A.pro and a.pro, each can be
        // named. A.PRO matches neither and takes the first of them.
        qsizetype index = byName.value(file, -1);
        if (index < 0)
            index = byFoldedName.value(file.toLower(), -1);
        if (index < 0) {
            plan.problems.append(Problem(label, number, QLatin1String(FileColumn), Msg::Text(Msg::UnknownItem).arg(file)));
            continue;
        }
        // Rows are compared by item index, so two spellings of one item count as the same. The row
        // is noted before its cells are checked, so a second row is refused even if the first one
        // fails.
        if (rowOfItem.contains(index)) {
            plan.problems.append(Problem(label, number, QLatin1String(FileColumn),
                                         Msg::Text(Msg::ItemGivenTwice).arg(file).arg(rowOfItem.value(index))));
            continue;
        }
        rowOfItem.insert(index, number);
        const GameItem& item = items[index];

        ItemChange change;
        change.item = index;
        change.bytes = item.item.bytes;
        const int type = item.TypeCode();
        bool rowFailed = false;
        // Notes the problem and lets the loop go on, so one run reports every bad cell of the row.
        const auto fail = [&](const QString& column, const QString& reason) {
            plan.problems.append(Problem(label, number, column, reason));
            rowFailed = true;
        };
        // In the order of the columns, whatever order the file has them in (JSON objects have none).
        QList<std::pair<int, qsizetype>> inOrder; // the column's place, the cell
        inOrder.reserve(row.cells.size());
        // Cells given as name, file become (2,0) and (0,1), which sort to file, then name. Columns
        // without a place go last, and cells of the same column keep their order in the row.
        for (qsizetype c = 0; c < row.cells.size(); ++c)
            inOrder.append({order.value(row.cells[c].first, int(order.size())), c});
        std::stable_sort(inOrder.begin(), inOrder.end());
        for (const auto& [place, c] : inOrder) {
            const QString& column = row.cells[c].first;
            const QString& text = row.cells[c].second;
            if (column == QLatin1String(FileColumn) || unknown.contains(column))
                continue;
            if (!item.IsLoaded()) {
                // Empty cells pass, so a row exported for an item that did not load reads back
                // without a problem.
                if (!text.isEmpty())
                    fail(column, Msg::Text(Msg::ItemNotLoaded).arg(item.problem));
                continue;
            }
            if (column == QLatin1String(TypeColumn)) {
                // The type is only checked, never changed; a blank cell means no check.
                if (!text.trimmed().isEmpty() && ItemTypeCodeOfName(text.trimmed()) != type)
                    fail(column, Msg::Text(Msg::NotOfType).arg(text.trimmed(), ItemTypeName(type)));
                continue;
            }
            if (column == QLatin1String(NameColumn) || column == QLatin1String(DescriptionColumn)) {
                const bool isName = column == QLatin1String(NameColumn);
                const QByteArray& now = isName ? item.name : item.description;
                // An unchanged text skips CheckedItemText, so a text already in the item cannot
                // fail the row. An empty cell is compared like any other: to leave a text alone,
                // give it unchanged or leave the column out.
                if (text == DecodeGameText(now))
                    continue;
                try {
                    const QByteArray bytes = CheckedItemText(text, column);
                    (isName ? change.name : change.description) = bytes;
                    change.fields.append(QStringLiteral("%1: %2 -> %3").arg(column, Shown(DecodeGameText(now)), Shown(text)));
                } catch (const ConversionError& error) {
                    fail(column, error.Text());
                }
                continue;
            }
            const ItemColumn* own = ColumnOfType(column, type);
            if (!own) {
                // CSV export writes an empty cell for a column the type lacks, so only a cell with
                // text is a problem.
                if (!text.isEmpty())
                    fail(column, Msg::Text(Msg::NoSuchField).arg(ItemTypeName(type).isEmpty() ? QStringLiteral("this item")
                                                                                                 : ItemTypeName(type),
                                                                   column));
                continue;
            }
            try {
                // Reads the working copy, which already holds the cells applied so far. If a value
                // is refused the assignment does not happen, and the copy keeps its earlier bytes.
                const QString before = ColumnValue(*own, change.bytes, lists).text;
                change.bytes = WithColumnValue(*own, change.bytes, text, lists);
                const QString after = ColumnValue(*own, change.bytes, lists).text;
                if (after != before)
                    change.fields.append(QStringLiteral("%1: %2 -> %3").arg(column, before, after));
            } catch (const ConversionError& error) {
                fail(column, error.Text());
            }
        }
        // Judged by bytes, while `fields` lists only differences in the displayed text. The name
        // and description are tested for being set, so a new empty text still counts as a change.
        change.prototypeChanged = change.bytes != item.item.bytes;
        if (!rowFailed && (change.prototypeChanged || change.name || change.description))
            plan.changes.append(change);
    }
    return plan;
}

std::optional<ExchangeFormat> ExchangeFormatNamed(const QString& name) {
    if (name.compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0)
        return ExchangeFormat::Csv;
    if (name.compare(QLatin1String("json"), Qt::CaseInsensitive) == 0)
        return ExchangeFormat::Json;
    return std::nullopt;
}

std::optional<ExchangeFormat> ExchangeFormatOfFile(const QString& fileName) {
    // suffix() takes what follows the last dot, so items.old.CSV is CSV, and a name without a dot
    // gives no format.
    return ExchangeFormatNamed(QFileInfo(fileName).suffix());
}
