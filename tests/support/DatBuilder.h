#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

// Where the fields of one directory record, and the entry's data, sit in a built archive.
struct DatRecordPlace {
    qint64 nameLength = 0;
    qint64 type = 0;
    qint64 unpackedSize = 0;
    qint64 packedSize = 0;
    qint64 offset = 0;
    qint64 data = 0;
};

// A built archive: its bytes, and the places of its fields so a test can damage them.
struct DatArchive {
    QByteArray bytes;
    QList<DatRecordPlace> records; // in directory order
    qint64 fileCountAt = 0;
    qint64 directorySizeAt = 0;
    qint64 archiveSizeAt = 0;

    std::uint32_t Le32(qint64 at) const;
    void PutLe32(qint64 at, std::uint32_t value);
    // Writes the bytes to `path`, creating its folders; returns `path`.
    QString WriteTo(const QString& path) const;
};

// Builds DAT2 archives laid out as the game's: entry data back to back from offset 0, then the
// file count, the directory records (name length, name, type, unpacked size, packed size,
// offset), the directory size (file count and records) and the archive size (the file length).
// All integers 32-bit little-endian. The directory is sorted as the game's search needs it (names
// as stored up to a zero byte, ASCII letters lower-cased, unsigned bytes; equal names in the order
// added), unless KeepOrder asks for the order entries were added in.
class DatBuilder {
public:
    enum class Storage { Compressed, Stored };

    // `name` is stored byte for byte (backslashes, any letter case). Compressed entries are
    // zlib streams with their header, level 9.
    DatBuilder& Add(const QByteArray& name, const QByteArray& content, Storage storage = Storage::Compressed);
    DatBuilder& AddStored(const QByteArray& name, const QByteArray& content) {
        return Add(name, content, Storage::Stored);
    }
    // Stored bytes, type byte and unpacked size exactly as given, for entries that lie.
    DatBuilder& AddRaw(const QByteArray& name, std::uint8_t type, std::int32_t unpackedSize,
                       const QByteArray& storedBytes);
    // Writes the entries' data in the reverse of directory order, so readers must use the offsets.
    DatBuilder& DataInReverseOrder(bool reverse = true);
    // Writes the directory in the order entries were added, which the game's search may not find
    // them all in.
    DatBuilder& KeepOrder(bool keep = true);

    DatArchive Build() const;
    QString WriteTo(const QString& path) const { return Build().WriteTo(path); }

private:
    struct Entry {
        QByteArray name;
        std::uint8_t type = 0;
        std::int32_t unpackedSize = 0;
        QByteArray stored;
    };
    // The entries in directory order.
    QList<Entry> DirectoryOrder() const;

    QList<Entry> m_entries;
    bool m_reverseData = false;
    bool m_keepOrder = false;
};

// `content` as a zlib stream (RFC 1950 header and Adler-32 trailer).
QByteArray ZlibCompress(const QByteArray& content, int level = 9);

// `size` bytes that compress about as well as game files do (text-like runs mixed with noise),
// the same for the same seed.
QByteArray SampleBytes(qsizetype size, std::uint32_t seed = 1);
