/*
 * Builds the parts of an archive in memory and writes no file itself; the directory code takes
 * each entry's sizes, offset and order as given, so they must already match the data laid out.
 */
#include "formats/DatWriter.h"

#include "formats/DatDirectory.h"

#include <QtEndian>

#include <zlib.h>

#include <limits>

namespace {

void AppendLe32(QByteArray& bytes, std::uint32_t value) {
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}

} // namespace

bool DatEngineLess(QByteArrayView a, QByteArrayView b) {
    return CompareDatNames(a, b) < 0;
}

std::optional<QByteArray> DatDirectoryBytes(const QList<DatWriteEntry>& entries, qint64 dataSize) {
    QByteArray directory;
    AppendLe32(directory, std::uint32_t(entries.size()));
    for (const DatWriteEntry& entry : entries) {
        AppendLe32(directory, std::uint32_t(entry.name.size()));
        directory.append(entry.name);
        directory.append(char(entry.compressed ? 1 : 0));
        AppendLe32(directory, entry.unpackedSize);
        AppendLe32(directory, entry.packedSize);
        AppendLe32(directory, entry.offset);
    }
    // The 8 is the two closing integers, not yet appended: one entry with a 5-byte name makes 26
    // bytes, so 100 bytes of data give a total of 134.
    const qint64 total = dataSize + directory.size() + 8;
    if (total > qint64(std::numeric_limits<std::uint32_t>::max()))
        return std::nullopt;
    // Measured before this append, so the stored size leaves out both closing integers (26 in that
    // example).
    AppendLe32(directory, std::uint32_t(directory.size()));
    AppendLe32(directory, std::uint32_t(total));
    return directory;
}

DatStoredBytes DatStore(const QByteArray& content, int level) {
    if (content.isEmpty())
        return {content, false};
    // Worst-case room on input; compress2 replaces it with the length really written.
    uLongf size = compressBound(uLong(content.size()));
    QByteArray packed(qsizetype(size), Qt::Uninitialized);
    // A zlib failure, such as an invalid level, also falls back to the raw bytes, as does a result
    // of equal size.
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(content.constData()),
                  uLong(content.size()), level) != Z_OK ||
        qsizetype(size) >= content.size())
        return {content, false};
    packed.resize(qsizetype(size));
    return {packed, true};
}
