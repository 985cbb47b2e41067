#pragma once

#include <QString>
#include <QStringList>

// The entries of an archive the game cannot open, though its directory lists them
// (DatDirectory::Missed).
struct UnfoundEntries {
    qsizetype entries = 0;   // every record of the archive
    bool inGameOrder = true; // then each unfound entry shares its name with one the game finds
    QStringList names;       // of the unfound, in directory order, as the archive spells them
};

// "3 of 9970 entries the game cannot find: the directory is not in the game's order (a, b, c,
// ...)", naming the first `shown` of them.
QString UnfoundEntriesText(const UnfoundEntries& unfound, qsizetype shown);
