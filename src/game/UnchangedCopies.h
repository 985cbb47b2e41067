#pragma once

#include "game/GameFolder.h"
#include "game/LayeredFiles.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class MessageSink;

// A file of a folder layer whose bytes equal the copy the layers below that layer give. It
// changes nothing in the game, yet hides every later version of the mods below it: older
// versions of Quillon (and other tools) copied such files out of the archives into data\ and
// into mods though nobody edited them.
struct UnchangedCopy {
    QString innerPath;  // as the layer spells it, the Windows way ("proto\items\00000001.pro")
    QString path;       // native
    LayeredEntry below; // the copy it equals
};

// What a look at one folder layer found.
struct UnchangedCopies {
    int layer = -1;
    QList<UnchangedCopy> copies; // by inner path, any letter case
    // The layer's other files, which stay: changed, new, or not compared.
    qsizetype others = 0;
    // Why files were not compared, a line each: a link that leads out of the layer, names that
    // differ in letter case alone, a damaged archive below, a file that cannot be read.
    QStringList notes;
};

// Every file under the folder layer `layer` of the game's load order (any kind, in every
// subfolder) whose bytes equal the copy the layers below it give, that copy found as every
// reader finds it (whatever the letter case; an archive's entry inflated). A file no layer below
// holds is none. A file a damaged archive below might hold is not compared: the archive is said
// once through `messages`, as every reader says it, and the notes count what it left. A link
// that leads out of the layer's folder is neither followed nor listed.
UnchangedCopies FindUnchangedCopies(const GameFolder& game, int layer, MessageSink& messages);

// The copy folder layer `layer` holds of `innerPath` ("proto\items\00000003.pro") when its
// bytes equal the copy the layers below it give, as FindUnchangedCopies would list it; nothing
// for an archive's layer, a changed or new file, or one that cannot be compared. Throws IoError
// as the readers do.
std::optional<UnchangedCopies> UnchangedCopyAt(const GameFolder& game, int layer, const QString& innerPath,
                                               MessageSink& messages);

// What a removal did.
struct TidyOutcome {
    QList<UnchangedCopy> removed;
    // "<inner path>: <why>" for each copy that stays.
    QStringList kept;
    // A copy could not be read or removed (the system's reason is in `kept`).
    bool failed = false;
};

// Removes the copies `found` lists, under the game folder's lock, each checked again just
// before it goes: its bytes and those of the copy below read again and compared, and its folder
// (and the file, when it is a link) still within the layer. One that differs now, or leads out
// of the layer, stays, and so does one the system refuses to remove. Throws IoError when the
// lock cannot be taken. `beforeRemoval` runs once the lock is held, before the first check (a
// test's way to change a file in between).
TidyOutcome RemoveUnchangedCopies(const GameFolder& game, const UnchangedCopies& found,
                                  const std::function<void()>& beforeRemoval = {});
