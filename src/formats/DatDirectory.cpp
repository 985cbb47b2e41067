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

// Folds ASCII letters only; other bytes stay as stored, so the key depends on no locale or code
// page.
QByteArray DatLookupKey(QByteArray name) {
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return name;
}

namespace {

int AsciiLower(std::uint8_t c) {
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

} // namespace

int CompareDatNames(QByteArrayView a, QByteArrayView b) {
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype k = 0; k < common; ++k) {
        if (a[k] == b[k])
            continue; // the common case: sorted names share long prefixes
        const int order = AsciiLower(std::uint8_t(a[k])) - AsciiLower(std::uint8_t(b[k]));
        if (order != 0)
            return order;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

std::size_t DatDirectory::Search(QByteArrayView stored) const {
    // The classic bsearch, which the game calls: which record it meets, and whether it meets one
    // at all in a directory out of order, depends on these very steps.
    std::size_t low = 0;
    std::size_t high = m_stored.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const int order = CompareDatNames(stored, m_stored[middle]);
        if (order < 0)
            high = middle;
        else if (order > 0)
            low = middle + 1;
        else
            return middle;
    }
    return NotFound;
}

const DatRecord* DatDirectory::Find(QByteArrayView key) const {
    const auto searched = [&](QByteArrayView stored) -> const DatRecord* {
        const std::size_t record = Search(stored);
        return record != NotFound && CompareDatNames(m_records[record].name, key) == 0 ? &m_records[record] : nullptr;
    };
    if (const DatRecord* record = searched(key))
        return record;
    // The game compares the names as stored: a record stored without folder ("readme.txt",
    // "\readme.txt" to the lookups) or split by a colon ("data:x.lst" for "data\x.lst") is
    // searched for in that form.
    const qsizetype split = key.lastIndexOf('\\');
    if (m_storedAsLookedUp || split < 0)
        return nullptr;
    QByteArray colon = key.toByteArray();
    colon[split] = ':';
    if (const DatRecord* record = searched(colon))
        return record;
    return split == 0 ? searched(key.sliced(1)) : nullptr;
}

bool DatDirectory::IsFound(std::size_t record) const {
    return !std::binary_search(m_missed.begin(), m_missed.end(), std::uint32_t(record));
}

void DatDirectory::FindMissed() {
    const std::size_t count = m_stored.size();
    bool equalNames = false;
    for (std::size_t k = 1; k < count && m_inGameOrder; ++k) {
        const int order = CompareDatNames(m_stored[k - 1], m_stored[k]);
        m_inGameOrder = order <= 0;
        equalNames = equalNames || order == 0;
    }
    // In order, the search finds every name, and of a run of equal names the one it meets: only
    // such runs need a search of their own. Out of order, each record is looked up by its name.
    if (m_inGameOrder && !equalNames)
        return;
    for (std::size_t first = 0; first < count;) {
        std::size_t end = first + 1;
        if (m_inGameOrder)
            while (end < count && CompareDatNames(m_stored[first], m_stored[end]) == 0)
                ++end;
        const bool alone = m_inGameOrder && end - first == 1;
        const std::size_t found = alone ? first : Search(m_stored[first]);
        for (std::size_t k = first; k < end; ++k)
            if (found != k)
                m_missed.push_back(std::uint32_t(k));
        first = end;
    }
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
    directory->m_stored.reserve(directory->m_records.capacity());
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

        QByteArrayView stored(name, nameLength);
        if (const qsizetype zero = stored.indexOf('\0'); zero >= 0)
            stored = stored.first(zero); // the game reads the name as a C string
        DatRecord record;
        record.name = RebuildDatName(stored);
        const bool asLookedUp = QByteArrayView(record.name) == stored;
        directory->m_storedAsLookedUp = directory->m_storedAsLookedUp && asLookedUp;
        directory->m_stored.push_back(asLookedUp ? record.name : stored.toByteArray());
        record.type = std::uint8_t(fields[0]);
        record.unpackedSize = qint32(Le32(fields + 1));
        record.packedSize = qint32(Le32(fields + 5));
        record.offset = qint32(Le32(fields + 9));

        directory->m_records.push_back(std::move(record));
        at += RecordFixedBytes + nameLength;
    }
    directory->FindMissed();
    return directory;
}

std::shared_ptr<const DatDirectory> DatDirectoryOf(const QString& nativePath) {
    // Taken before the read, so a file that changes meanwhile is kept under its older stamp and
    // read again on the next call.
    const FileStamp stamp = StampOf(nativePath);
    auto& kept = Kept();
    if (!stamp.exists) {
        kept.remove(nativePath);
        return nullptr;
    }
    const auto found = kept.constFind(nativePath);
    if (found != kept.cend() && found->stamp == stamp)
        return found->directory;

    // Removed before the read, so a read that throws leaves no outdated entry behind.
    kept.remove(nativePath);
    auto directory = DatDirectory::Read(nativePath);
    // The store is emptied as a whole once it is full. Directories that callers still hold live on
    // through their shared pointers.
    if (kept.size() >= MaxKeptDirectories)
        kept.clear();
    kept.insert(nativePath, KeptDirectory{stamp, directory});
    return directory;
}

void ForgetDatDirectories() {
    Kept().clear();
}
