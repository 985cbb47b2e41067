/*
 * Turns the bytes no field covers into text and back, with one map of read bytes behind both
 * directions. The writer groups the unmarked bytes into runs, and the parser accepts a run only
 * where the same map leaves every byte unmarked. Both take the subtype from the prototype's own
 * bytes.
 */
#include "items/UnreadBytes.h"

#include "items/KindFieldTables.h"
#include "items/KindFields.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

#include <QRegularExpression>

#include <vector>

namespace {

// Which of the first `size` bytes a field of the kind and subtype reads.
std::vector<bool> ReadBytes(ProtoKind kind, int subtype, qsizetype size) {
    // A negative size gives an empty map. A field reaching past the end of a short prototype is
    // marked only up to that end.
    std::vector<bool> read(size_t(std::max<qsizetype>(size, 0)), false);
    const auto mark = [&](const ProtoLayout::Field& field) {
        for (int at = field.offset; at < field.End() && at < size; ++at)
            read[size_t(at)] = true;
    };
    for (const ItemField* field : KindFieldsOf(kind, subtype))
        mark(field->field);
    // These codes choose the field table, so they count as read even if the table omits them;
    // otherwise a text could change the subtype under the map.
    if (kind == ProtoKind::Items)
        mark(ProtoLayout::Common::ItemTypeCode);
    else if (kind == ProtoKind::Scenery)
        mark(ScenerySubtypeField);
    return read;
}

QString Hex(qint64 offset) {
    return QStringLiteral("0x") + QString::number(offset, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

} // namespace

QList<ByteRun> UnreadRuns(ProtoKind kind, int subtype, qsizetype size) {
    const std::vector<bool> read = ReadBytes(kind, subtype, size);
    QList<ByteRun> runs;
    for (int at = 0; at < int(read.size()); ++at) {
        if (read[size_t(at)])
            continue;
        // A byte extends the last run only if it adjoins it: unread bytes 12, 13 and 40 give {12,
        // 2} and {40, 1}.
        if (!runs.isEmpty() && runs.last().offset + runs.last().length == at)
            ++runs.last().length;
        else
            runs.append({at, 1});
    }
    return runs;
}

QString UnreadBytesText(ProtoKind kind, const QByteArray& bytes) {
    QStringList parts;
    for (const ByteRun& run : UnreadRuns(kind, SubtypeOf(kind, bytes), bytes.size()))
        parts.append(Hex(run.offset) + QLatin1Char(':') +
                     QString::fromLatin1(bytes.mid(run.offset, run.length).toHex().toUpper()));
    return parts.join(QLatin1Char(' '));
}

QByteArray WithUnreadBytes(ProtoKind kind, QByteArray bytes, const QString& text) {
    // Eight hex digits at most keep the offset within qint64, and whole pairs mean no half byte
    // reaches fromHex.
    static const QRegularExpression Run(QStringLiteral("^0[xX]([0-9A-Fa-f]{1,8}):((?:[0-9A-Fa-f]{2})+)$"));
    const std::vector<bool> read = ReadBytes(kind, SubtypeOf(kind, bytes), bytes.size());
    for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = Run.match(part);
        if (!match.hasMatch())
            throw ConversionError(Msg::Text(Msg::NotAnUnreadRun).arg(part));
        const qint64 offset = match.captured(1).toLongLong(nullptr, 16);
        const QByteArray run = QByteArray::fromHex(match.captured(2).toLatin1());
        // The whole run is checked before it is written, and the end test must precede the map
        // lookup. Replacing equal lengths keeps the map valid for later runs; where runs overlap,
        // the later one wins.
        for (qint64 at = offset; at < offset + run.size(); ++at)
            if (at >= bytes.size() || read[size_t(at)])
                throw ConversionError(Msg::Text(Msg::NotAnUnreadByte).arg(part, Hex(at)));
        bytes.replace(qsizetype(offset), run.size(), run);
    }
    return bytes;
}
