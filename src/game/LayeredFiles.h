#pragma once

#include "formats/DatDirectory.h"
#include "formats/ProtoKinds.h"
#include "formats/TextCodec.h"
#include "game/LoadOrder.h"
#include "game/UnfoundEntries.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Where the load order has a game file: a file of a folder layer, or an entry of an archive.
struct LayeredEntry {
    int layer = -1;   // index into the order's layers
    QString path;     // a folder layer's file, native
    DatRecord record; // an archive layer's entry
};

// The game's load order with what each layer holds, for finding a file the way the engine does.
// Read once per game folder and start: each archive's directory is read the first time a lookup
// reaches it, each folder of a folder layer listed the first time a lookup looks into it, so a
// lookup is the game's own binary search in each archive (DatDirectory::Find: an entry it misses
// is not there for the game) and a hash search in each folder. The loose files' folder (the
// first layer, where Quillon writes) is never answered from here: its readers look at the disk
// each time. Safe to use from several threads.
class LayeredFiles {
public:
    // `mod`: the layer to write into, as LoadOrder::Read takes it.
    explicit LayeredFiles(const QString& gameDirectory, const QString& mod = {});
    LayeredFiles(const LayeredFiles&) = delete;
    LayeredFiles& operator=(const LayeredFiles&) = delete;

    const QString& GameDirectory() const { return m_directory; }
    const QString& Mod() const { return m_mod; }
    const LoadOrder& Order() const { return m_order; }
    // The loose files' layer, where Quillon writes ("data", "mods\MyMod"), and its folder.
    const QString& LooseLayerName() const { return m_order.Layers()[m_order.LooseLayer()].name; }
    const QString& LoosePath() const { return m_order.Layers()[m_order.LooseLayer()].path; }

    // The highest layer below the loose files' that holds `innerPath` ("proto\items\00000001.pro"),
    // whatever the letter case (an archive's names compared in `codePage`), or nothing. Archives
    // whose directory `damaged` names are passed over; one found damaged here is added to it and
    // said once through `onDamaged`, except the master archive, whose damage throws IoError.
    std::optional<LayeredEntry> FindBelowLoose(const QString& innerPath, const GameCodePage& codePage,
                                               QSet<QString>& damaged,
                                               const std::function<void(const QString&)>& onDamaged);

    // The same among the layers above the loose files', whose copy the game loads instead of
    // theirs: what a write into the loose files would not change for the game.
    std::optional<LayeredEntry> FindAboveLoose(const QString& innerPath, const GameCodePage& codePage,
                                               QSet<QString>& damaged,
                                               const std::function<void(const QString&)>& onDamaged);

    // The same among the layers from `from` up to, not including, `to`: what the layers below any
    // folder layer give.
    std::optional<LayeredEntry> FindIn(int from, int to, const QString& innerPath, const GameCodePage& codePage,
                                       QSet<QString>& damaged, const std::function<void(const QString&)>& onDamaged);

    // How many prototypes (proto\<kind>\*.pro) of each kind, in ProtoKinds' order, the layer
    // holds; of an archive, those the game finds. Nothing for a damaged archive.
    std::optional<std::array<int, 6>> PrototypeCounts(int layer);
    // The names of those prototypes of `kind` as the layer spells them, an archive's in directory
    // order; nothing for a damaged archive.
    std::optional<QStringList> PrototypeFileNames(int layer, ProtoKind kind);
    // The entries of an archive layer the game cannot find (DatDirectory::Missed), their names in
    // `codePage`; nothing when it finds them all, and for a folder layer or a damaged archive.
    std::optional<UnfoundEntries> UnfoundEntriesOf(int layer, const GameCodePage& codePage);

private:
    // One folder of a folder layer: its files and subfolders by folded name, each name's
    // spellings in name order.
    struct Listing {
        QHash<QString, QStringList> files;
        QHash<QString, QStringList> folders;
    };
    const Listing& ListingOf(int layer, const QString& relativeFolder, const QString& nativeFolder);
    std::optional<QString> FindInFolder(int layer, const QString& innerPath);
    std::shared_ptr<const DatDirectory> DirectoryOf(int layer); // throws IoError

    QString m_directory;
    QString m_mod;
    LoadOrder m_order;
    QMutex m_mutex;
    std::vector<QHash<QString, Listing>> m_listings;                // per layer, by folded relative folder
    std::vector<std::shared_ptr<const DatDirectory>> m_directories; // per layer, read on first use
};
