/*
 * Packs a folder tree into one archive and writes an archive's entries back out as files. Packing
 * first lists, checks and sorts the sources, then compresses them on worker threads while the
 * calling thread writes the results in list order; the directory goes in after the data because it
 * holds each file's offset, and the commit comes last. Unpacking checks the bounds and overlaps of
 * the records and plans the wanted ones before it writes a file. Between the two, a few functions
 * find the archive's default path beside the mod's folder and put its name into mods_order.txt.
 */
#include "game/ModArchive.h"

#include "formats/DatDirectory.h"
#include "formats/DatWriter.h"
#include "game/GameFolder.h"
#include "game/LayeredFiles.h"
#include "formats/TextLines.h"
#include "platform/GamePath.h"
#include "platform/AtomicWrite.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <QFuture>
#include <QHash>
#include <QScopeGuard>
#include <QtConcurrent/QtConcurrentRun>

#include <zlib.h>

#include <algorithm>
#include <deque>
#include <limits>

namespace {

// Sizes and offsets are cast to 32 bits in the directory entries, so a value above 4294967295
// would wrap there.
constexpr qint64 FormatLimit = qint64(std::numeric_limits<std::uint32_t>::max());
// Read and compressed at once: enough to keep every core busy, little enough to hold.
constexpr qint64 WindowBytes = qint64(64) << 20;
constexpr qsizetype ProgressEvery = 256; // files

// A refusal names at most this many files and then gives the number left: 25 refused files give 20
// names and a count of 5.
constexpr qsizetype RefusedListed = 20;

struct Source {
    QString path;     // native
    QByteArray name;  // as stored
    // The size when the folder was listed. The window is accounted with it, and a file that reads
    // back at another size is refused.
    qint64 size = 0;
};

// Both paths must be canonical. The added slash keeps "/mods/ab" from passing as inside "/mods/a".
bool IsInside(const QString& path, const QString& folder) {
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

[[noreturn]] void Refuse(const char* text, QStringList files) {
    const qsizetype count = files.size();
    if (count > RefusedListed) {
        files = files.mid(0, RefusedListed);
        files << Msg::Text(Msg::PackMoreFiles).arg(count - RefusedListed);
    }
    throw IoError(Msg::Text(text).arg(files.join(QStringLiteral(", "))));
}

// The files to pack, the archive being written over left out where it lies inside.
QList<Source> SourcesOf(const QString& folder, const QString& output) {
    // Empty while the output does not exist yet; there is then nothing to leave out of the
    // listing.
    const QString written = QFileInfo(output).canonicalFilePath();
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty() || !QFileInfo(root).isDir())
        throw IoError(Msg::Text(Msg::NoSuchGameFolder).arg(folder));
    QList<Source> sources;
    QStringList outside, foreign, tooBig;
    // Hidden entries are passed over, links followed where they stay inside.
    QDirIterator it(root, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
    QHash<QString, QString> realFolders; // each folder's real path, found once for all its files
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        const QFileInfo info = it.fileInfo();
        auto folderOf = realFolders.find(info.absolutePath());
        if (folderOf == realFolders.end())
            folderOf = realFolders.insert(info.absolutePath(), QFileInfo(info.absolutePath()).canonicalFilePath());
        // Only a link needs resolving by itself; for a plain file the real path of its folder plus
        // the file name is enough. A link that resolves to nothing gives an empty path and counts
        // as outside.
        const QString real = info.isSymLink() ? info.canonicalFilePath() : *folderOf + QLatin1Char('/') + info.fileName();
        if (!written.isEmpty() && real == written)
            continue;
        if (real.isEmpty() || !IsInside(real, root)) {
            outside << relative;
            continue;
        }
        // Printable ASCII only, so that the conversion to Latin-1 below loses nothing.
        bool ascii = true;
        for (const QChar c : relative)
            ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7f;
        if (!ascii) {
            foreign << relative;
            continue;
        }
        if (info.size() > FormatLimit) {
            tooBig << relative;
            continue;
        }
        // Stored names are relative with backslashes: "art/items/a.frm" becomes "art\items\a.frm".
        sources.append({path, QString(relative).replace(QLatin1Char('/'), QLatin1Char('\\')).toLatin1(), info.size()});
    }
    // A link to a folder out of it is followed by the iterator: what lies there is outside too.
    if (!outside.isEmpty())
        Refuse(Msg::PackLinkOutside, outside);
    if (!foreign.isEmpty())
        Refuse(Msg::PackNotAscii, foreign);
    if (!tooBig.isEmpty())
        Refuse(Msg::PackTooLarge, tooBig);
    std::sort(sources.begin(), sources.end(),
              [](const Source& a, const Source& b) { return DatEngineLess(a.name, b.name); });
    QStringList twins;
    // After the sort, names the archive's order cannot tell apart stand next to each other, so
    // comparing neighbours finds them all. Three such names are reported as two pairs.
    for (qsizetype i = 1; i < sources.size(); ++i)
        if (!DatEngineLess(sources[i - 1].name, sources[i].name))
            twins << QString::fromLatin1(sources[i - 1].name) + QStringLiteral(" / ") + QString::fromLatin1(sources[i].name);
    if (!twins.isEmpty())
        Refuse(Msg::PackCaseTwins, twins);
    if (sources.isEmpty())
        throw IoError(Msg::Text(Msg::PackNothing).arg(folder));
    return sources;
}

struct Packed {
    DatStoredBytes stored;
    qint64 unpacked = 0;
    // An error travels back as a value, and the calling thread throws it when that file's turn
    // comes.
    QString error; // a worker's failure, thrown once the batch is back
};

} // namespace

// The archive lies beside the mod's folder and takes its full name, dots included: "mods/my.mod"
// gives "mods/my.mod.dat".
QString DefaultArchiveOf(const GameFolder& game) {
    const std::shared_ptr<LayeredFiles> layers = game.Layers();
    const GameLayer& layer = layers->Order().Layers()[layers->Order().LooseLayer()];
    const QString folder = layer.mod ? layer.path : QDir::cleanPath(QFileInfo(game.mod).absoluteFilePath());
    return QFileInfo(folder).absolutePath() + QLatin1Char('/') + QFileInfo(folder).fileName() + QStringLiteral(".dat");
}

namespace {

// The mod's line of mods_order.txt (from 1), or 0 when the mod written into is none of its.
int ModLine(const GameFolder& game) {
    const std::shared_ptr<LayeredFiles> layers = game.Layers();
    return layers->Order().Layers()[layers->Order().LooseLayer()].modsOrderLine;
}

} // namespace

// Empty when there is nothing to add: no game, a mod without a line of its own, or a name already
// listed in whatever letter case. Trimming also drops the "\r" that splitting at "\n" leaves.
QString MissingArchiveLine(const GameFolder& game) {
    if (!game.HasGame() || ModLine(game) == 0)
        return {};
    const QString name = QFileInfo(DefaultArchiveOf(game)).fileName();
    for (const QByteArray& line :
         ReadWholeFileOrThrow(GamePath(game.directory, QStringLiteral("\\mods\\mods_order.txt"))).split('\n'))
        if (QString::fromUtf8(line.trimmed()).compare(name, Qt::CaseInsensitive) == 0)
            return {};
    return name;
}

// Asks MissingArchiveLine first, so a name already listed is not put in a second time.
void AddArchiveLine(const GameFolder& game) {
    const QString name = MissingArchiveLine(game);
    if (name.isEmpty())
        return;
    PutModsOrderLine(game.directory, name.toUtf8(), ModLine(game));
}

PackResult PackFolder(const QString& folder, const QString& output, int level,
                      const std::function<void(qint64, qint64)>& progress) {
    // Runs before the output folder is touched: a refused source throws while no temporary has
    // been removed and no writer opened.
    const QList<Source> sources = SourcesOf(folder, output);
    RemoveStaleTemporaries(QFileInfo(output).absolutePath()); // what a killed pack left there
    AtomicFileWriter archive(output);
    QList<DatWriteEntry> entries;
    entries.reserve(sources.size());
    PackResult result;
    result.archive = output;
    // Each file read and compressed as a task of its own, no more than a window's bytes in
    // flight: a big file then holds up one core, not the others. Written in order as each is
    // done.
    const auto pack = [level](const Source& source) {
        QFile file(source.path);
        if (!file.open(QIODevice::ReadOnly))
            return Packed{{}, 0, Msg::Text(Msg::UnableToRead).arg(source.path)};
        // A file that grew or shrank since the listing fails here, so the limit check and the
        // window sums made with the listed size stay true.
        const QByteArray content = file.readAll();
        if (file.error() != QFileDevice::NoError || content.size() != source.size)
            return Packed{{}, 0, Msg::Text(Msg::UnableToRead).arg(source.path)};
        return Packed{DatStore(content, level), content.size(), {}};
    };
    std::deque<QFuture<Packed>> inFlight;
    // Declared after the queue and the writer, so on a throw it runs while both still exist.
    // Destroying a QFuture does not wait for its task.
    const auto drain = qScopeGuard([&inFlight] {
        for (QFuture<Packed>& task : inFlight)
            task.waitForFinished(); // nothing left running on a failure
    });
    qint64 bytesInFlight = 0;
    qsizetype next = 0;
    for (qsizetype done = 0; done < sources.size(); ++done) {
        // An empty queue takes the next file whatever its size; otherwise a file above 64 MiB
        // would never start and front() below would have nothing to return. With 40 MiB in flight,
        // a 30 MiB file waits, as 70 exceeds 64.
        while (next < sources.size() && (inFlight.empty() || bytesInFlight + sources[next].size <= WindowBytes)) {
            bytesInFlight += sources[next].size;
            inFlight.push_back(QtConcurrent::run(pack, sources[next++]));
        }
        // Blocks until the oldest task is done. Tasks are queued in source order, so the front one
        // belongs to sources[done], even when later ones finished earlier.
        const Packed packed = inFlight.front().result();
        inFlight.pop_front();
        bytesInFlight -= sources[done].size;
        if (!packed.error.isEmpty())
            throw IoError(packed.error);
        // Checking the end of the data, not just its start, keeps both the offset and the packed
        // size within 32 bits for the casts below.
        const qint64 offset = archive.Size();
        if (offset + packed.stored.bytes.size() > FormatLimit)
            Refuse(Msg::PackTooLarge, {QString::fromLatin1(sources[done].name)});
        archive.Write(packed.stored.bytes);
        entries.append({sources[done].name, packed.stored.compressed, std::uint32_t(packed.unpacked),
                        std::uint32_t(packed.stored.bytes.size()), std::uint32_t(offset)});
        result.unpackedBytes += packed.unpacked;
        // With 600 files this reports 256, 512 and 600: the last file is reported even when it
        // completes no full step.
        if (progress && ((done + 1) % ProgressEvery == 0 || done + 1 == sources.size()))
            progress(done + 1, sources.size());
    }
    const auto directory = DatDirectoryBytes(entries, archive.Size());
    if (!directory)
        Refuse(Msg::PackTooLarge, {output});
    archive.Write(*directory);
    result.archiveBytes = archive.Size();
    result.files = entries.size();
    archive.Commit();
    return result;
}

namespace {

// A pattern of '*' and '?' as a whole-name match, without regard to letter case.
QRegularExpression PatternOf(const QString& pattern) {
    // "*.frm" becomes ".*\.frm". The star matches backslashes too, so the pattern also finds files
    // in subfolders.
    QString expression;
    for (const QChar c : pattern)
        expression += c == QLatin1Char('*')   ? QStringLiteral(".*")
                      : c == QLatin1Char('?') ? QStringLiteral(".")
                                              : QRegularExpression::escape(QString(c));
    return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

// The entry's place under OUTDIR, or nothing where its name leads elsewhere.
std::optional<QString> RelativePathOf(const QByteArray& name) {
    QString relative = QString::fromLatin1(name);
    while (relative.startsWith(QLatin1Char('\\')))
        relative.remove(0, 1); // a name without folder is rebuilt as "\" + name
    const QStringList parts = relative.split(QLatin1Char('\\'));
    // "\art\a.frm" gives "art/a.frm", while "..\a.frm", "art\\a.frm" and "c:\a.frm" give nothing.
    // Slashes and colons are refused because a file system may read them as separators or drive
    // marks.
    for (const QString& part : parts)
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") || part.contains(QLatin1Char('/')) ||
            part.contains(QLatin1Char(':')) || part.contains(QChar(0)))
            return std::nullopt;
    return parts.join(QLatin1Char('/'));
}

[[noreturn]] void Damaged(const QString& archive) { throw IoError(Msg::Text(Msg::DamagedArchive).arg(archive)); }

// The entry's data into `out`, a chunk at a time: stored bytes copied, a zlib stream inflated to
// exactly its unpacked size.
void CopyEntry(QFile& source, const DatRecord& record, AtomicFileWriter& out, const QString& archive) {
    constexpr qint64 Chunk = 256 << 10;
    if (!source.seek(record.offset))
        Damaged(archive);
    qint64 remaining = record.packedSize;
    // Only the low byte of the type decides: 1 is a zlib stream, any other value is data stored as
    // it is.
    if ((record.type & 0xff) != 1) {
        while (remaining > 0) {
            // An empty read means the end of the file or an error; without the check below the
            // loop would never end.
            const QByteArray bytes = source.read(std::min(remaining, Chunk));
            if (bytes.isEmpty())
                Damaged(archive);
            out.Write(bytes);
            remaining -= bytes.size();
        }
        return;
    }
    // Zeroed fields make zlib use its default allocators and start without input, as inflateInit
    // requires.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        Damaged(archive);
    const auto end = qScopeGuard([&stream] { inflateEnd(&stream); });
    QByteArray buffer(Chunk, Qt::Uninitialized);
    qint64 produced = 0;
    int state = Z_OK;
    while (state != Z_STREAM_END) {
        // Also catches a compressed entry of packed size 0, since even empty content has a stream
        // of some bytes.
        if (remaining == 0)
            Damaged(archive); // the stream ends before its end
        const QByteArray input = source.read(std::min(remaining, Chunk));
        if (input.isEmpty())
            Damaged(archive);
        remaining -= input.size();
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
        stream.avail_in = uInt(input.size());
        // One chunk of input can inflate to far more than the buffer holds, so the buffer is
        // filled and written out repeatedly until the input is used up.
        while (stream.avail_in > 0 && state != Z_STREAM_END) {
            stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
            stream.avail_out = uInt(buffer.size());
            state = inflate(&stream, Z_NO_FLUSH);
            if (state != Z_OK && state != Z_STREAM_END && state != Z_BUF_ERROR)
                Damaged(archive);
            const qint64 got = buffer.size() - qint64(stream.avail_out);
            produced += got;
            if (produced > record.unpackedSize)
                Damaged(archive); // more than the entry says it holds: stopped, not written
            out.Write(buffer.first(got));
            // A call that neither fails nor yields anything would otherwise be repeated forever.
            if (state == Z_BUF_ERROR && got == 0)
                break;
        }
    }
    // Too much output was stopped in the loop; this catches a stream that ended too early.
    if (produced != record.unpackedSize)
        Damaged(archive);
}

} // namespace

UnpackResult UnpackArchive(const QString& archive, const QString& outDir, const QStringList& patterns) {
    const std::shared_ptr<const DatDirectory> directory = DatDirectory::Read(archive);
    QList<QRegularExpression> wanted;
    for (const QString& pattern : patterns)
        wanted.append(PatternOf(pattern));
    const qint64 archiveSize = QFileInfo(archive).size();
    // Checked whole before any file is written.
    struct Planned {
        // Points into the records of `directory`, which must therefore live as long as the plan.
        const DatRecord* record;
        QString relative;
    };
    QList<Planned> planned;
    QList<std::pair<qint64, qint64>> ranges;
    for (const DatRecord& record : directory->Records()) {
        // Applies to every record, also those the patterns leave out. The sum is made in 64 bits
        // so that a large offset plus a size cannot wrap.
        if (record.offset < 0 || record.packedSize < 0 || record.unpackedSize < 0 ||
            qint64(record.offset) + record.packedSize > archiveSize ||
            ((record.type & 0xff) != 1 && record.packedSize != record.unpackedSize))
            Damaged(archive);
        // Start and end, the end excluded. An empty entry occupies no bytes and so cannot overlap
        // another.
        if (record.packedSize > 0)
            ranges.append({record.offset, qint64(record.offset) + record.packedSize});
        const QString name = QString::fromLatin1(record.name);
        if (!wanted.isEmpty() && std::none_of(wanted.cbegin(), wanted.cend(), [&](const QRegularExpression& pattern) {
                // Tried with and without one leading backslash, so "a.frm" finds an entry stored
                // as "\a.frm".
                return pattern.match(name).hasMatch() || pattern.match(name.sliced(name.startsWith(QLatin1Char('\\')) ? 1 : 0)).hasMatch();
            }))
            continue;
        const auto relative = RelativePathOf(record.name);
        if (!relative)
            throw IoError(Msg::Text(Msg::UnpackOutside).arg(name));
        planned.append({&record, *relative});
    }
    // Sorted by start, any overlap shows between some pair of neighbours. 0-100 and 100-150 only
    // touch and pass; 0-100 and 99-150 do not.
    std::sort(ranges.begin(), ranges.end());
    for (qsizetype i = 1; i < ranges.size(); ++i)
        if (ranges[i].first < ranges[i - 1].second)
            Damaged(archive);
    // The folder must exist first: canonicalFilePath gives an empty string for a path that does
    // not.
    QDir().mkpath(outDir);
    const QString root = QFileInfo(outDir).canonicalFilePath();
    if (root.isEmpty())
        throw IoError(Msg::Text(Msg::UnableToWrite).arg(outDir));
    QFile source(archive);
    if (!source.open(QIODevice::ReadOnly))
        throw IoError(Msg::Text(Msg::UnableToRead).arg(archive));
    UnpackResult result;
    FolderSyncs syncs; // every file made to last at once, at the end
    for (const Planned& file : planned) {
        const QString target = root + QLatin1Char('/') + file.relative;
        const QString folder = QFileInfo(target).absolutePath();
        if (!QDir().mkpath(folder))
            throw IoError(Msg::Text(Msg::UnableToWrite).arg(target));
        // A link inside OUTDIR must not take the file elsewhere.
        const QString real = QFileInfo(folder).canonicalFilePath();
        // The folder's real path says nothing about the last part of the target, so a link
        // standing there is tested separately.
        if (!IsInside(real, root) || QFileInfo(target).isSymLink())
            throw IoError(Msg::Text(Msg::UnpackOutside).arg(QString::fromLatin1(file.record->name)));
        AtomicFileWriter out(target);
        CopyEntry(source, *file.record, out, archive);
        // Reached only when CopyEntry got exactly the unpacked size; a damaged entry throws before
        // its file is committed.
        out.CommitUnsynced(syncs);
        result.written.append(QString::fromLatin1(file.record->name));
    }
    SyncFileSystemOf(root);
    syncs.Sync();
    return result;
}
