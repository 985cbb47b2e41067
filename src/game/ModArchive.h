#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// A folder mod shipped as the script extender loads mods: one DAT2 archive under mods\, and
// such an archive taken apart again.

struct GameFolder;

// zlib's level for a release: under half the time of 9 for about 1% more bytes.
inline constexpr int DefaultPackLevel = 6;

// Where the mod written into is packed unless another file is named: beside its folder,
// mods\<name>.dat for a mod of mods_order.txt, <folder>.dat for one elsewhere. Native.
QString DefaultArchiveOf(const GameFolder& game);

// The line of mods\mods_order.txt that would name that archive ("MyMod.dat"), where the mod is one
// of mods_order.txt's and no line names the archive yet; else empty.
QString MissingArchiveLine(const GameFolder& game);

// Puts that line just before the mod's own, so that the folder, still worked on, stays above the
// archive; every other byte of the file kept. Throws IoError.
void AddArchiveLine(const GameFolder& game);

// What a pack made.
struct PackResult {
    QString archive;        // native
    qint64 files = 0;
    qint64 unpackedBytes = 0;
    qint64 archiveBytes = 0;
};

// Packs every file under `folder` (its hidden files and folders, names beginning with '.', left
// out: a repository's .git, Quillon's own staging) into the archive `output`: names relative to
// the folder with backslashes, in the engine's order (DatEngineLess), each compressed at `level`
// (0-9) or stored where that is no smaller; files are read and compressed a batch at a time on
// every core, written in order. `progress(done, total)` after each batch, in files. Refused with
// every offending file named, nothing written: names that differ only in letter case, a name
// that is not ASCII, a link that leads out of the folder, a file or an archive beyond the
// format's 4 GiB, a folder with no file. Written as one step (AtomicFileWriter): a failed or
// killed pack leaves the old archive or none. Throws IoError.
PackResult PackFolder(const QString& folder, const QString& output, int level,
                      const std::function<void(qint64, qint64)>& progress = {});

// What an unpack wrote: the entries, as the archive names them.
struct UnpackResult {
    QStringList written;
};

// Writes every entry of the archive (or those one of `patterns` matches: '*' any run, '?' any one
// character, without regard to letter case, against the name with backslashes) under `outDir`,
// "\" turned into folders, each file whole or not at all. Refused with the reason before anything
// is written: a damaged directory, an entry whose data lies beyond the archive or overlaps
// another's, a name that leads outside `outDir` (".." , a drive or a root), a stored entry whose
// sizes differ; an entry whose data inflates to other than its size stops the unpack there
// (the files before it stay). Throws IoError.
UnpackResult UnpackArchive(const QString& archive, const QString& outDir, const QStringList& patterns = {});
