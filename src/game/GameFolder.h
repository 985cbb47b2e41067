#pragma once

#include "formats/TextCodec.h"

#include <QMutex>
#include <QSet>
#include <QString>

#include <memory>

class LayeredFiles;

// The game's load order, read the first time a reader asks for it; the copies of a GameFolder
// share it. Read again only for another game directory.
class SharedLoadOrder {
public:
    std::shared_ptr<LayeredFiles> For(const QString& gameDirectory, const QString& mod);

private:
    QMutex m_mutex;
    std::shared_ptr<LayeredFiles> m_files;
};

// A game folder as every part of the program is handed it: where it is, the language and the
// code page of its texts and the attribute policy its prototypes get. A value: the window keeps
// the one it was started with, each command makes its own.
struct GameFolder {
    // As quillon.ini stores it, no trailing separator but for a root.
    QString directory;
    // The folder of its texts under data\text\ (fallout2.cfg's language, english by default).
    QString language = QStringLiteral("english");
    // For prototype files: "1" read-only, anything else archive.
    QString attributePolicy = QStringLiteral("1");
    // The code page of its texts, and of the names in its archives.
    GameCodePage codePage{};
    // The damaged patch archives its readers have said so of and look past from then on; the
    // copies of one value share them.
    std::shared_ptr<QSet<QString>> damagedArchives = std::make_shared<QSet<QString>>();
    std::shared_ptr<SharedLoadOrder> loadOrder = std::make_shared<SharedLoadOrder>();
    // The layer edits are written into: empty for data\, else a folder mod of mods_order.txt or
    // a folder elsewhere (LoadOrder::Read).
    QString mod{};

    // The load order of the folder: where the game reads each of its files from.
    std::shared_ptr<LayeredFiles> Layers() const { return loadOrder->For(directory, mod); }

    // The native path of `relative`, written the Windows way ("\data\proto\items\"); "\data"
    // stands for the loose files' layer, the mod chosen to write into when there is one.
    QString Path(const QString& relative) const;
    // Whether the game itself is there: not for a mod's repository worked on alone (directory
    // empty, `mod` its folder).
    bool HasGame() const { return !directory.isEmpty(); }
    // The folder whose lock (FolderLock) a writer holds: the game folder, or the mod's folder
    // without the game. Native.
    QString LockFolder() const;
    // The folder a write into the loose files must stay within, links included: the game folder,
    // or the folder elsewhere chosen to write into.
    QString WriteWithin() const;
    // "\data\text\<language>\game\" + name: a game text file under the folder.
    QString TextPath(const QString& name) const;
    // "text\<language>\game\": the same folder as the archives name it.
    QString ArchivedTextFolder() const;
    // The item texts: pro_item.msg of the loose files' layer (where they are written), and the
    // session's cache of them, native. The cache lives in the user's cache folder, one per
    // message file it stands for, never in the game folder.
    QString ItemTextMessage() const;
    QString ItemTextCache() const;
    // Where versions before the cache moved out of the game kept it: beside pro_item.msg.
    QString OldItemTextCache() const;
};
