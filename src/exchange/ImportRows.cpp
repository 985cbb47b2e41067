#include "exchange/ImportRows.h"

#include "exchange/ItemExchange.h"
#include "platform/Messages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QStringList>

#include <cmath>
#include <exception>

#include <csv.h>

namespace {

// CSV records as libcsv finds them, each handed to the sink once whole, with the cells of
// known columns alone: no more than one record is kept.
class CsvRows {
public:
    CsvRows(ImportRowSink& sink, const QString& label, char delimiter)
        : m_sink(sink), m_label(label), m_delimiter(delimiter) {}

    // False when the text is no CSV: libcsv stopped in record Records() + 1.
    bool Read(QByteArrayView text);
    int Records() const { return m_records; }

private:
    static void Field(void* field, size_t length, void* data);
    static void Record(int, void* data);
    void TakeField(QByteArrayView field);
    void TakeRecord();

    ImportRowSink& m_sink;
    QString m_label;
    char m_delimiter;
    QStringList m_header; // the column of each cell; null for one whose cells are passed over
    QSet<QString> m_named;
    int m_records = 0;      // records read whole, the header one of them
    qsizetype m_fields = 0; // in the record being read
    bool m_anyText = false; // in the record being read
    ImportCells m_cells;
    // No exception may cross libcsv's C frames: one thrown in a callback waits here, and the
    // callbacks after it do nothing.
    std::exception_ptr m_error;
};

bool CsvRows::Read(QByteArrayView text) {
    csv_parser parser;
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
    csv_set_blk_size(&parser, 64 * 1024); // libcsv grows its field buffer by this much at a time
    csv_set_delim(&parser, static_cast<unsigned char>(m_delimiter));
    // Blanks are part of a field (RFC 4180): a name that begins or ends with one keeps it, quoted
    // or not. Numbers and list values are read with blanks around them ignored all the same.
    csv_set_space_func(&parser, [](unsigned char) { return 0; });
    const size_t parsed = csv_parse(&parser, text.data(), size_t(text.size()), Field, Record, this);
    const bool failed = parsed != size_t(text.size()) || csv_fini(&parser, Field, Record, this) != 0;
    csv_free(&parser);
    if (m_error)
        std::rethrow_exception(m_error);
    return !failed;
}

void CsvRows::Field(void* field, size_t length, void* data) {
    auto* rows = static_cast<CsvRows*>(data);
    if (rows->m_error)
        return;
    try {
        rows->TakeField(QByteArrayView(static_cast<const char*>(field), qsizetype(length)));
    } catch (...) {
        rows->m_error = std::current_exception();
    }
}

void CsvRows::Record(int, void* data) {
    auto* rows = static_cast<CsvRows*>(data);
    if (rows->m_error)
        return;
    try {
        rows->TakeRecord();
    } catch (...) {
        rows->m_error = std::current_exception();
    }
}

void CsvRows::TakeField(QByteArrayView field) {
    if (m_records == 0) {
        const QString name = QString::fromUtf8(field).trimmed();
        if (m_named.contains(name)) {
            m_sink.ReadProblem(Problem(m_label, 1, name, Msg::Text(Msg::ColumnGivenTwice)));
        } else {
            m_named.insert(name);
            m_sink.Column(name, 1);
        }
        m_header.append(m_sink.IsKnown(name) ? name : QString());
    } else if (m_fields < m_header.size() && !m_header[m_fields].isNull()) {
        m_cells.append({m_header[m_fields], QString::fromUtf8(field)});
    }
    m_anyText = m_anyText || !field.isEmpty();
    ++m_fields;
}

void CsvRows::TakeRecord() {
    const int number = ++m_records;
    // A row of empty cells is what a spreadsheet leaves where rows were cleared: no item's.
    if (number > 1 && m_anyText) {
        if (m_fields != m_header.size())
            m_sink.ReadProblem(
                Problem(m_label, number, QString(), Msg::Text(Msg::WrongCellCount).arg(m_fields).arg(m_header.size())));
        else
            m_sink.Row(number, m_cells);
    }
    m_cells.clear();
    m_fields = 0;
    m_anyText = false;
}

// The separator of a CSV file's cells: a semicolon where the header row holds semicolons and no
// comma outside quotes (what spreadsheets write in the locales whose decimal mark is a comma),
// else a comma.
char DelimiterOf(QByteArrayView text) {
    bool quoted = false;
    qsizetype commas = 0;
    qsizetype semicolons = 0;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == ';')
            ++semicolons;
    }
    return commas == 0 && semicolons > 0 ? ';' : ',';
}

} // namespace

bool ReadCsvRows(QByteArrayView text, ImportRowSink& sink, const QString& label, int& records) {
    CsvRows rows(sink, label, DelimiterOf(text));
    const bool read = rows.Read(text);
    records = rows.Records();
    return read;
}

namespace {

QString JsonCellText(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // Beyond what a whole number holds no cast is made: the text says the number as it is.
        constexpr double Limit = 9223372036854775808.0; // 2^63
        if (number >= -Limit && number < Limit && double(qint64(number)) == number)
            return QString::number(qint64(number));
        if (std::isfinite(number) && std::floor(number) == number)
            return QString::number(number, 'f', 0); // a whole number, in digits: out of range
        return QString::number(number, 'g', 17);
    }
    case QJsonValue::String:
        return value.toString();
    default: // arrays and objects: no value a cell could hold
        return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
    }
}

} // namespace

void ReadObjectRow(const QJsonObject& object, int number, QSet<QString>& named, ImportRowSink& sink) {
    ImportCells cells;
    bool anyText = false;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!named.contains(it.key())) {
            named.insert(it.key());
            sink.Column(it.key(), number);
        }
        if (!it.value().isNull()) {
            cells.append({it.key(), JsonCellText(it.value())});
            anyText = anyText || !cells.last().second.isEmpty();
        }
    }
    if (anyText) // an object of empty values stands for no item
        sink.Row(number, cells);
}

// Qt reads a JSON document whole; its objects are made into rows one at a time.
void ReadJsonRows(const QByteArray& data, ImportRowSink& sink, const QString& label) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError) {
        sink.ReadProblem(Msg::Text(Msg::NotJson).arg(label, error.errorString()).arg(error.offset));
        return;
    }
    if (!document.isArray()) {
        sink.ReadProblem(Msg::Text(Msg::NotAnArrayOfObjects).arg(label));
        return;
    }
    const QJsonArray array = document.array();
    QSet<QString> named;
    for (qsizetype i = 0; i < array.size(); ++i) {
        const int number = int(i + 1);
        if (!array[i].isObject()) {
            sink.ReadProblem(Problem(label, number, QString(), Msg::Text(Msg::NotAnObject)));
            continue;
        }
        ReadObjectRow(array[i].toObject(), number, named, sink);
    }
}

// A cell as a problem quotes it: the start of a cell of megabytes is all a reader can use.
QString ShortCell(const QString& text) {
    if (text.size() <= ShownCellLength)
        return text;
    qsizetype kept = ShownCellLength - 1;
    if (text[kept - 1].isHighSurrogate())
        --kept; // never half a character
    return Msg::Text(Msg::CutCell).arg(text.left(kept));
}

// Row 0: a file of one object, named by its label alone.
QString Problem(const QString& label, int row, const QString& column, const QString& reason) {
    if (row == 0)
        return QStringLiteral("%1: %2: %3").arg(label, ShortCell(column), reason);
    return QStringLiteral("%1:%2:%3: %4").arg(label).arg(row).arg(ShortCell(column), reason);
}
