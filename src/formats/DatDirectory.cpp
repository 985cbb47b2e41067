#include "formats/DatDirectory.h"

#include "platform/Errors.h"
#include "platform/FileStamp.h"
#include "platform/Messages.h"

#include <QFile>
#include <QHash>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr qint64 TrailerBytes = 8;   // directory size, archive size
constexpr qint64 FileCountBytes = 4; // counted in the directory size, never read
constexpr qint64 RecordFixedBytes = 4 + 1 + 4 + 4 + 4;
// The real archives are three; a few more paths (tests, fuzzing) must not pile up.
constexpr int MaxKeptDirectories = 8;

[[noreturn]] void ThrowDamaged(const QString& path) {
    throw IoError(Msg::Text(Msg::DamagedArchive).arg(path));
}

std::uint32_t Le32(const char* at) {
    return qFromLittleEndian<std::uint32_t>(at);
}

struct KeptDirectory {
    FileStamp stamp;
    std::shared_ptr<const DatDirectory> directory;
};

QHash<QString, KeptDirectory>& Kept() {
    static QHash<QString, KeptDirectory> kept;
    return kept;
}

} // namespace

QByteArray RebuildDatName(QByteArrayView stored) {
    const qsizetype zero = stored.indexOf('\0');
    if (zero >= 0)
        stored = stored.first(zero);
    const qsizetype split = std::max(stored.lastIndexOf('\\'), stored.lastIndexOf(':'));
    if (split >= 0 && stored[split] == '\\')
        return stored.toByteArray(); // the form it is rebuilt to already
    QByteArray rebuilt;
    rebuilt.reserve(stored.size() + 1);
    if (split >= 0)
        rebuilt.append(stored.first(split));
    rebuilt.append('\\');
    rebuilt.append(stored.sliced(split + 1));
    return rebuilt;
}

QByteArray DatLookupKey(QByteArray name) {
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return name;
}

namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// FNV-1a of the name lower-cased in the ASCII range.
std::size_t KeyHash(QByteArrayView name) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : name)
        hash = (hash ^ std::uint8_t(AsciiLower(c))) * 1099511628211ull;
    return std::size_t(hash ^ (hash >> 29));
}

bool SameKey(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype k = 0; k < a.size(); ++k)
        if (AsciiLower(a[k]) != AsciiLower(b[k]))
            return false;
    return true;
}

} // namespace

void DatDirectory::Index() {
    std::size_t size = 16;
    while (size < 2 * m_records.size())
        size *= 2;
    m_slots.assign(size, 0);
    for (std::size_t record = 0; record < m_records.size(); ++record) {
        const QByteArray& name = m_records[record].name;
        for (std::size_t slot = KeyHash(name) & (size - 1);; slot = (slot + 1) & (size - 1)) {
            if (m_slots[slot] == 0) {
                m_slots[slot] = std::uint32_t(record + 1);
                break;
            }
            if (SameKey(m_records[m_slots[slot] - 1].name, name))
                break; // the first record of a key is the one found
        }
    }
}

const DatRecord* DatDirectory::Find(const QByteArray& key) const {
    if (m_slots.empty())
        return nullptr;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = KeyHash(key) & mask; m_slots[slot] != 0; slot = (slot + 1) & mask) {
        const DatRecord& record = m_records[m_slots[slot] - 1];
        if (SameKey(record.name, key))
            return &record;
    }
    return nullptr;
}

std::shared_ptr<const DatDirectory> DatDirectory::Read(const QString& nativePath) {
    QFile file(nativePath);
    if (!file.open(QIODevice::ReadOnly))
        throw IoError(Msg::Text(Msg::UnableToRead).arg(nativePath));
    const qint64 fileSize = file.size();
    if (fileSize < TrailerBytes)
        ThrowDamaged(nativePath);
    char trailer[TrailerBytes];
    if (!file.seek(fileSize - TrailerBytes) || file.read(trailer, TrailerBytes) != TrailerBytes)
        throw IoError(Msg::Text(Msg::UnableToRead).arg(nativePath));

    // The stored archive size, not the file's length, places the directory; both values must
    // leave room for the file count and the trailer inside the file.
    const qint64 directorySize = Le32(trailer);
    const qint64 archiveSize = Le32(trailer + 4);
    if (archiveSize > fileSize || directorySize < FileCountBytes || directorySize + TrailerBytes > archiveSize)
        ThrowDamaged(nativePath);
    const qint64 recordsStart = archiveSize - directorySize - TrailerBytes + FileCountBytes;
    const qint64 recordsSize = directorySize - FileCountBytes;

    // One read for the whole directory: the per-field reads of a record walk are what makes
    // a 30,000-entry master.dat slow.
    QByteArray bytes(recordsSize, Qt::Uninitialized);
    if (!file.seek(recordsStart) || file.read(bytes.data(), recordsSize) != recordsSize)
        throw IoError(Msg::Text(Msg::UnableToRead).arg(nativePath));

    auto directory = std::make_shared<DatDirectory>();
    directory->m_records.reserve(std::size_t(recordsSize / (RecordFixedBytes + 12)));
    const char* data = bytes.constData();
    qint64 at = 0;
    while (at < recordsSize) {
        if (recordsSize - at < RecordFixedBytes)
            ThrowDamaged(nativePath);
        const qint64 nameLength = qint32(Le32(data + at));
        if (nameLength < 0 || nameLength > recordsSize - at - RecordFixedBytes)
            ThrowDamaged(nativePath);
        const char* name = data + at + 4;
        const char* fields = name + nameLength;

        DatRecord record;
        record.name = RebuildDatName(QByteArrayView(name, nameLength));
        record.type = std::uint8_t(fields[0]);
        record.unpackedSize = qint32(Le32(fields + 1));
        record.packedSize = qint32(Le32(fields + 5));
        record.offset = qint32(Le32(fields + 9));

        directory->m_records.push_back(std::move(record));
        at += RecordFixedBytes + nameLength;
    }
    directory->Index();
    return directory;
}

std::shared_ptr<const DatDirectory> DatDirectoryOf(const QString& nativePath) {
    const FileStamp stamp = StampOf(nativePath);
    auto& kept = Kept();
    if (!stamp.exists) {
        kept.remove(nativePath);
        return nullptr;
    }
    const auto found = kept.constFind(nativePath);
    if (found != kept.cend() && found->stamp == stamp)
        return found->directory;

    kept.remove(nativePath);
    auto directory = DatDirectory::Read(nativePath);
    if (kept.size() >= MaxKeptDirectories)
        kept.clear();
    kept.insert(nativePath, KeptDirectory{stamp, directory});
    return directory;
}

void ForgetDatDirectories() {
    Kept().clear();
}
