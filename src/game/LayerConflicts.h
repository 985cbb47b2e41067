#pragma once

#include "formats/ProtoKinds.h"
#include "game/GameFolder.h"
#include "items/ItemLists.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class MessageSink;

// What the layers of a game do to a file that two or more of them hold: the engine takes the
// highest one's whole, so a lower layer's change that copy lacks is lost in the game. In the
// order of how bad it is, the worst last.
enum class ConflictVerdict { Identical, Override, Merged, Contested, Lost, Clash };
QString VerdictName(ConflictVerdict verdict); // "identical" ... as the command line names them

// What such a file is compared by: a prototype by its fields, a message file by message number,
// a list by line.
enum class ConflictUnit { Field, Message, Line };

// One field, message or line of such a file: its value in the lowest copy (the base) and in each
// copy above it. A null text: the copy has none (a message or line it lacks, a field beyond its
// end).
struct FieldConflict {
    QString field; // the exchange files' column name; the message's or the line's number
    QString base;
    QList<std::pair<QString, QString>> values; // layer name and value, from the second-lowest up
    ConflictVerdict verdict = ConflictVerdict::Override;
    // The value a patch takes: an index into `values`. The automatic merge's: a lower layer's
    // change where the winner kept the base, else the winner's.
    int chosen = 0;
};

struct FileConflict {
    QString file; // as the archives name it, "proto\\items\\00000008.pro"
    ProtoKind kind = ProtoKind::Items;
    ConflictUnit unit = ConflictUnit::Field;
    ConflictVerdict verdict = ConflictVerdict::Identical;
    QStringList layers; // those that hold it, the lowest (the base) first
    QString winner;     // the highest, whose copy the game loads
    QList<int> layerIndexes; // the same layers as indexes into the load order
    QList<QByteArray> copies; // each layer's bytes, the lowest first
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

// The kind's message file (pro_item.msg ...) where two or more layers hold it, message by
// message number, with the same verdicts; a copy that does not parse as a message file is said
// and passed over.
QList<FileConflict> MessageConflicts(const GameFolder& game, ProtoKind kind, MessageSink& messages);

// The kind's list (proto\items\items.lst ...) where two or more layers hold it, line by line
// (a line's number is the PID of the prototype it names): a clash where two layers give one
// line to different files, else the same verdicts. File names compare whatever their letter
// case, as the engine opens them.
QList<FileConflict> ListConflicts(const GameFolder& game, ProtoKind kind, MessageSink& messages);

// All three for each of `kinds` (`listsOf`: each kind's lists), the worst first: what the game
// loses, then what two mods dispute.
QList<FileConflict> GameConflicts(const GameFolder& game, const QList<ProtoKind>& kinds,
                                  const std::function<const ItemLists&(ProtoKind)>& listsOf, MessageSink& messages);

// A row's name: as the command line prints it ("Weight", "message 50001", "line 597"), or with
// a field's caption as the pages show it.
QString ConflictRowName(const FileConflict& conflict, const FieldConflict& change, bool caption = false);
