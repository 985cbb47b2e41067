#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <cstdint>
#include <optional>

// Writing DAT2 archives as the game reads them: the entries' data back to back from offset 0,
// then the directory (the file count, then per entry its name length, name, type, unpacked size,
// packed size and offset), then the directory's size (file count and records) and the archive's
// size; every integer 32-bit little-endian.

// The order the engine's lookup needs the directory in: it finds an entry by a binary search
// that compares names without regard to ASCII letter case, byte by byte as unsigned
// (CompareDatNames).
bool DatEngineLess(QByteArrayView a, QByteArrayView b);

// One entry of the directory.
struct DatWriteEntry {
    QByteArray name; // as stored: relative to the archive's root, backslashes
    bool compressed = false;
    std::uint32_t unpackedSize = 0;
    std::uint32_t packedSize = 0;
    std::uint32_t offset = 0;
};

// The directory and the trailer that end an archive whose data takes `dataSize` bytes; the
// entries in the order given (the caller sorts them). Nothing when the archive would outgrow the
// format's 4 GiB.
std::optional<QByteArray> DatDirectoryBytes(const QList<DatWriteEntry>& entries, qint64 dataSize);

// An entry's bytes as the archive stores them: a zlib stream (RFC 1950) at `level`, or the bytes
// themselves where compressing does not make them smaller (an empty file among them).
struct DatStoredBytes {
    QByteArray bytes;
    bool compressed = false;
};
DatStoredBytes DatStore(const QByteArray& content, int level);
