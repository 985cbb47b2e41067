#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// One directory record of a DAT archive.
struct DatRecord {
    // The stored name up to its first zero byte, rebuilt as folder part, backslash, file part.
    QByteArray name;
    // Only the low byte comes from the archive.
    std::int32_t type = 0;
    std::int32_t unpackedSize = 0;
    std::int32_t packedSize = 0;
    std::int32_t offset = 0;
};

// The directory of one archive file, read whole in one pass. Entries are found as the game
// finds them: a binary search over the names as stored, in the order they are stored, so in a
// directory out of that order some records are there and the game never finds them.
class DatDirectory {
public:
    // Throws IoError "Unable to read <path>" when the file cannot be read, and IoError
    // "Damaged archive <path>" when its trailer or a record does not fit inside the file.
    static std::shared_ptr<const DatDirectory> Read(const QString& nativePath);

    // Records in directory order.
    const std::vector<DatRecord>& Records() const { return m_records; }
    // A record's name as the archive stores it, up to its first zero byte: what the game compares.
    const QByteArray& StoredName(std::size_t record) const { return m_stored[record]; }
    // The record whose name (as RebuildDatName forms it) is `key`, any letter case, as the game's
    // search finds it: the C library's bsearch over the stored names in directory order, compared
    // by CompareDatNames, for the stored form of `key` ("readme.txt" for "\readme.txt", which the
    // lookups ask for; the game's own archives hold no other form). Null when the search meets no
    // such record, though one may be there.
    const DatRecord* Find(QByteArrayView key) const;
    // Whether each stored name sorts at or after the one before it, the order the game's search
    // needs to find every name the directory holds.
    bool InGameOrder() const { return m_inGameOrder; }
    // The records the game's search, asked for a record's stored name, never gives (indexes into
    // Records(), ascending): those it misses in a directory out of order, and of the records that
    // share a name whatever the letter case, every one but the one it gives. The game cannot open
    // them, and no lookup gives them.
    const std::vector<std::uint32_t>& Missed() const { return m_missed; }
    // Whether the record is none of Missed().
    bool IsFound(std::size_t record) const;

private:
    static constexpr std::size_t NotFound = std::size_t(-1);
    // The game's bsearch for a stored name: the record's index, or NotFound.
    std::size_t Search(QByteArrayView stored) const;
    void FindMissed();

    std::vector<DatRecord> m_records;
    std::vector<QByteArray> m_stored; // sharing the record's name where the two are the same
    bool m_storedAsLookedUp = true;   // every stored name is its record's name, as in the game's archives
    bool m_inGameOrder = true;
    std::vector<std::uint32_t> m_missed;
};

// The order of two names as the game compares them (its compat_stricmp): ASCII letters
// lower-cased on both sides, then byte by byte as unsigned values, a name before any longer
// name it begins. Negative, zero or positive, as strcmp gives.
int CompareDatNames(QByteArrayView a, QByteArrayView b);

// The name as the lookups ask for it: folder part, one backslash, file part, split at the last
// backslash or colon; a name without either becomes "\" + name. Bytes after a zero byte are dropped.
QByteArray RebuildDatName(QByteArrayView stored);

// A name lower-cased in the ASCII range only: names that CompareDatNames finds equal have one key.
QByteArray DatLookupKey(QByteArray name);

// The directory of the archive at `nativePath`, kept between calls and read again only when the
// file's stamp changes. Null when there is no such file.
std::shared_ptr<const DatDirectory> DatDirectoryOf(const QString& nativePath);

// Drops every kept directory.
void ForgetDatDirectories();
