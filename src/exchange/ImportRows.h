#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

// Reading an exchange file a row at a time: CSV (RFC 4180, a header row, libcsv) or JSON (an
// array of objects), each row handed whole to a sink that keeps what it needs of it.

using ImportCells = QList<QPair<QString, QString>>; // column, text; a JSON null is left out

class ImportRowSink {
public:
    virtual ~ImportRowSink() = default;
    // A problem of the whole file or of a row's shape.
    virtual void ReadProblem(const QString& problem) = 0;
    // A column, at the first row that names it.
    virtual void Column(const QString& name, int row) = 0;
    // Whether the cells of the column are handed on.
    virtual bool IsKnown(const QString& column) const = 0;
    virtual void Row(int number, const ImportCells& cells) = 0;
};

// The rows of a CSV text (a byte-order mark left out already); its separator is found from
// its header row. False when it is no CSV: reading stopped in record `records` + 1.
bool ReadCsvRows(QByteArrayView text, ImportRowSink& sink, const QString& label, int& records);

// The rows of a JSON document, an array of objects; a document of another shape is a problem.
void ReadJsonRows(const QByteArray& data, ImportRowSink& sink, const QString& label);

// One object as row `number`; `named` the columns named so far, each said to the sink once.
void ReadObjectRow(const QJsonObject& object, int number, QSet<QString>& named, ImportRowSink& sink);

// A cell as a problem quotes it: the start of a cell of megabytes is all a reader can use.
QString ShortCell(const QString& text);
// "label:row:column: reason"; row 0: a file of one object, named by its label alone.
QString Problem(const QString& label, int row, const QString& column, const QString& reason);
