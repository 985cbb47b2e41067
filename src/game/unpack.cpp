#include "game/unpack.h"

#include "formats/DatDirectory.h"
#include "formats/TextCodec.h"
#include "formats/TextLines.h"
#include "game/GameFolder.h"
#include "game/LayeredFiles.h"
#include "platform/Errors.h"
#include "platform/GamePath.h"
#include "platform/Messages.h"
#include "platform/UiServices.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <zlib.h>

#include <algorithm>
#include <memory>
#include <new>
#include <optional>

TDanePliku FoundEntry;

namespace {

constexpr qint64 ChunkBytes = 65536;
// Inflation works in larger pieces: zlib copies its window after every call that does not
// finish the stream, so an entry of a few megabytes is best done in one call. Bounded, since
// a damaged entry may claim any size.
constexpr qint64 MaxInflateInputBytes = 4 * 1024 * 1024;
constexpr qint64 MaxInflateOutputBytes = 16 * 1024 * 1024;
constexpr int CompressedType = 1;

[[noreturn]] void ThrowDamaged(const QString& path) {
    throw IoError(Msg::Text(Msg::DamagedArchive).arg(path));
}

// The entry of a directory record, its name decoded from the archive's single-byte form in the
// code page of the game's texts (a picture named with Polish or Czech letters is stored in 1250).
TDanePliku ToEntry(const DatRecord& record, const std::optional<GameCodePage>& codePage) {
    TDanePliku entry;
    if (codePage) // a read of the entry alone needs no name
        entry.Name = codePage->Decode(record.name);
    entry.PackedSize = record.packedSize;
    entry.UnpackedSize = record.unpackedSize;
    entry.EntryType = record.type;
    entry.Offset = record.offset;
    return entry;
}

int ParseDecimal(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        throw ConversionError(Msg::Text(Msg::NotAValidInteger).arg(text));
    return value;
}

// The part of the inner path after its last "\", "/" or ":". An archive or a list file must
// never make us write outside the destination folder, so a name that is not a plain file name
// there ("", ".", "..") is refused.
QString OutputFileName(const QString& innerPath) {
    qsizetype split = -1;
    for (const char separator : {'\\', '/', ':'})
        split = std::max(split, innerPath.lastIndexOf(QLatin1Char(separator)));
    const QString name = innerPath.mid(split + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QChar(0)))
        throw QuillonError(Msg::Text(Msg::UnsafeEntryName).arg(innerPath));
    return name;
}

void WriteAll(QFileDevice& output, const char* data, qint64 size) {
    if (output.write(data, size) != size)
        throw IoError(Msg::Text(Msg::UnableToWriteBecause).arg(output.fileName(), output.errorString()));
}

void CopyStored(QIODevice& source, qint64 count, QFileDevice& output, const QString& sourceName) {
    auto buffer = std::make_unique_for_overwrite<char[]>(ChunkBytes);
    for (qint64 remaining = count; remaining > 0;) {
        const qint64 wanted = std::min(remaining, ChunkBytes);
        // A short read is an archive that ends before the entry does: stop, never wait.
        if (source.read(buffer.get(), wanted) != wanted)
            ThrowDamaged(sourceName);
        WriteAll(output, buffer.get(), wanted);
        remaining -= wanted;
    }
}

class InflateStream {
public:
    InflateStream() {
        // inflateInit, not inflateInit2 with negative bits: the zlib header is required.
        const int result = inflateInit(&m_stream);
        if (result == Z_MEM_ERROR)
            throw std::bad_alloc();
        if (result != Z_OK)
            throw IoError(Msg::Text(Msg::UnknownError));
    }
    ~InflateStream() { inflateEnd(&m_stream); }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;
    z_stream* operator->() { return &m_stream; }
    z_stream* get() { return &m_stream; }

private:
    z_stream m_stream{};
};

// Opens the archive `source` names and puts it at the entry's first stored byte; an entry that
// does not lie within the archive, or a stored one whose two sizes differ, is damage.
void OpenAtEntry(QFile& source, qint64 offset, qint64 packed, qint64 unpacked, int entryType) {
    const QString path = source.fileName();
    if (!source.isOpen() && !source.open(QIODevice::ReadOnly))
        throw IoError(Msg::Text(Msg::UnableToRead).arg(path));
    if (offset < 0 || packed < 0 || unpacked < 0 || packed > source.size() - offset ||
        (entryType != CompressedType && packed != unpacked))
        ThrowDamaged(path);
    if (!source.seek(offset))
        throw IoError(Msg::Text(Msg::UnableToRead).arg(path));
}

// The copy of `innerPath` the load order gives below the loose files; nothing when no layer
// holds it. Leaves FoundEntry alone: readers in worker threads call it too.
std::optional<LayeredEntry> FindBelowLooseFiles(const GameFolder& game, const QString& innerPath,
                                                MessageSink& messages) {
    return game.Layers()->FindBelowLoose(innerPath, game.codePage, *game.damagedArchives,
                                         [&messages](const QString& text) { messages.ShowMessage(text); });
}

// Up to `count` bytes from the start of the entry, read and inflated in memory; `source` is the
// archive, opened here unless it is open already.
QByteArray EntryStart(QFile& source, const TDanePliku& entry, qint64 count) {
    const QString path = source.fileName();
    OpenAtEntry(source, entry.Offset, entry.PackedSize, entry.UnpackedSize, entry.EntryType);
    const bool compressed = entry.EntryType == CompressedType;
    const qint64 wanted = std::min<qint64>(count, entry.UnpackedSize);
    if (!compressed) {
        const QByteArray bytes = source.read(wanted);
        if (bytes.size() != wanted)
            ThrowDamaged(path);
        return bytes;
    }
    // The packed bytes are read a chunk at a time until the output holds what was asked: the
    // head of a prototype needs the first chunk alone, a whole message file all of them.
    QByteArray output(wanted, Qt::Uninitialized);
    InflateStream stream;
    stream->next_out = reinterpret_cast<Bytef*>(output.data());
    stream->avail_out = uInt(output.size());
    qint64 remaining = entry.PackedSize;
    while (stream->avail_out > 0 && remaining > 0) {
        const QByteArray input = source.read(std::min<qint64>(remaining, ChunkBytes));
        if (input.isEmpty())
            ThrowDamaged(path);
        remaining -= input.size();
        stream->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
        stream->avail_in = uInt(input.size());
        const int result = inflate(stream.get(), Z_SYNC_FLUSH);
        if (result == Z_STREAM_END)
            break;
        if (result != Z_OK && result != Z_BUF_ERROR)
            ThrowDamaged(path);
    }
    output.resize(output.size() - qsizetype(stream->avail_out));
    if (output.size() != wanted)
        ThrowDamaged(path);
    return output;
}

QByteArray EntryStart(const QString& archivePath, const TDanePliku& entry, qint64 count) {
    QFile source(NativePath(archivePath));
    return EntryStart(source, entry, count);
}

// Up to `count` bytes of the copy `found`: a folder layer's file or an archive's entry.
QByteArray ReadEntry(const GameFolder& game, const LayeredEntry& found, qint64 count) {
    if (found.path.isEmpty())
        return EntryStart(game.Layers()->Order().Layers()[found.layer].path, ToEntry(found.record, std::nullopt),
                          count);
    QFile file(found.path);
    if (!file.open(QIODevice::ReadOnly))
        throw IoError(Msg::Text(Msg::UnableToRead).arg(found.path));
    QByteArray bytes = file.read(count);
    if (file.error() != QFileDevice::NoError)
        throw IoError(Msg::Text(Msg::UnableToRead).arg(found.path));
    return bytes;
}

} // namespace

bool FindDatEntry(const QString& archivePath, const QString& innerPath, const GameCodePage& codePage) {
    const QString path = NativePath(archivePath);
    if (!QFileInfo(path).isFile())
        return false;
    const auto directory = DatDirectoryOf(path);
    const std::optional<QByteArray> key = LookupKeyOf(innerPath, codePage);
    if (!directory || !key)
        return false;
    const DatRecord* record = directory->Find(*key);
    if (!record)
        return false;
    FoundEntry = ToEntry(*record, codePage);
    return true;
}

QList<TDanePliku> ListDatEntries(const QString& archivePath, const GameCodePage& codePage) {
    const QString path = NativePath(archivePath);
    QList<TDanePliku> entries;
    if (!QFileInfo(path).isFile())
        return entries;
    const auto directory = DatDirectoryOf(path);
    if (!directory)
        return entries;
    const std::vector<DatRecord>& records = directory->Records();
    entries.reserve(qsizetype(records.size() - directory->Missed().size()));
    for (std::size_t record = 0; record < records.size(); ++record)
        if (directory->IsFound(record))
            entries.append(ToEntry(records[record], codePage));
    return entries;
}

// No staging file: the entry goes from the archive straight into a temporary beside the
// destination, which becomes the destination only once the whole entry was produced and
// checked. So the program's folder need not be writable, and a failure leaves no file behind.
void ExtractDatEntry(const QString& archivePath, const QString& innerPath, const QString& unpackedSize,
                     const QString& packedSize, const QString& offset, int entryType, const QString& destinationFolder,
                     MessageSink& messages) {
    const int start = ParseDecimal(offset);
    const int packed = ParseDecimal(packedSize);
    const QString path = NativePath(archivePath);
    if (!QFileInfo(path).isFile())
        return;
    const int unpacked = ParseDecimal(unpackedSize);
    const QString outputPath = NativePath(destinationFolder + OutputFileName(innerPath));

    QFile source(path);
    OpenAtEntry(source, start, packed, unpacked, entryType);
    const bool compressed = entryType == CompressedType;

    QSaveFile output(outputPath);
    output.setDirectWriteFallback(false);
    // Unbuffered, so that a full disk fails the write itself and is never committed.
    if (!output.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        messages.ShowMessage(Msg::Text(Msg::FileNotCreated));
        return;
    }
    if (compressed)
        InflateToFile(source, packed, output, unpacked, path);
    else
        CopyStored(source, packed, output, path);
    if (!output.commit())
        throw IoError(Msg::Text(Msg::UnableToWriteBecause).arg(outputPath, output.errorString()));
    if (!compressed)
        messages.ShowMessage(Msg::Text(Msg::FileRenamed));
}

void InflateToFile(QIODevice& source, qint64 packedSize, QFileDevice& output, qint64 count, const QString& sourceName) {
    InflateStream stream;
    const qint64 inputBytes = std::clamp<qint64>(packedSize, 1, MaxInflateInputBytes);
    auto input = std::make_unique_for_overwrite<Bytef[]>(inputBytes);
    // One byte more than needed, so an overlong stream shows up without another pass.
    const qint64 outputBytes = std::clamp<qint64>(count + 1, 1, MaxInflateOutputBytes);
    auto inflated = std::make_unique_for_overwrite<Bytef[]>(outputBytes);
    qint64 unread = packedSize;
    qint64 written = 0;
    for (;;) {
        if (stream->avail_in == 0 && unread > 0) {
            const qint64 wanted = std::min(unread, inputBytes);
            if (source.read(reinterpret_cast<char*>(input.get()), wanted) != wanted)
                ThrowDamaged(sourceName);
            unread -= wanted;
            stream->next_in = input.get();
            stream->avail_in = uInt(wanted);
        }
        stream->next_out = inflated.get();
        stream->avail_out = uInt(outputBytes);
        const int result = inflate(stream.get(), Z_NO_FLUSH);
        if (result == Z_MEM_ERROR)
            throw std::bad_alloc();
        // Z_BUF_ERROR only says "no progress": fine while input is left, a cut stream otherwise.
        const bool outOfInput = stream->avail_in == 0 && unread == 0;
        if ((result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) ||
            (result == Z_BUF_ERROR && outOfInput))
            ThrowDamaged(sourceName);
        const qint64 produced = outputBytes - stream->avail_out;
        if (produced > count - written)
            ThrowDamaged(sourceName);
        WriteAll(output, reinterpret_cast<const char*>(inflated.get()), produced);
        written += produced;
        if (result == Z_STREAM_END)
            break;
    }
    if (written != count)
        ThrowDamaged(sourceName);
}

std::optional<QByteArray> LookupKeyOf(const QString& innerPath, const GameCodePage& codePage) {
    if (!codePage.CanEncode(innerPath))
        return std::nullopt;
    return DatLookupKey(codePage.Encode(innerPath));
}

DatRecordReader::DatRecordReader(const QString& archivePath) : m_archive(NativePath(archivePath)) {}

DatRecordReader::~DatRecordReader() = default;

QByteArray DatRecordReader::Read(const DatRecord& record, qint64 count) {
    return EntryStart(m_archive, ToEntry(record, std::nullopt), count);
}

std::optional<LayeredCopy> ReadAboveCopy(const GameFolder& game, const QString& relativeFolder,
                                         const QString& fileName, qint64 count, MessageSink& messages) {
    const std::shared_ptr<LayeredFiles> layers = game.Layers();
    if (layers->Order().LooseLayer() == 0)
        return std::nullopt;
    const auto found = layers->FindAboveLoose(relativeFolder + fileName, game.codePage, *game.damagedArchives,
                                              [&messages](const QString& text) { messages.ShowMessage(text); });
    if (!found)
        return std::nullopt;
    const qint64 size = found->path.isEmpty() ? qint64(found->record.unpackedSize) : QFileInfo(found->path).size();
    return LayeredCopy{ReadEntry(game, *found, count), found->layer, size};
}

std::optional<LayeredCopy> ReadLowerCopy(const GameFolder& game, const QString& relativeFolder,
                                         const QString& fileName, qint64 count, MessageSink& messages) {
    const std::optional<LayeredEntry> found = FindBelowLooseFiles(game, relativeFolder + fileName, messages);
    if (!found)
        return std::nullopt;
    const qint64 size = found->path.isEmpty() ? qint64(found->record.unpackedSize) : QFileInfo(found->path).size();
    return LayeredCopy{ReadEntry(game, *found, count), found->layer, size};
}

QByteArray ReadFromLowerLayers(const GameFolder& game, const QString& relativeFolder, const QString& fileName,
                               qint64 count, MessageSink& messages) {
    auto copy = ReadLowerCopy(game, relativeFolder, fileName, count, messages);
    return copy ? std::move(copy->bytes) : QByteArray();
}

std::optional<GameFileOrigin> LocateGameFile(const GameFolder& game, const QString& archiveFolder, const QString& name,
                                             MessageSink& messages) {
    const std::shared_ptr<LayeredFiles> layers = game.Layers();
    const auto onDamaged = [&messages](const QString& text) { messages.ShowMessage(text); };
    std::optional<LayeredEntry> found;
    if (layers->Order().LooseLayer() != 0)
        found = layers->FindAboveLoose(archiveFolder + name, game.codePage, *game.damagedArchives, onDamaged);
    if (!found) {
        const QString loose = game.Path(QStringLiteral("\\data\\") + archiveFolder + name);
        if (QFileInfo(loose).isFile())
            found = LayeredEntry{layers->Order().LooseLayer(), loose, {}};
    }
    if (!found)
        found = FindBelowLooseFiles(game, archiveFolder + name, messages);
    if (!found)
        return std::nullopt;
    const QString stamped = found->path.isEmpty() ? layers->Order().Layers()[found->layer].path : found->path;
    return GameFileOrigin{*found, StampOf(NativePath(stamped))};
}

QString GameFileOrigin::Key(const QString& innerPath) const {
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(entry.layer)
        .arg(innerPath.toCaseFolded())
        .arg(entry.record.offset)
        .arg(stamp.size)
        .arg(stamp.modifiedNs)
        .arg(stamp.identity);
}

QByteArray ReadGameFileAt(const GameFolder& game, const GameFileOrigin& origin, qint64 count) {
    return ReadEntry(game, origin.entry, count);
}

std::optional<QByteArray> ReadGameFile(const GameFolder& game, const QString& archiveFolder, const QString& name,
                                       MessageSink& messages) {
    const auto origin = LocateGameFile(game, archiveFolder, name, messages);
    if (!origin)
        return std::nullopt;
    QByteArray bytes = ReadGameFileAt(game, *origin);
    // An empty copy below the loose files counts as none, as it always has.
    if (bytes.isEmpty() && origin->entry.layer > game.Layers()->Order().LooseLayer())
        return std::nullopt;
    return bytes;
}
