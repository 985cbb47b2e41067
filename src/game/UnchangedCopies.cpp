/*
 * Finds the files of one folder layer that repeat, byte for byte, what the layers below would
 * give, and removes them on request. LayerWalk lists the layer's files, LayeredFiles finds the
 * copy beneath each one, and LowerCopies reads it; equal sizes are required before any bytes are
 * compared. What cannot be judged is counted or noted and stays. Removal trusts no earlier
 * comparison: it takes the lock, then repeats the path and byte checks for each file just before
 * deleting it.
 */
#include "game/UnchangedCopies.h"

#include "formats/TextLines.h"
#include "game/unpack.h"
#include "platform/Errors.h"
#include "platform/FolderLock.h"
#include "platform/Messages.h"
#include "platform/UiServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// True for the root itself or a path beneath it. The added slash keeps a sibling out: "/g/mods/ab"
// starts with "/g/mods/a" but is not within it. An empty canonical path, which Qt gives for a file
// that does not exist or a broken link, counts as outside.
bool Within(const QString& canonical, const QString& root) {
    return !canonical.isEmpty() && !root.isEmpty() &&
           (canonical == root || canonical.startsWith(root + QLatin1Char('/')));
}

QString Inner(const QString& folder, const QString& name) {
    return folder.isEmpty() ? name : folder + QLatin1Char('\\') + name;
}

// The files `entry` stands for, counted as kept when it is left out: itself, or all a folder holds.
qsizetype FilesIn(const QFileInfo& entry) {
    if (!entry.isDir())
        return 1;
    // isDir() follows links, so a linked folder gets this far. It counts as 0 and is not entered,
    // which also keeps a link to a parent folder from recursing without end.
    if (entry.isSymLink())
        return 0;
    qsizetype count = 0;
    for (const QFileInfo& inside :
         QDir(entry.filePath()).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        count += FilesIn(inside);
    return count;
}

// The bytes of the copies below, each archive opened once for all its entries.
class LowerCopies {
public:
    explicit LowerCopies(const LayeredFiles& files) : m_files(files) {}

    // Needs no inflating: an archive entry, known by its empty path, has its size in its directory
    // record.
    static qint64 Size(const LayeredEntry& entry) {
        return entry.path.isEmpty() ? qint64(entry.record.unpackedSize) : QFileInfo(entry.path).size();
    }
    // Throws IoError when the copy cannot be read, or its entry is damaged.
    QByteArray Read(const LayeredEntry& entry) {
        if (!entry.path.isEmpty())
            return ReadWholeFileOrThrow(entry.path);
        // The map makes an empty slot the first time a layer is asked for; the reader put there
        // keeps its archive open for later entries of that layer.
        std::unique_ptr<DatRecordReader>& reader = m_readers[entry.layer];
        if (!reader)
            reader = std::make_unique<DatRecordReader>(m_files.Order().Layers()[entry.layer].path);
        return reader->Read(entry.record, WholeGameFile);
    }

private:
    // Held by reference, so the caller's shared_ptr to the layers must outlive this object.
    const LayeredFiles& m_files;
    std::map<int, std::unique_ptr<DatRecordReader>> m_readers;
};

// The files of one folder layer, every subfolder walked. A link is taken for what it leads to
// only while that stays within the layer, and a link to a folder is not walked: the folder's
// files are listed where they are, once.
class LayerWalk {
public:
    LayerWalk(const QString& root, const QString& layerName)
        : m_root(QFileInfo(root).canonicalFilePath()), m_layerName(layerName) {}

    void Folder(const QString& native, const QString& inner) {
        const QFileInfoList entries = QDir(native).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        // Names are grouped by their case-folded form. The hash has no order of its own, so
        // `order` remembers the keys as first met and keeps the walk sorted by name.
        QHash<QString, QFileInfoList> byFolded;
        QStringList order;
        for (const QFileInfo& entry : entries) {
            const QString key = entry.fileName().toCaseFolded();
            if (!byFolded.contains(key))
                order.append(key);
            byFolded[key].append(entry);
        }
        for (const QString& key : order) {
            const QFileInfoList& twins = byFolded[key];
            if (twins.size() == 1) {
                Entry(twins.front(), inner);
                continue;
            }
            // Which of them the game reads depends on how it asks: removing one may show another.
            QStringList others;
            for (qsizetype i = 1; i < twins.size(); ++i)
                others.append(Inner(inner, twins[i].fileName()));
            // Both values go into one arg() call, so a "%1" within a file name is not taken for a
            // place to fill.
            notes.append(Msg::Text(Msg::CopyCaseTwins)
                             .arg(Inner(inner, twins.front().fileName()), others.join(QStringLiteral(", "))));
            for (const QFileInfo& twin : twins)
                skipped += FilesIn(twin);
        }
    }

    QList<std::pair<QString, QString>> files; // inner path, native path
    QStringList notes;
    qsizetype skipped = 0;

private:
    void Entry(const QFileInfo& entry, const QString& inner) {
        const QString innerPath = Inner(inner, entry.fileName());
        if (entry.isSymLink()) {
            // Tested before the folder check below, so that a link out of the layer gets its note
            // whether it leads to a file or a folder.
            if (!Within(entry.canonicalFilePath(), m_root)) {
                notes.append(Msg::Text(Msg::CopyLinkOut).arg(innerPath, m_layerName));
                skipped += FilesIn(entry);
                return;
            }
            if (entry.isDir())
                return;
        }
        if (entry.isDir())
            Folder(entry.filePath(), innerPath);
        else if (entry.isFile())
            files.append({innerPath, entry.filePath()});
    }

    QString m_root;
    QString m_layerName;
};

} // namespace

// `layer` must be the index of a folder layer, as it is used unchecked. Each walked file ends
// either in `copies` or in `others`, which starts from the count the walk skipped.
UnchangedCopies FindUnchangedCopies(const GameFolder& game, int layer, MessageSink& messages) {
    const std::shared_ptr<LayeredFiles> files = game.Layers();
    const QList<GameLayer>& layers = files->Order().Layers();
    const GameLayer& chosen = layers[layer];
    UnchangedCopies found;
    found.layer = layer;
    LayerWalk walk(chosen.path, chosen.name);
    walk.Folder(chosen.path, {});
    found.notes = walk.notes;
    found.others = walk.skipped;

    const auto onDamaged = [&messages](const QString& text) { messages.ShowMessage(text); };
    const auto master = std::find_if(layers.cbegin(), layers.cend(), [](const GameLayer& l) { return l.master; });
    const int masterLayer = master == layers.cend() ? -1 : int(master - layers.cbegin());
    int end = int(layers.size()); // the layers looked into; the master archive's damage stops before it
    // A damaged archive that a lookup passed over might hold the file: what the game loads there is not known.
    const auto damagedOnTheWay = [&](int stop) -> std::optional<QString> {
        for (int below = layer + 1; below < stop; ++below)
            if (layers[below].type == GameLayer::Type::Archive &&
                (game.damagedArchives->contains(layers[below].path) || below >= end))
                return layers[below].name;
        return std::nullopt;
    };
    QHash<QString, qsizetype> behindDamaged;
    QStringList damagedOrder;
    LowerCopies lower(*files);
    for (const auto& [innerPath, path] : walk.files) {
        std::optional<LayeredEntry> copy;
        try {
            copy = files->FindIn(layer + 1, end, innerPath, game.codePage, *game.damagedArchives, onDamaged);
        } catch (const IoError& error) { // the master archive, which no reader passes over
            messages.ShowMessage(error.Text());
            // Lowering `end` for good keeps later files from running into the same error and
            // repeating its message. The current file is then looked up again in the layers that
            // are left.
            end = masterLayer;
            copy = files->FindIn(layer + 1, end, innerPath, game.codePage, *game.damagedArchives, onDamaged);
        }
        // Must come before the test for a missing copy: a file found nowhere may still be held by
        // the damaged archive.
        if (const auto damaged = damagedOnTheWay(copy ? copy->layer : int(layers.size()))) {
            if (!behindDamaged.contains(*damaged))
                damagedOrder.append(*damaged);
            ++behindDamaged[*damaged];
            ++found.others;
            continue;
        }
        // A different size already proves a change, so neither file is read.
        if (!copy || LowerCopies::Size(*copy) != QFileInfo(path).size()) {
            ++found.others;
            continue;
        }
        try {
            if (ReadWholeFileOrThrow(path) == lower.Read(*copy))
                found.copies.append({innerPath, path, *copy});
            else
                ++found.others;
        } catch (const IoError& error) {
            // One unreadable file or damaged entry costs only its own comparison; the loop goes
            // on.
            found.notes.append(innerPath + QStringLiteral(": ") + error.Text());
            ++found.others;
        }
    }
    for (const QString& archive : damagedOrder)
        found.notes.append(Msg::Text(Msg::CopiesBehindDamaged).arg(behindDamaged[archive]).arg(archive));
    // The walk sorts within each folder only; this orders the whole list by full inner path.
    std::sort(found.copies.begin(), found.copies.end(), [](const UnchangedCopy& a, const UnchangedCopy& b) {
        return a.innerPath.compare(b.innerPath, Qt::CaseInsensitive) < 0;
    });
    return found;
}

std::optional<UnchangedCopies> UnchangedCopyAt(const GameFolder& game, int layer, const QString& innerPath,
                                               MessageSink& messages) {
    const std::shared_ptr<LayeredFiles> files = game.Layers();
    const QList<GameLayer>& layers = files->Order().Layers();
    if (layer < 0 || layer >= layers.size() || layers[layer].type != GameLayer::Type::Folder)
        return std::nullopt;
    const auto onDamaged = [&messages](const QString& text) { messages.ShowMessage(text); };
    // The range of one layer finds the file as this layer alone holds it, whatever the letter case
    // asked for.
    const auto here = files->FindIn(layer, layer + 1, innerPath, game.codePage, *game.damagedArchives, onDamaged);
    if (!here)
        return std::nullopt;
    // A link out of the layer is not the layer's to remove.
    const QString root = QFileInfo(layers[layer].path).canonicalFilePath();
    if (!Within(QFileInfo(here->path).canonicalFilePath(), root))
        return std::nullopt;
    const auto below =
        files->FindIn(layer + 1, int(layers.size()), innerPath, game.codePage, *game.damagedArchives, onDamaged);
    if (!below || LowerCopies::Size(*below) != QFileInfo(here->path).size())
        return std::nullopt;
    LowerCopies lower(*files);
    // Read errors are not caught here, unlike in FindUnchangedCopies, where they become notes.
    if (ReadWholeFileOrThrow(here->path) != lower.Read(*below))
        return std::nullopt;
    UnchangedCopies found;
    found.layer = layer;
    found.copies.append({innerPath, here->path, *below});
    return found;
}

TidyOutcome RemoveUnchangedCopies(const GameFolder& game, const UnchangedCopies& found,
                                  const std::function<void()>& beforeRemoval) {
    TidyOutcome outcome;
    // With nothing to remove, neither the lock is taken nor `beforeRemoval` run.
    if (found.copies.isEmpty())
        return outcome;
    const FolderLock lock(game.LockFolder());
    if (beforeRemoval)
        beforeRemoval();
    const std::shared_ptr<LayeredFiles> files = game.Layers();
    const QList<GameLayer>& layers = files->Order().Layers();
    // `found.layer` and each copy's `below.layer` are indexes into the load order fetched here, so
    // `found` must have been made with the same order.
    const GameLayer& chosen = layers[found.layer];
    const QString root = QFileInfo(chosen.path).canonicalFilePath();
    LowerCopies lower(*files);
    for (const UnchangedCopy& copy : found.copies) {
        const auto keep = [&](const QString& why) { outcome.kept.append(copy.innerPath + QStringLiteral(": ") + why); };
        // A folder on the way, or the file, replaced by a link out since: nothing outside is touched.
        const QFileInfo file(copy.path);
        // The folder is resolved apart from the file, because a plain file may have come to lie
        // behind a linked folder. The file's own target matters only when it is itself a link.
        if (!Within(QFileInfo(file.absolutePath()).canonicalFilePath(), root) ||
            (file.isSymLink() && !Within(file.canonicalFilePath(), root))) {
            keep(Msg::Text(Msg::TidyLeadsOut).arg(chosen.name));
            continue;
        }
        try {
            if (ReadWholeFileOrThrow(copy.path) != lower.Read(copy.below)) {
                // A changed file is a normal outcome and leaves `failed` unset; only a failed read
                // or removal sets it.
                keep(Msg::Text(Msg::TidyChangedSince).arg(layers[copy.below.layer].name));
                continue;
            }
        } catch (const IoError& error) {
            keep(error.Text());
            outcome.failed = true;
            continue;
        }
        QFile removed(copy.path);
        if (!removed.remove()) {
            keep(Msg::Text(Msg::UnableToRemove).arg(copy.path, removed.errorString()));
            outcome.failed = true;
            continue;
        }
        // Reached only after the removal succeeded, so a copy is listed either as removed or as
        // kept.
        outcome.removed.append(copy);
    }
    return outcome;
}
