#pragma once

#include "game/MessageCache.h"
#include "platform/Errors.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class MessageSink;
struct GameFolder;

// The one way a game file is written into the layer Quillon writes into (data\, or the mod
// chosen): copy on write. A file the layer lacks starts from the copy the layers below give, and
// is written only when the user's change makes it differ from that copy; nothing is ever copied
// into the layer unchanged, as such a copy would hide every later version of the mods below it.
// Folders and names are written the way the archives name them ("proto\items\", "items.lst").
// The callers hold the game folder's lock (FolderLock) around the read and the write.

// The refusal of a write the game would not see: the layer above that holds the file, and the
// file, so that a window can offer the way out.
class HiddenWriteError : public IoError {
public:
    HiddenWriteError(const QString& text, int layer, QString innerPath)
        : IoError(text), m_layer(layer), m_innerPath(std::move(innerPath)) {}
    int Layer() const { return m_layer; }
    const QString& InnerPath() const { return m_innerPath; }

private:
    int m_layer;
    QString m_innerPath;
};

// Throws HiddenWriteError "Not written: the game would not see it, ..." when a layer above the
// loose files holds `relativeFolder` + `fileName`: a write into the loose files would not change
// what the game loads. With data\ as the loose files nothing is above them.
void RefuseHiddenWrite(const GameFolder& game, const QString& relativeFolder, const QString& fileName,
                       MessageSink& messages);

// Where the layer written into keeps `archiveFolder` + `name` (native), whether it holds it yet
// or not: where a write puts it. `name` empty: the folder itself.
QString LayerPathOf(const GameFolder& game, const QString& archiveFolder, const QString& name = {});

// What a write into the layer starts from.
struct LayerFile {
    QString path;                    // native: the layer's file, where the write goes
    bool inLayer = false;            // the layer holds it already
    std::optional<QByteArray> bytes; // the layer's own bytes, else the copy below; none anywhere
};
// Throws IoError on a file or an archive that cannot be read.
LayerFile LayerFileOf(const GameFolder& game, const QString& archiveFolder, const QString& name,
                      MessageSink& messages);

// Puts `bytes` into the layer as its copy of `archiveFolder` + `name`: refused when the game
// would not see it (RefuseHiddenWrite); nothing written when they are what the layer's copy, or
// without one the copy below, holds already. Makes the missing folders and replaces the file
// atomically, never through a link out of the folder written within. Returns whether it wrote.
// Throws IoError with the system's reason; the file is then as it was.
bool WriteLayerFile(const GameFolder& game, const QString& archiveFolder, const QString& name,
                    const QByteArray& bytes, MessageSink& messages);

// The messages `texts` written by number into the layer's message file `name` of the game's text
// folder (WriteMessageTexts' rules), starting from the copy the game loads. Returns whether the
// file was written.
bool WriteGameMessageTexts(const GameFolder& game, const QString& name, const QList<MessageText>& texts,
                           MessageSink& messages);
