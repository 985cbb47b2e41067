/*
 * Assembles an archive in memory from queued entries and notes where each field lands, so a test
 * can later read or overwrite it by position. Add packs the content if asked and hands it to
 * AddRaw, which queues it unchecked; nothing is laid out before Build. Build takes the entries
 * from DirectoryOrder and writes their data first, because the records that follow need the data's
 * offsets. It leaves the builder unchanged, so more entries can be added and another archive
 * built.
 */
#include "support/DatBuilder.h"

#include "support/TempFolder.h"

#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace {

void AppendLe32(QByteArray& bytes, std::uint32_t value) {
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}

} // namespace

// The position is not checked: four bytes must lie from it to the end of the archive.
std::uint32_t DatArchive::Le32(qint64 at) const {
    return qFromLittleEndian<std::uint32_t>(bytes.constData() + at);
}

void DatArchive::PutLe32(qint64 at, std::uint32_t value) {
    qToLittleEndian(value, bytes.data() + at);
}

QString DatArchive::WriteTo(const QString& path) const {
    WriteWholeFile(path, bytes);
    return path;
}

QByteArray ZlibCompress(const QByteArray& content, int level) {
    // The worst-case size, so the output always fits; compress2 then sets it to the length really
    // used, and the array is cut to that.
    uLongf size = compressBound(uLong(content.size()));
    QByteArray packed(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(content.constData()),
                  uLong(content.size()), level) != Z_OK)
        throw std::runtime_error("zlib compress2 failed");
    packed.resize(qsizetype(size));
    return packed;
}

DatBuilder& DatBuilder::Add(const QByteArray& name, const QByteArray& content, Storage storage) {
    const bool compressed = storage == Storage::Compressed;
    return AddRaw(name, compressed ? 1 : 0, std::int32_t(content.size()), compressed ? ZlibCompress(content) : content);
}

DatBuilder& DatBuilder::AddRaw(const QByteArray& name, std::uint8_t type, std::int32_t unpackedSize,
                               const QByteArray& storedBytes) {
    m_entries.append(Entry{name, type, unpackedSize, storedBytes});
    return *this;
}

DatBuilder& DatBuilder::DataInReverseOrder(bool reverse) {
    m_reverseData = reverse;
    return *this;
}

DatBuilder& DatBuilder::KeepOrder(bool keep) {
    m_keepOrder = keep;
    return *this;
}

QList<DatBuilder::Entry> DatBuilder::DirectoryOrder() const {
    if (m_keepOrder)
        return m_entries;
    QList<std::pair<QByteArray, qsizetype>> keys; // the name as compared, the entry's index
    keys.reserve(m_entries.size());
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        QByteArray key = m_entries[i].name;
        // Only the key is cut; the entry keeps its full name, zero byte included.
        if (const qsizetype zero = key.indexOf('\0'); zero >= 0)
            key.truncate(zero); // the game compares C strings
        for (char& c : key)
            if (c >= 'A' && c <= 'Z')
                c = char(c + ('a' - 'A'));
        keys.append({key, i});
    }
    // QByteArray compares unsigned bytes, as the game does; the index keeps equal names as added.
    std::sort(keys.begin(), keys.end());
    QList<Entry> entries;
    entries.reserve(m_entries.size());
    for (const auto& key : keys)
        entries.append(m_entries[key.second]);
    return entries;
}

DatArchive DatBuilder::Build() const {
    const QList<Entry> entries = DirectoryOrder();
    DatArchive archive;
    QList<qint64> offsets(entries.size());
    for (qsizetype n = 0; n < entries.size(); ++n) {
        // With three entries in reverse, n = 0, 1, 2 writes entries 2, 1, 0. Offsets stay indexed
        // by directory position, so each record still finds its own data.
        const qsizetype i = m_reverseData ? entries.size() - 1 - n : n;
        offsets[i] = archive.bytes.size();
        archive.bytes.append(entries[i].stored);
    }

    const qint64 directoryStart = archive.bytes.size();
    archive.fileCountAt = directoryStart;
    AppendLe32(archive.bytes, std::uint32_t(entries.size()));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        DatRecordPlace place;
        place.data = offsets[i];
        place.nameLength = archive.bytes.size();
        AppendLe32(archive.bytes, std::uint32_t(entry.name.size()));
        archive.bytes.append(entry.name);
        place.type = archive.bytes.size();
        archive.bytes.append(char(entry.type));
        place.unpackedSize = archive.bytes.size();
        AppendLe32(archive.bytes, std::uint32_t(entry.unpackedSize));
        place.packedSize = archive.bytes.size();
        AppendLe32(archive.bytes, std::uint32_t(entry.stored.size()));
        place.offset = archive.bytes.size();
        AppendLe32(archive.bytes, std::uint32_t(offsets[i]));
        archive.records.append(place);
    }
    // Taken before the two closing sizes are appended, so it covers the count and records alone.
    // One entry with a 5-byte name gives 4 + (4 + 5 + 1 + 4 + 4 + 4) = 26.
    const qint64 directorySize = archive.bytes.size() - directoryStart;
    archive.directorySizeAt = archive.bytes.size();
    AppendLe32(archive.bytes, std::uint32_t(directorySize));
    archive.archiveSizeAt = archive.bytes.size();
    // The added 4 is this field itself, not yet appended. With 3 data bytes and that 26-byte
    // directory, 3 + 26 + 4 = 33 bytes are there and 37 is written.
    AppendLe32(archive.bytes, std::uint32_t(archive.bytes.size() + 4));
    return archive;
}

QByteArray SampleBytes(qsizetype size, std::uint32_t seed) {
    static const char words[] = "item weapon armor {100}{}{Leather Jacket}\r\n ammo 10mm caliber ";
    QByteArray bytes(size, Qt::Uninitialized);
    std::uint32_t state = seed * 2654435761u + 1;
    for (qsizetype i = 0; i < size; ++i) {
        // Unsigned arithmetic wraps the same everywhere, which keeps the bytes repeatable for a
        // seed.
        state = state * 1664525u + 1013904223u;
        const std::uint32_t r = state >> 24;
        // The top byte decides: 40 values in 256 give a noise byte, the rest a letter of the text
        // shifted by 0 to 3 places. For example, r = 130 shifts by 2.
        bytes[i] = r < 40 ? char(state >> 8) : words[(i + r / 64) % (sizeof(words) - 1)];
    }
    return bytes;
}
