/*
 * Finds game files across the layers of a load order, whether a layer is a folder or a DAT
 * archive. FindIn walks a range of layers from the highest down and stops at the first hit;
 * FindBelowLoose and FindAboveLoose give it the ranges on either side of the loose layer. Folder
 * listings and archive directories are read on first use and kept per layer, and the public
 * lookups hold m_mutex while they use them. The remaining methods report which prototypes a layer
 * holds and which archive entries the game's search misses.
 */
#include "game/LayeredFiles.h"

#include "formats/ProtoKinds.h"
#include "platform/Errors.h"
#include "platform/GamePath.h"

#include <QDir>
#include <QMutexLocker>

namespace {

// Makes names compare without regard to letter case, also on file systems that tell cases apart.
QString Folded(const QString& name) {
    return name.toCaseFolded();
}

// Files whose names differ only in case share one entry, in the order `names` has them, so no
// entry's list is empty and ChosenSpelling can take the front.
QHash<QString, QStringList> ByFoldedName(const QStringList& names) {
    QHash<QString, QStringList> byName;
    for (const QString& name : names) // QDir lists in name order
        byName[Folded(name)].append(name);
    return byName;
}

// The one spelling of a folded name every reader takes: `wanted` itself when it is among them,
// else the first in name order (FilesByName's rule for twin files).
QString ChosenSpelling(const QStringList& spellings, const QString& wanted) {
    return spellings.contains(wanted) ? wanted : spellings.front();
}

} // namespace

// The sizes of the two caches come from m_order, so it must be declared before them in the class.
LayeredFiles::LayeredFiles(const QString& gameDirectory, const QString& mod)
    : m_directory(gameDirectory), m_mod(mod), m_order(LoadOrder::Read(gameDirectory, mod)),
      m_listings(std::size_t(m_order.Layers().size())), m_directories(std::size_t(m_order.Layers().size())) {}

// The caller must hold m_mutex. The folder is read from disk once, and later calls get that same
// listing even if the disk has changed. Use the reference before asking for another folder, since
// an insert may move the entries.
const LayeredFiles::Listing& LayeredFiles::ListingOf(int layer, const QString& relativeFolder,
                                                     const QString& nativeFolder) {
    auto& listings = m_listings[std::size_t(layer)];
    const QString key = Folded(relativeFolder);
    if (const auto found = listings.constFind(key); found != listings.cend())
        return *found;
    const QDir folder(nativeFolder);
    const QDir::Filters common = QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    Listing listing{ByFoldedName(folder.entryList(QDir::Files | common, QDir::Name)),
                    ByFoldedName(folder.entryList(QDir::Dirs | common, QDir::Name))};
    return *listings.insert(key, std::move(listing));
}

// Walks the path one part at a time, matching each against the listing of the folder reached so
// far. For "proto\items\items.lst" it looks up two folders and then a file. Where two folders
// differ only in case, just the chosen one is entered: a file in its twin is not found.
std::optional<QString> LayeredFiles::FindInFolder(int layer, const QString& innerPath) {
    QString native = m_order.Layers()[layer].path;
    QString relative;
    const QStringList parts = innerPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        const QString& part = parts[i];
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return std::nullopt; // a name from a game file never climbs out of its layer
        const Listing& listing = ListingOf(layer, relative, native);
        const auto& names = last ? listing.files : listing.folders;
        const auto found = names.constFind(Folded(part));
        if (found == names.cend())
            return std::nullopt;
        const QString spelling = ChosenSpelling(*found, part);
        native += QLatin1Char('/') + spelling;
        relative += (relative.isEmpty() ? QString() : QStringLiteral("\\")) + spelling;
    }
    // A path without parts names no file, so the layer's root is not returned as a hit.
    return parts.isEmpty() ? std::nullopt : std::optional(native);
}

// The caller must hold m_mutex. If the read throws, nothing is stored and the next call reads the
// archive again, which is why FindIn remembers damaged ones.
std::shared_ptr<const DatDirectory> LayeredFiles::DirectoryOf(int layer) {
    auto& directory = m_directories[std::size_t(layer)];
    if (!directory)
        directory = DatDirectory::Read(m_order.Layers()[layer].path);
    return directory;
}

std::optional<LayeredEntry> LayeredFiles::FindBelowLoose(const QString& innerPath, const GameCodePage& codePage,
                                                         QSet<QString>& damaged,
                                                         const std::function<void(const QString&)>& onDamaged) {
    // With the loose layer at index 2 of 5, this searches 3 and 4, while FindAboveLoose searches 0
    // and 1.
    return FindIn(m_order.LooseLayer() + 1, int(m_order.Layers().size()), innerPath, codePage, damaged, onDamaged);
}

std::optional<LayeredEntry> LayeredFiles::FindAboveLoose(const QString& innerPath, const GameCodePage& codePage,
                                                         QSet<QString>& damaged,
                                                         const std::function<void(const QString&)>& onDamaged) {
    return FindIn(0, m_order.LooseLayer(), innerPath, codePage, damaged, onDamaged);
}

std::optional<LayeredEntry> LayeredFiles::FindIn(int from, int to, const QString& innerPath,
                                                 const GameCodePage& codePage, QSet<QString>& damaged,
                                                 const std::function<void(const QString&)>& onDamaged) {
    const QMutexLocker lock(&m_mutex);
    // A name the code page cannot encode cannot be looked up in an archive, but folder layers are
    // still searched for it.
    const std::optional<QByteArray> key =
        codePage.CanEncode(innerPath) ? std::optional(DatLookupKey(codePage.Encode(innerPath))) : std::nullopt;
    const QList<GameLayer>& layers = m_order.Layers();
    for (int layer = from; layer < to; ++layer) {
        const GameLayer& found = layers[layer];
        if (found.type == GameLayer::Type::Folder) {
            // A folder hit carries a path and an empty record; an archive hit below carries the
            // record and no path.
            if (const auto path = FindInFolder(layer, innerPath))
                return LayeredEntry{layer, *path, {}};
            continue;
        }
        if (!key || damaged.contains(found.path))
            continue;
        try {
            if (const DatRecord* record = DirectoryOf(layer)->Find(*key))
                return LayeredEntry{layer, {}, *record};
        } catch (const IoError& error) {
            // Without the master archive a "not found" would be misleading, so its error goes to
            // the caller; another archive is skipped and the search goes on below it.
            if (found.master)
                throw;
            // Said once; the readers look past it from then on.
            damaged.insert(found.path);
            // Runs with m_mutex still held, so the callback should not come back into this object.
            onDamaged(error.Text());
        }
    }
    return std::nullopt;
}

// Counts stand in the order of ProtoKinds. One kind that cannot be read voids the whole result, so
// a partial count is not taken for a full one. The lock is taken anew for each kind.
std::optional<std::array<int, 6>> LayeredFiles::PrototypeCounts(int layer) {
    std::array<int, 6> counts{};
    for (std::size_t kind = 0; kind < ProtoKinds.size(); ++kind) {
        const std::optional<QStringList> names = PrototypeFileNames(layer, ProtoKinds[kind].kind);
        if (!names)
            return std::nullopt;
        counts[kind] = int(names->size());
    }
    return counts;
}

std::optional<QStringList> LayeredFiles::PrototypeFileNames(int layer, ProtoKind kind) {
    const QMutexLocker lock(&m_mutex);
    QStringList names;
    const GameLayer& found = m_order.Layers()[layer];
    const QString folder = QStringLiteral("proto\\") + QLatin1String(InfoOf(kind).folder);
    if (found.type == GameLayer::Type::Folder) {
        // Read straight from disk, not from the cached listings, so files added since show up. A
        // missing folder gives an empty list, not nullopt.
        const QString native = NativePath(found.path + QLatin1Char('/') + QString(folder).replace('\\', '/'));
        for (const QString& name :
             QDir(native).entryList({QStringLiteral("*.pro")}, QDir::Files | QDir::Hidden, QDir::Name))
            if (!name.startsWith(QLatin1Char('.')))
                names.append(name);
        return names;
    }
    std::shared_ptr<const DatDirectory> directory;
    try {
        directory = DirectoryOf(layer);
    } catch (const IoError&) {
        // An unreadable archive, even the master, gives nullopt here instead of an error.
        return std::nullopt;
    }
    // Prefix and record names both go through DatLookupKey, so they compare in the same form.
    const QByteArray prefix = DatLookupKey(folder.toLatin1() + '\\');
    const std::vector<DatRecord>& records = directory->Records();
    for (std::size_t index = 0; index < records.size(); ++index) {
        // No backslash may follow the prefix, so "proto\items\old\1.pro" is left out. The prefix's
        // length also cuts the stored name, which relies on key and name being equally long.
        const QByteArray key = DatLookupKey(records[index].name);
        // The game cannot open a prototype its search misses.
        if (key.startsWith(prefix) && key.endsWith(".pro") && key.indexOf('\\', prefix.size()) < 0 &&
            directory->IsFound(index))
            names.append(QString::fromLatin1(records[index].name.mid(prefix.size())));
    }
    return names;
}

// Nullopt covers three cases alike: a folder layer, an archive that cannot be read, and one in
// which the search misses nothing.
std::optional<UnfoundEntries> LayeredFiles::UnfoundEntriesOf(int layer, const GameCodePage& codePage) {
    const QMutexLocker lock(&m_mutex);
    if (m_order.Layers()[layer].type == GameLayer::Type::Folder)
        return std::nullopt;
    std::shared_ptr<const DatDirectory> directory;
    try {
        directory = DirectoryOf(layer);
    } catch (const IoError&) {
        return std::nullopt;
    }
    if (directory->Missed().empty())
        return std::nullopt;
    UnfoundEntries unfound{qsizetype(directory->Records().size()), directory->InGameOrder(), {}};
    for (const std::uint32_t index : directory->Missed())
        unfound.names.append(codePage.Decode(directory->StoredName(index)));
    return unfound;
}
