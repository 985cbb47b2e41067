#include "exchange/ItemExchange.h"

#include "exchange/ImportRows.h"
#include "exchange/JsonWriter.h"
#include "formats/ItemTextCheck.h"
#include "formats/TextCodec.h"
#include "items/KindFields.h"
#include "items/UnreadBytes.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QPair>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QThread>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <exception>
#include <future>
#include <system_error>
#include <vector>

#include <csv.h>


namespace {

// --- Export ---------------------------------------------------------------------------------

QStringList LeadingColumns() {
    return {QLatin1String(FileColumn), QLatin1String(TypeColumn), QLatin1String(NameColumn),
            QLatin1String(DescriptionColumn)};
}

// For each item type, the column of that type standing for each column of the file (null where
// the type has none): worked out once, not for every cell.
using OwnColumns = QList<QList<const ItemField*>>;
OwnColumns OwnColumnsOf(ProtoKind kind, const QList<const ItemField*>& columns) {
    const int subtypes = int(SubtypeNames(kind).size());
    OwnColumns own(subtypes + 1);
    for (int type = -1; type < subtypes; ++type)
        for (const ItemField* column : columns)
            own[type + 1].append(KindFieldOfType(kind, QLatin1String(column->name), type));
    return own;
}

// Each cell of an item's row in column order, handed to `cells`: Text (a text of this
// program's or of the lists), GameText (the game's code-page bytes), Number, Flag (a bit: 0 or 1
// in CSV, false or true in JSON), or None where the item has no such cell.
template <typename Cells>
void VisitRow(const GameItem& item, const OwnColumns& ownColumns, const ItemLists& lists, Cells& cells) {
    cells.Text(item.fileName);
    if (!item.IsLoaded()) {
        for (qsizetype c = 0; c < ownColumns[0].size() + 3; ++c)
            cells.None();
        return;
    }
    const int type = item.TypeCode();
    const QList<const ItemField*>& owns = ownColumns[type >= 0 && type + 1 < ownColumns.size() ? type + 1 : 0];
    cells.Text(SubtypeName(item.kind, type));
    cells.GameText(item.name);
    cells.GameText(item.description);
    for (const ItemField* own : owns) {
        if (!own) {
            cells.None();
            continue;
        }
        const ColumnCell cell = ColumnCellOf(*own, item.item.bytes, lists);
        if (cell.text)
            cells.Text(*cell.text);
        else if (own->kind == FieldKind::Flag)
            cells.Flag(cell.number != 0);
        else
            cells.Number(cell.number);
    }
}

// A CSV file written straight into its bytes: tens of thousands of rows make no text per cell,
// and no call into the array per character.
class CsvCells {
public:
    CsvCells(QByteArray& out, char delimiter, const GameCodePage& codePage)
        : m_out(out), m_size(out.size()), m_delimiter(delimiter), m_codePage(codePage) {}
    ~CsvCells() { m_out.truncate(m_size); }
    CsvCells(const CsvCells&) = delete;
    CsvCells& operator=(const CsvCells&) = delete;

    void Text(QStringView text) {
        Next();
        char* at = Room(m_utf8.requiredSpace(text.size()));
        // Most cells are ASCII: those are their own UTF-8.
        qsizetype length = 0;
        while (length < text.size() && text[length].unicode() < 0x80)
            at[length] = char(text[length].unicode()), ++length;
        if (length < text.size())
            length = m_utf8.appendToBuffer(at, text) - at;
        Put(length);
    }
    void GameText(const QByteArray& bytes) {
        Next();
        m_cell.truncate(0); // keeps the buffer
        m_codePage.AppendUtf8(m_cell, bytes);
        std::memcpy(Room(m_cell.size()), m_cell.constData(), size_t(m_cell.size()));
        Put(m_cell.size());
    }
    void Number(qint64 number) {
        Next();
        char* at = Room(24);
        m_size = std::to_chars(at, at + 24, number).ptr - m_out.constData();
    }
    void Flag(bool set) { Number(set ? 1 : 0); }
    void None() { Next(); }
    void BeginRow() { m_first = true; }
    void EndRow() {
        char* at = Room(2);
        at[0] = '\r';
        at[1] = '\n';
        m_size += 2;
    }

private:
    // Room for `bytes` more at the end of what is written.
    char* Room(qsizetype bytes) {
        if (m_size + bytes > m_out.size())
            m_out.resize(std::max(2 * m_out.size(), m_size + bytes + 4096));
        return m_out.data() + m_size;
    }
    void Next() {
        if (!m_first)
            *Room(1) = m_delimiter, ++m_size;
        m_first = false;
    }
    bool NeedsQuotes(QByteArrayView cell) const {
        if (cell.isEmpty())
            return false;
        if (cell.front() == ' ' || cell.back() == ' ' || cell.front() == '\t' || cell.back() == '\t')
            return true;
        for (const char c : cell)
            if (c == m_delimiter || c == '"' || c == '\n' || c == '\r')
                return true;
        return false;
    }
    // The `length` bytes just put after the end stand as they are where nothing in them needs
    // quoting, else are quoted by libcsv.
    void Put(qsizetype length) {
        const QByteArrayView cell(m_out.constData() + m_size, length);
        if (!NeedsQuotes(cell)) {
            m_size += length;
            return;
        }
        const QByteArray plain = cell.toByteArray();
        char* at = Room(2 * length + 2);
        m_size += qsizetype(csv_write(at, size_t(2 * length + 2), plain.constData(), size_t(length)));
    }

    QByteArray& m_out;
    qsizetype m_size; // of what is written: the array runs ahead of it
    const char m_delimiter;
    const GameCodePage& m_codePage;
    QStringEncoder m_utf8{QStringEncoder::Utf8};
    QByteArray m_cell; // one buffer for every game text
    bool m_first = true;
};

// JSON keys each value by its column and leaves out the cells an item lacks.
class JsonCells {
public:
    JsonCells(JsonWriter& json, const QStringList& names, const GameCodePage& codePage)
        : m_json(json), m_names(names), m_codePage(codePage) {}

    void Text(const QString& text) {
        Key();
        m_json.String(text);
    }
    void GameText(const QByteArray& bytes) {
        Key();
        m_json.String(m_codePage.Decode(bytes));
    }
    void Number(qint64 number) {
        Key();
        m_json.Number(QString::number(number));
    }
    void Flag(bool set) {
        Key();
        m_json.Number(set ? QStringLiteral("true") : QStringLiteral("false")); // a JSON literal, as a number is
    }
    void None() { ++m_column; }
    void BeginRow() {
        m_json.BeginObject();
        m_column = 0;
    }
    void EndRow() { m_json.EndObject(); }

private:
    void Key() { m_json.Key(m_names[m_column++]); }

    JsonWriter& m_json;
    const QStringList& m_names;
    const GameCodePage& m_codePage;
    qsizetype m_column = 0;
};

// --- Reading --------------------------------------------------------------------------------

// The game finds a prototype whatever the letter case of its items.lst line, and so does
// ReadGameItems: lines that differ in case alone are one file, exported once and imported once.
QString FileKey(const QString& fileName) { return fileName.toLower(); }

// `reason` with the long cell it quotes cut short (the checks quote it without the blanks around).
QString WithShortCell(QString reason, const QString& cell) {
    const QString quoted = cell.trimmed();
    if (quoted.size() > ShownCellLength)
        reason.replace(quoted, ShortCell(quoted));
    return reason;
}

QString Shown(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// The first problems of one kind, and how many there are: a hostile file may hold millions.
struct ProblemList {
    QStringList listed;
    qsizetype count = 0;

    void Add(const QString& problem) {
        if (listed.size() < ListedImportProblems)
            listed.append(problem);
        ++count;
    }
};

// Checks rows against the items as they are read, and keeps of them only what they change.
class Planner : public ImportRowSink {
public:
    Planner(ProtoKind kind, const QList<GameItem>& items, const ItemLists& lists, const QString& label);

    // Listed before every other problem.
    void ReadProblem(const QString& problem) override { m_read.Add(problem); }
    // The file the rows come from, where each file holds one.
    void SetLabel(const QString& label) { m_label = label; }
    // A column, at the first row that names it: an unknown one is a problem, and its cells are
    // passed over.
    void Column(const QString& name, int row) override;
    bool IsKnown(const QString& column) const override { return m_order.contains(column); }
    void Row(int number, const ImportCells& cells) override;
    ImportPlan Plan();

private:
    // A cell that names an item's row by a text no row has: it may be the new name this file
    // gives that item, which is known once every row is read.
    struct ItemNameCell {
        int number;
        QString column;
        QString text;
        const ItemField* field;
        QString refusal; // when no item of the file has that name
    };
    struct PendingRow {
        ItemChange change;
        QList<ItemNameCell> cells;
    };
    void Keep(const ItemChange& change);
    void ResolvePendingRows();

    ProtoKind m_kind;
    const QList<GameItem>& m_items;
    const ItemLists& m_lists;
    QString m_label;
    QHash<QString, qsizetype> m_itemOfFile; // by FileKey: the first line's item
    QHash<QString, int> m_order;            // the place of each known column
    QHash<qsizetype, QPair<QString, int>> m_rowOfItem; // the label and row that gave the item
    QList<ItemChange> m_changes;
    QList<PendingRow> m_pending;
    ProblemList m_read;
    ProblemList m_columns;
    ProblemList m_rows;
};

Planner::Planner(ProtoKind kind, const QList<GameItem>& items, const ItemLists& lists, const QString& label)
    : m_kind(kind), m_items(items), m_lists(lists), m_label(label) {
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString key = FileKey(items[i].fileName);
        if (!m_itemOfFile.contains(key))
            m_itemOfFile.insert(key, i);
    }
    for (const QString& column : LeadingColumns())
        m_order.insert(column, int(m_order.size()));
    // A whole flag word of an older file, before the bits that newer files give.
    for (const QString& column : LegacyKindFieldNames())
        if (LegacyKindField(kind, column) && !KindFieldOfType(kind, column, AnyItemType))
            m_order.insert(column, int(m_order.size()));
    for (const ItemField* column : AllKindFields(kind))
        m_order.insert(QLatin1String(column->name), int(m_order.size()));
    m_order.insert(QLatin1String(UnreadColumn), int(m_order.size()));
}

void Planner::Column(const QString& name, int row) {
    if (!IsKnown(name))
        m_columns.Add(Problem(m_label, row, name, Msg::Text(Msg::UnknownColumn)));
}

void Planner::Row(int number, const ImportCells& cells) {
    QString file;
    bool hasFile = false;
    for (const auto& [column, text] : cells) {
        if (column == QLatin1String(FileColumn)) {
            file = text.trimmed();
            hasFile = true;
        }
    }
    const auto problem = [&](const QString& column, const QString& reason) {
        m_rows.Add(Problem(m_label, number, column, reason));
    };
    if (!hasFile) {
        problem(QLatin1String(FileColumn), Msg::Text(Msg::NoFileCell));
        return;
    }
    const qsizetype index = m_itemOfFile.value(FileKey(file), -1);
    if (index < 0) {
        problem(QLatin1String(FileColumn), Msg::Text(Msg::UnknownItem).arg(ShortCell(file)));
        return;
    }
    if (m_rowOfItem.contains(index)) {
        const auto& [label, row] = m_rowOfItem.value(index);
        problem(QLatin1String(FileColumn), row == 0 ? Msg::Text(Msg::ItemGivenInFile).arg(ShortCell(file), label)
                                                    : Msg::Text(Msg::ItemGivenTwice).arg(ShortCell(file)).arg(row));
        return;
    }
    m_rowOfItem.insert(index, {m_label, number});
    const GameItem& item = m_items[index];

    ItemChange change;
    change.item = index;
    change.bytes = item.item.bytes;
    const int type = item.TypeCode();
    bool rowFailed = false;
    const auto fail = [&](const QString& column, const QString& reason) {
        problem(column, reason);
        rowFailed = true;
    };
    QList<ItemNameCell> itemNames;
    // In the order of the columns, whatever order the file has them in (JSON objects have none).
    QList<std::pair<int, qsizetype>> inOrder; // the column's place, the cell
    inOrder.reserve(cells.size());
    for (qsizetype c = 0; c < cells.size(); ++c)
        inOrder.append({m_order.value(cells[c].first, int(m_order.size())), c});
    std::stable_sort(inOrder.begin(), inOrder.end());
    for (const auto& [place, c] : inOrder) {
        const QString& column = cells[c].first;
        const QString& text = cells[c].second;
        if (column == QLatin1String(FileColumn) || !IsKnown(column))
            continue;
        if (!item.IsLoaded()) {
            if (!text.isEmpty())
                fail(column, Msg::Text(Msg::ItemNotLoaded).arg(item.problem));
            continue;
        }
        if (column == QLatin1String(TypeColumn)) {
            if (!text.trimmed().isEmpty() && SubtypeOfName(m_kind, text.trimmed()) != type)
                fail(column, Msg::Text(Msg::NotOfType).arg(ShortCell(text.trimmed()), SubtypeName(m_kind, type)));
            continue;
        }
        if (column == QLatin1String(NameColumn) || column == QLatin1String(DescriptionColumn)) {
            const bool isName = column == QLatin1String(NameColumn);
            const QByteArray& now = isName ? item.name : item.description;
            if (text == m_lists.codePage.Decode(now))
                continue;
            try {
                const QByteArray bytes = CheckedItemText(text, column, m_lists.codePage);
                (isName ? change.name : change.description) = bytes;
                change.fields.append(
                    QStringLiteral("%1: %2 -> %3").arg(column, Shown(m_lists.codePage.Decode(now)), Shown(text)));
            } catch (const ConversionError& error) {
                fail(column, WithShortCell(error.Text(), text));
            }
            continue;
        }
        if (column == QLatin1String(UnreadColumn)) {
            try {
                QByteArray bytes = WithUnreadBytes(m_kind, change.bytes, text);
                if (bytes != change.bytes) { // the runs that differ, each before and after
                    const QStringList before = UnreadBytesText(m_kind, change.bytes).split(QLatin1Char(' '));
                    const QStringList after = UnreadBytesText(m_kind, bytes).split(QLatin1Char(' '));
                    QStringList was, now;
                    for (qsizetype run = 0; run < before.size() && run < after.size(); ++run) {
                        if (before[run] != after[run]) {
                            was.append(before[run]);
                            now.append(after[run]);
                        }
                    }
                    change.fields.append(QStringLiteral("%1: %2 -> %3")
                                             .arg(column, was.join(QLatin1Char(' ')), now.join(QLatin1Char(' '))));
                    change.bytes = std::move(bytes);
                }
            } catch (const ConversionError& error) {
                fail(column, WithShortCell(error.Text(), text));
            }
            continue;
        }
        const ItemField* own = KindFieldOfType(m_kind, column, type);
        if (!own)
            own = LegacyKindField(m_kind, column, type);
        if (!own) {
            if (!text.isEmpty())
                fail(column, Msg::Text(Msg::NoSuchField).arg(SubtypeName(m_kind, type).isEmpty()
                                                                 ? QStringLiteral("this item")
                                                                 : SubtypeName(m_kind, type),
                                                               column));
            continue;
        }
        try {
            QByteArray bytes = WithColumnValue(*own, change.bytes, text, m_lists);
            if (bytes != change.bytes) { // the shown values only where something changed
                const QString before = ColumnValue(*own, change.bytes, m_lists).text;
                const QString after = ColumnValue(*own, bytes, m_lists).text;
                if (after != before)
                    change.fields.append(QStringLiteral("%1: %2 -> %3").arg(column, before, after));
                change.bytes = std::move(bytes);
            }
        } catch (const ConversionError& error) {
            if (own->namesItem && m_lists.ammo.rowOfNameMessage)
                itemNames.append({number, column, text, own, WithShortCell(error.Text(), text)});
            else
                fail(column, WithShortCell(error.Text(), text));
        }
    }
    if (rowFailed) {
        for (const ItemNameCell& cell : itemNames)
            problem(cell.column, cell.refusal);
        return;
    }
    if (!itemNames.isEmpty()) {
        m_pending.append({change, itemNames});
        return;
    }
    Keep(change);
}

void Planner::Keep(const ItemChange& change) {
    ItemChange kept = change;
    kept.prototypeChanged = kept.bytes != m_items[kept.item].item.bytes;
    if (kept.prototypeChanged || kept.name || kept.description)
        m_changes.append(kept);
}

void Planner::ResolvePendingRows() {
    if (m_pending.isEmpty())
        return;
    // A rename carried through the file: the rows named by the new names its rows give items.
    const auto key = [](const QString& text) { return text.trimmed().toCaseFolded(); };
    QHash<QString, int> renamed;
    for (const ItemChange& change : m_changes)
        if (change.name)
            if (const auto row = m_lists.ammo.rowOfNameMessage(m_items[change.item].item.MessageNumber()))
                renamed.insert(key(m_lists.codePage.Decode(*change.name)), *row);
    for (PendingRow& pending : m_pending) {
        bool failed = false;
        for (const ItemNameCell& cell : pending.cells) {
            const int row = renamed.value(key(cell.text), -1);
            if (row < 0) {
                m_rows.Add(Problem(m_label, cell.number, cell.column, cell.refusal));
                failed = true;
                continue;
            }
            const QString before = ColumnValue(*cell.field, pending.change.bytes, m_lists).text;
            if (ListRow(*cell.field, pending.change.bytes, m_lists.ammo) != row)
                StoreListRow(*cell.field, pending.change.bytes, row, m_lists.ammo);
            const QString after = ColumnValue(*cell.field, pending.change.bytes, m_lists).text;
            if (after != before)
                pending.change.fields.append(QStringLiteral("%1: %2 -> %3").arg(cell.column, before, cell.text.trimmed()));
        }
        if (!failed)
            Keep(pending.change);
    }
    m_pending.clear();
}

ImportPlan Planner::Plan() {
    ResolvePendingRows();
    ImportPlan plan;
    plan.changes = m_changes;
    qsizetype count = 0;
    for (const ProblemList* problems : {&m_read, &m_columns, &m_rows}) {
        plan.problems += problems->listed.mid(0, ListedImportProblems - plan.problems.size());
        count += problems->count;
    }
    plan.moreProblems = count - plan.problems.size();
    return plan;
}

ImportPlan PlanCsv(const QByteArray& data, Planner& planner, const QString& label) {
    QByteArrayView text(data);
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3); // a byte-order mark, as spreadsheets write one
    int records = 0;
    if (!ReadCsvRows(text, planner, label, records)) {
        // The rows before the fault may be read askew: the fault alone is said.
        ImportPlan plan;
        plan.problems.append(Msg::Text(Msg::NotCsv).arg(label).arg(records + 1));
        return plan;
    }
    if (records == 0)
        planner.ReadProblem(Msg::Text(Msg::NoHeaderRow).arg(label));
    return planner.Plan();
}

ImportPlan PlanJson(const QByteArray& data, Planner& planner, const QString& label) {
    ReadJsonRows(data, planner, label);
    return planner.Plan();
}

// Whether `data` is UTF-8 throughout, decoded a piece at a time into one small buffer.
bool IsUtf8(const QByteArray& data) {
    constexpr qsizetype Piece = 64 * 1024;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QList<QChar> buffer(utf8.requiredSpace(Piece));
    for (qsizetype at = 0; at < data.size() && !utf8.hasError(); at += Piece)
        utf8.appendToBuffer(buffer.data(), QByteArrayView(data).sliced(at, std::min(Piece, data.size() - at)));
    return !utf8.hasError();
}

// The number of the first line of `data` that is not UTF-8 (a line end is never part of a
// character, so each line decodes alone).
int FirstLineNotUtf8(const QByteArray& data) {
    int number = 1;
    for (qsizetype start = 0; start <= data.size(); ++number) {
        qsizetype end = data.indexOf('\n', start);
        if (end < 0)
            end = data.size();
        QStringDecoder utf8(QStringDecoder::Utf8);
        [[maybe_unused]] const QString line = utf8.decode(QByteArrayView(data).sliced(start, end - start));
        if (utf8.hasError())
            return number;
        start = end + 1;
    }
    return number;
}

} // namespace

QByteArray ExportItems(const QList<GameItem>& items, int typeCode, const ItemLists& lists, ExchangeFormat format,
                       char delimiter, ProtoKind kind) {
    const QList<const ItemField*> columns = typeCode < 0 ? AllKindFields(kind) : KindFieldsOf(kind, typeCode);
    QStringList names = LeadingColumns();
    for (const ItemField* column : columns)
        names.append(QLatin1String(column->name));
    const OwnColumns ownColumns = OwnColumnsOf(kind, columns);

    // Each item once (FileKey: a file items.lst names twice is one item, the first line's), of
    // the type asked for.
    QList<const GameItem*> rows;
    rows.reserve(items.size());
    QSet<QString> exported;
    exported.reserve(items.size());
    for (const GameItem& item : items) {
        const QString key = FileKey(item.fileName);
        if (exported.contains(key))
            continue;
        exported.insert(key);
        if (typeCode < 0 || item.TypeCode() == typeCode)
            rows.append(&item);
    }
    const auto eachRow = [&](auto& cells, qsizetype from, qsizetype to) {
        for (qsizetype row = from; row < to; ++row) {
            cells.BeginRow();
            VisitRow(*rows[row], ownColumns, lists, cells);
            cells.EndRow();
        }
    };
    if (format == ExchangeFormat::Csv) {
        const auto share = [&](qsizetype from, qsizetype to) {
            QByteArray out;
            out.reserve((to - from) * 300);
            {
                CsvCells cells(out, delimiter, lists.codePage);
                eachRow(cells, from, to);
            } // the share's end is set as the cells go
            return out;
        };
        // Tens of thousands of rows are made in shares on a few threads, joined in order.
        constexpr qsizetype RowsPerShare = 2000;
        const qsizetype shares =
            std::clamp<qsizetype>(rows.size() / RowsPerShare, 1, std::max(1, QThread::idealThreadCount()));
        std::vector<std::future<QByteArray>> later;
        for (qsizetype k = 1; k < shares; ++k) {
            const qsizetype from = rows.size() * k / shares;
            const qsizetype to = rows.size() * (k + 1) / shares;
            try {
                later.push_back(std::async(std::launch::async, share, from, to));
            } catch (const std::system_error&) {
                later.push_back(std::async(std::launch::deferred, share, from, to)); // no thread to be had
            }
        }
        QByteArray out;
        {
            CsvCells cells(out, delimiter, lists.codePage);
            cells.BeginRow();
            for (const QString& name : names)
                cells.Text(name);
            cells.EndRow();
        }
        QByteArray first = share(0, rows.size() / shares);
        QList<QByteArray> parts;
        qsizetype size = out.size() + first.size();
        for (std::future<QByteArray>& part : later)
            size += parts.emplaceBack(part.get()).size();
        out.reserve(size);
        out += first;
        for (const QByteArray& part : parts)
            out += part;
        return out;
    }
    JsonWriter json;
    json.Reserve(qsizetype(items.size()) * 400);
    json.BeginArray();
    JsonCells cells(json, names, lists.codePage);
    eachRow(cells, 0, rows.size());
    json.EndArray();
    return json.Take();
}

PrototypeSnapshots::PrototypeSnapshots(ProtoKind kind, const ItemLists& lists) : m_kind(kind), m_lists(lists) {}
PrototypeSnapshots::~PrototypeSnapshots() = default;

QByteArray PrototypeSnapshots::Of(const GameItem& item) {
    const int type = item.TypeCode();
    Columns& columns = m_columns[type];
    if (columns.names.isEmpty()) {
        const QList<const ItemField*> fields = KindFieldsOf(m_kind, type);
        columns.names = LeadingColumns();
        for (const ItemField* field : fields)
            columns.names.append(QLatin1String(field->name));
        // VisitRow's columns are by type + 1: this type's own fields wherever it looks
        columns.own = OwnColumns(std::max(type + 2, 1));
        for (QList<const ItemField*>& own : columns.own)
            own = fields;
    }
    JsonWriter json;
    JsonCells cells(json, columns.names, m_lists.codePage);
    cells.BeginRow();
    VisitRow(item, columns.own, m_lists, cells);
    if (item.IsLoaded()) {
        if (const QString unread = UnreadBytesText(m_kind, item.item.bytes); !unread.isEmpty()) {
            json.Key(QLatin1String(UnreadColumn));
            json.String(unread);
        }
    }
    cells.EndRow();
    return json.Take();
}

ImportTable ReadImportFile(const QByteArray& data, ExchangeFormat format, const QString& label) {
    ImportTable table;
    table.format = format;
    if (IsUtf8(data))
        table.data = data;
    else
        table.problems.append(Msg::Text(Msg::NotUtf8).arg(label).arg(FirstLineNotUtf8(data)));
    return table;
}

ImportPlan PlanImport(const QList<GameItem>& items, const ImportTable& table, const ItemLists& lists,
                      const QString& label, ProtoKind kind) {
    Planner planner(kind, items, lists, label);
    for (const QString& problem : table.problems)
        planner.ReadProblem(problem);
    if (!table.problems.isEmpty())
        return planner.Plan();
    return table.format == ExchangeFormat::Csv ? PlanCsv(table.data, planner, label)
                                               : PlanJson(table.data, planner, label);
}

ImportPlan PlanImportObjects(const QList<GameItem>& items, const QList<ImportObject>& files, const ItemLists& lists,
                             ProtoKind kind) {
    Planner planner(kind, items, lists, QString());
    for (const ImportObject& file : files) {
        planner.SetLabel(file.label);
        QSet<QString> named; // each file's unknown columns are its own problems
        if (!IsUtf8(file.data)) {
            planner.ReadProblem(Msg::Text(Msg::NotUtf8Text).arg(file.label).arg(FirstLineNotUtf8(file.data)));
            continue;
        }
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(file.data, &error);
        if (error.error != QJsonParseError::NoError)
            planner.ReadProblem(Msg::Text(Msg::NotJson).arg(file.label, error.errorString()).arg(error.offset));
        else if (!document.isObject())
            planner.ReadProblem(Msg::Text(Msg::NotAJsonObject).arg(file.label));
        else
            ReadObjectRow(document.object(), 0, named, planner);
    }
    return planner.Plan();
}

std::optional<ExchangeFormat> ExchangeFormatNamed(const QString& name) {
    if (name.compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0)
        return ExchangeFormat::Csv;
    if (name.compare(QLatin1String("json"), Qt::CaseInsensitive) == 0)
        return ExchangeFormat::Json;
    return std::nullopt;
}

std::optional<ExchangeFormat> ExchangeFormatOfFile(const QString& fileName) {
    return ExchangeFormatNamed(QFileInfo(fileName).suffix());
}
