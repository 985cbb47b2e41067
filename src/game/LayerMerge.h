#pragma once

#include "game/LayerBatch.h"
#include "game/LayerConflicts.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class MessageSink;

// A compatibility patch of the user's own: the files several layers hold, each written once more
// into the layer Quillon writes into, the winner's copy with every change's chosen value
// (FieldConflict::chosen) in it, so that the game loads one copy holding the changes of all.

// The bytes the patch holds of `conflict`: the winner's, with each chosen value of another layer
// put in by field (`lists`: the kind's, as the exchange files name the values), by message number
// or by line; every other byte as the winner has it. A value that layer lacks (a message it has
// not) leaves the winner's.
QByteArray MergedCopy(const FileConflict& conflict, const ItemLists& lists, const GameCodePage& codePage);

// What a list's clashes cost where the patch keeps a line of one layer: for each other layer that
// gave the line another file, that its prototype of that PID is no longer loaded, a line each.
QStringList ClashLosses(const FileConflict& conflict);

// Why the layer written into cannot hold a patch of `conflicts`: a layer that holds one of the
// files loads above it, so the game would not see the patch; and what line of mods_order.txt
// would put it above. Nothing when it can.
std::optional<QString> PatchLayerProblem(const GameFolder& game, const QList<FileConflict>& conflicts);

// The merged copies of the files of `conflicts` that some chosen value changes from the winner's
// (`listsOf`: each kind's lists), with the conflicts they come from.
struct PatchFile {
    BatchFile file;
    const FileConflict* conflict = nullptr;
};
QList<PatchFile> PatchOf(const QList<FileConflict>& conflicts,
                         const std::function<const ItemLists&(ProtoKind)>& listsOf, const GameCodePage& codePage);

// Moves the line of mods\mods_order.txt that names the mod written into to just after the line of
// the highest mod that holds one of the files of `conflicts`, so that the patch loads above them
// (PatchLayerProblem's advice), every other byte of the file kept. False, with nothing written,
// where no such move helps (data\ or a layer other than a mod holds one above). The caller reads
// the load order again. Throws IoError.
bool PutPatchAbove(const GameFolder& game, const QList<FileConflict>& conflicts);
// Whether PutPatchAbove can.
bool CanPutPatchAbove(const GameFolder& game, const QList<FileConflict>& conflicts);

// Writes those into the layer written into, all or nothing (WriteLayerBatch): refused with
// PatchLayerProblem's reason where a layer that holds one of them loads above it. Returns the
// files written. Throws IoError.
QStringList WritePatch(const GameFolder& game, const QList<PatchFile>& patch, MessageSink& messages);
