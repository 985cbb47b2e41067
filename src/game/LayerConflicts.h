#pragma once

#include "formats/ProtoKinds.h"
#include "game/GameFolder.h"
#include "items/ItemLists.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class MessageSink;

// What the layers of a game do to a file that two or more of them hold: the engine takes the
// highest one's whole, so a lower layer's change that copy lacks is lost in the game. In the
// order of how bad it is, the worst last.
enum class ConflictVerdict { Identical, Override, Merged, Contested, Lost };
QString VerdictName(ConflictVerdict verdict); // "identical" ... as the command line names them

// One field of such a file: its value in the lowest copy (the base) and in each copy above it.
struct FieldConflict {
    QString field; // the exchange files' column name
    QString base;
    QList<std::pair<QString, QString>> values; // layer name and value, from the second-lowest up
    ConflictVerdict verdict = ConflictVerdict::Override;
};

struct FileConflict {
    QString file; // as the archives name it, "proto\\items\\00000008.pro"
    ProtoKind kind = ProtoKind::Items;
    ConflictVerdict verdict = ConflictVerdict::Identical;
    QStringList layers; // those that hold it, the lowest (the base) first
    QString winner;     // the highest, whose copy the game loads
    QList<FieldConflict> changes; // the fields some layer changed from the base
};

// Every prototype of `kind` that two or more layers hold, by file name. A field's verdict:
// lost where some layer changed it and the winner keeps the base's value; contested where
// layers changed it to different values; else override. A file's: its worst field's, merged
// where its changes come from more than one layer and the winner holds them all, identical
// where no field changed. A copy that cannot be read is passed over with a word. Throws IoError
// on a damaged master archive.
QList<FileConflict> PrototypeConflicts(const GameFolder& game, ProtoKind kind, const ItemLists& lists,
                                       MessageSink& messages);
