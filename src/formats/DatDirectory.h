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

// The directory of one archive file, read whole in one pass and indexed by name.
class DatDirectory {
public:
    // Throws IoError "Unable to read <path>" when the file cannot be read, and IoError
    // "Damaged archive <path>" when its trailer or a record does not fit inside the file.
    static std::shared_ptr<const DatDirectory> Read(const QString& nativePath);

    // Records in directory order.
    const std::vector<DatRecord>& Records() const { return m_records; }
    // The first record in directory order whose key (DatLookupKey of its name) is `key`.
    const DatRecord* Find(const QByteArray& key) const;

private:
    void Index();

    std::vector<DatRecord> m_records;
    // Open addressing over the names whatever their ASCII letter case: a slot holds a record's
    // index + 1 (0: empty), the first record of each key. Built with no key of its own per record.
    std::vector<std::uint32_t> m_slots;
};

// The name as the lookup compares it: folder part, one backslash, file part, split at the last
// backslash or colon; a name without either becomes "\" + name. Bytes after a zero byte are dropped.
QByteArray RebuildDatName(QByteArrayView stored);

// A name lower-cased in the ASCII range only, the form names are compared in.
QByteArray DatLookupKey(QByteArray name);

// The directory of the archive at `nativePath`, kept between calls and read again only when the
// file's stamp changes. Null when there is no such file.
std::shared_ptr<const DatDirectory> DatDirectoryOf(const QString& nativePath);

// Drops every kept directory.
void ForgetDatDirectories();
