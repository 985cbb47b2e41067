#pragma once

#include <QByteArray>
#include <QList>

// The sample game's parts beside the items: a handful of critters, scenery of every subtype,
// walls, tiles and misc objects, each kind with its prototype list, its names and descriptions,
// its art list and pictures; the critters' heads and AI packets and the maps stairs and ladders
// lead to. Always the same bytes.

struct SampleGameFile {
    QByteArray entry; // inner path, as the archives name it
    QByteArray content;
};

// The files master.dat holds for them. The misc objects are the projectiles of pro_misc.msg's
// firing-frame rows, one a row (message 100 x line, as the game has it); the items' part of the
// sample game writes that file.
QList<SampleGameFile> OtherKindFiles();
// The misc objects' descriptions, line k's at message 100 x k + 1 of pro_misc.msg.
QList<QByteArray> MiscObjectDescriptions();

// Message `number` of a message file, CR LF ended.
QByteArray SampleMessage(int number, const QByteArray& text);

// A picture of our own: a framed diamond whose colours depend on the number.
QByteArray SamplePicture(int number, int width, int height);
