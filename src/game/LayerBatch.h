#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class MessageSink;
struct GameFolder;

// Many files written into the layer as one change, all or nothing: a patch that half lands
// merges some fields and loses others. Each file is first written whole into a staging folder of
// the layer; once every one is there and lasts, a list of the moves is written (the point where
// the batch counts as made) and the files are moved into place. A run stopped before that point
// leaves the layer as it was; one stopped after it is completed by CompleteLayerBatch, which
// every start runs. The callers hold the game folder's lock (FolderLock).

struct BatchFile {
    QString archiveFolder; // as the archives name it, "proto\\items\\"
    QString name;
    QByteArray bytes;
};

// Writes `files` into the layer the game folder writes into, each as WriteLayerFile would
// (refused when a layer above hides it, left alone when it holds those bytes already, the
// folders made, a prototype given the attribute policy). Returns the files written, as the
// archives name them. Throws IoError with the system's reason, or HiddenWriteError; the layer is
// then as it was.
QStringList WriteLayerBatch(const GameFolder& game, const QList<BatchFile>& files, MessageSink& messages);

// Finishes the moves of a batch a stopped run had made, or removes the staging of one it had not;
// nothing when there is none. Takes the game folder's lock for it. Throws IoError.
void CompleteLayerBatch(const GameFolder& game);

// The staging folder's name in the layer.
QString LayerBatchFolderName();
