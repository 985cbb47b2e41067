#pragma once

#include "formats/TextCodec.h"
#include "game/LayeredFiles.h"
#include "platform/FileStamp.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

struct DatRecord;
class MessageSink;
struct GameFolder;
class QIODevice;

// Reading single files out of the game's DAT archives and the other layers of its load order,
// in memory: nothing is copied into the loose files to be read (game/LayerWrite writes them).
// Archive paths, inner paths and folders are written the Windows way, with backslashes.

// One archive entry as the lookup found it.
struct TDanePliku {
    // The inner path as compared (folder part, backslash, file part), in the case stored.
    QString Name;
    std::int32_t PackedSize = 0;
    std::int32_t UnpackedSize = 0;
    // 1: the stored bytes are a zlib stream; anything else: stored as they are.
    std::int32_t EntryType = 0;
    // Position of the entry's first stored byte in the archive.
    std::int32_t Offset = 0;
};

// The entry the last successful FindDatEntry found; a lookup that finds nothing leaves it alone.
extern TDanePliku FoundEntry;

// True, with FoundEntry filled, when the archive exists and the game finds an entry named
// `innerPath` in it (in the code page of the game's texts, ASCII letters compared without regard
// to case; a name without folder is "\" + name), by its own search (DatDirectory::Find): in a
// directory out of the game's order an entry that is there may not be found, and of entries
// whose names differ in letter case alone the one the search meets is. False when the archive
// does not exist or the game finds no such entry. A damaged directory throws IoError
// "Damaged archive <path>".
bool FindDatEntry(const QString& archivePath, const QString& innerPath,
                  const GameCodePage& codePage = GameCodePage());

// Every record of the archive's directory that FindDatEntry finds, in directory order, named as
// it names them: the records the game cannot find (DatDirectory::Missed) are left out, as the
// game cannot open them. Empty when the archive does not exist.
QList<TDanePliku> ListDatEntries(const QString& archivePath, const GameCodePage& codePage = GameCodePage());

// Writes the entry (sizes and offset as decimal text, as FindDatEntry reported them) to
// `destinationFolder` under the part of `innerPath` after its last "\", "/" or ":".
// - archive missing: nothing is written, nothing shown;
// - a file name that is empty, "." or "..": QuillonError, nothing written;
// - the destination file cannot be created: "Nie udało się utworzyć pliku", nothing written;
// - a stored entry, once placed: "zmieniono nazwe pliku";
// - a damaged entry: IoError "Damaged archive <path>"; a number that is not one: ConversionError.
// The file appears whole or not at all: any existing file counts as extracted for the callers.
void ExtractDatEntry(const QString& archivePath, const QString& innerPath, const QString& unpackedSize,
                     const QString& packedSize, const QString& offset, int entryType, const QString& destinationFolder,
                     MessageSink& messages);

// Inflates the zlib stream (RFC 1950, with its header) held in the next `packedSize` bytes of
// `source` into `output`, which must receive exactly `count` bytes: a damaged or short stream,
// or one that holds more, throws IoError "Damaged archive <source's name>". Bytes after the
// end of the stream are not looked at. The caller commits or discards `output`.
void InflateToFile(QIODevice& source, qint64 packedSize, QFileDevice& output, qint64 count, const QString& sourceName);

// The game reads its files from the layers of its load order (LoadOrder.h): the loose files of
// data\, then mods, extra patches, patch archives, critter.dat and master.dat. "Below the loose
// files" is every layer but data\: where a file comes from when data\ has none.

// The first `count` bytes (fewer when the file is shorter) of the copy of `relativeFolder` +
// `fileName` the load order gives below the loose files, and the index of its layer, read in
// memory: nothing is written. Nothing when no layer holds it. Damaged archives as above; a
// damaged entry or master.dat throws IoError "Damaged archive <path>".
struct LayeredCopy {
    QByteArray bytes;
    int layer = -1;
    qint64 size = 0; // of the whole copy, however few bytes were read
};
std::optional<LayeredCopy> ReadLowerCopy(const GameFolder& game, const QString& relativeFolder,
                                         const QString& fileName, qint64 count, MessageSink& messages);
// The same among the layers above the loose files (whose copy the game loads instead); nothing
// when data\ holds the loose files, as nothing is above it.
std::optional<LayeredCopy> ReadAboveCopy(const GameFolder& game, const QString& relativeFolder,
                                         const QString& fileName, qint64 count, MessageSink& messages);
// Its bytes alone; empty when no layer holds it.
QByteArray ReadFromLowerLayers(const GameFolder& game, const QString& relativeFolder, const QString& fileName,
                               qint64 count, MessageSink& messages);

// How much of an archive entry a reader that wants the whole file asks for.
inline constexpr qint64 WholeGameFile = qint64(1) << 30;

// The game file `archiveFolder` + `name` (as the archives name it, "proto\\items\\") whole as the
// game reads it: loose under data\, else the copy below the loose files; nothing when no layer
// has it. Throws IoError as they do.
std::optional<QByteArray> ReadGameFile(const GameFolder& game, const QString& archiveFolder, const QString& name,
                                       MessageSink& messages);

// Where ReadGameFile finds a file, and what tells this copy from a later one: what is drawn or
// worked out from the file may be kept while its origin's key is the same.
struct GameFileOrigin {
    LayeredEntry entry; // its layer, and the file or the archive's entry
    FileStamp stamp;    // of the file, or of the archive holding it
    // The layer, the inner path and the stamp in one text.
    QString Key(const QString& innerPath) const;
};
std::optional<GameFileOrigin> LocateGameFile(const GameFolder& game, const QString& archiveFolder, const QString& name,
                                             MessageSink& messages);
// The file from where LocateGameFile found it, its first `count` bytes at most. Throws IoError
// as ReadGameFile does.
QByteArray ReadGameFileAt(const GameFolder& game, const GameFileOrigin& origin, qint64 count = WholeGameFile);

// The inner path in the archives' single-byte form (the game's code page) as their
// directories index it; none when it holds a character no stored name can hold.
std::optional<QByteArray> LookupKeyOf(const QString& innerPath, const GameCodePage& codePage);

// Entries of one archive by their records: Read gives up to `count` bytes of the entry
// `record`, read and inflated in memory. The archive stays open from the first read while the
// reader lives, for reading thousands of entries. Uses nothing shared: a worker thread with its
// own DatDirectory and reader may use them, one thread per reader. A damaged entry throws
// IoError "Damaged archive <path>".
class DatRecordReader {
public:
    explicit DatRecordReader(const QString& archivePath);
    ~DatRecordReader();
    DatRecordReader(const DatRecordReader&) = delete;
    DatRecordReader& operator=(const DatRecordReader&) = delete;
    QByteArray Read(const DatRecord& record, qint64 count);

private:
    QFile m_archive;
};
