#pragma once

#include <QString>

// A small Fallout 2 game folder made entirely of our own data: fallout2.exe, master.dat and
// critter.dat holding message files, list files, prototypes of every kind (every item type,
// critters, every scenery subtype, walls, tiles, misc objects) with names and descriptions, and
// small pictures. The README's run command starts Quillon on it when there
// is no configuration yet; tests and benchmarks use it at any size.
struct SampleGameOptions {
    int items = 42; // prototypes 00000001.pro ... in a cycle of the seven item types; the other
                    // kinds always have the same few
    // Inside the archives, as in a fresh installation; or also as loose files under data\, as
    // after a first start (benchmarks of a big mod use that).
    bool looseFiles = false;
};

// Writes the game into `folder` (created when missing). Returns the folder.
QString WriteSampleGame(const QString& folder, const SampleGameOptions& options = {});

// A generated game of `items` items with every file loose, written once per process into a
// temporary folder and reused: benchmarks copy it for each run.
QString LooseSampleGameTemplate(int items);
