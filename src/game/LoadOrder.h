#pragma once

#include <QList>
#include <QString>

// One place the game reads its files from: a folder laid out like data\, or a DAT archive.
struct GameLayer {
    enum class Type { Folder, Archive };
    Type type = Type::Folder;
    // Relative to the game folder, the Windows way, as the configuration names it ("data",
    // "mods\rpu.dat", "patch000.dat").
    QString name;
    QString path; // native, letter case resolved; a folder need not exist
    // What put it into the order: "master_patches", "mods_order.txt line 1", "[ExtraPatches]
    // PatchFile3", "master_dat" ...
    QString origin;
    // The game's own master archive: the game cannot run without it, so damage there is no layer
    // to pass over.
    bool master = false;
    // An entry of mods\mods_order.txt: a mod that can be chosen to write into.
    bool mod = false;
    // Its line there, from 1; 0 for a layer of another origin.
    int modsOrderLine = 0;
};

// A layer the configuration names that is not read.
struct SkippedLayer {
    QString name;
    QString origin;
    // It leads outside the game folder (a "..", an absolute path, a link out); else it is not there.
    bool outside = false;
};

// The places the game reads its files from, highest priority first, as the engine with its script
// extender puts them together from the game folder's configuration:
// 1. fallout2.cfg [system] master_patches and critter_patches (both "data" by default); the first
//    layer is always data\, the loose files Quillon reads and writes;
// 2. the entries of mods\mods_order.txt, folders or archives under mods\, a later line above an
//    earlier one (a line holding ';' or '#' is a comment; blanks around a name do not count);
// 3. ddraw.ini [ExtraPatches] PatchFile0 ... PatchFile99, a larger number above a smaller;
// 4. the patch archives: patch000.dat, and those ddraw.ini [Misc] PatchFile= names, "%d" numbered
//    from 0 to NumberPatchLoop - 1 (a larger number above a smaller);
// 5. sfall.dat, critter_dat, f2_res.dat, master_dat (fallout2.cfg; critter.dat and master.dat).
// Names are found whatever their letter case. A name that leads outside the game folder is
// skipped and never read, and so is one that is not there.
class LoadOrder {
public:
    // Reads fallout2.cfg, ddraw.ini and mods\mods_order.txt of the game folder; a missing file
    // leaves the defaults. Never throws: an unreadable configuration file counts as missing.
    // `mod`: the layer Quillon writes into (LooseLayer), data\ when empty; a name of
    // mods_order.txt's folder mods, or a folder elsewhere (laid out like data\, or holding
    // data\; laid out like data\ wins when it is both), which is put on top of the order.
    // Without a game directory (a mod's repository alone) that folder is the one layer.
    static LoadOrder Read(const QString& gameDirectory, const QString& mod = {});

    // The first is data\ (or the folder elsewhere chosen to write into).
    const QList<GameLayer>& Layers() const { return m_layers; }
    const QList<SkippedLayer>& Skipped() const { return m_skipped; }
    // The layer of the loose files, which Quillon writes into; the layers above it hide what it
    // holds from the game.
    int LooseLayer() const { return m_loose; }
    // Why the mod chosen to write into cannot be (empty when it can): then the loose layer is
    // data\'s.
    const QString& ModProblem() const { return m_modProblem; }

private:
    void ChooseMod(const QString& mod);

    QList<GameLayer> m_layers;
    QList<SkippedLayer> m_skipped;
    int m_loose = 0;
    QString m_modProblem;
};

// Rewrites the game folder's mods\mods_order.txt with line `remove` (from 1; 0: none) taken out
// and `line` (empty: the line taken out, moved) put where line `before` stood before that (from
// 1; one past the last: at the end), with the file's own line ends; every other byte as it was.
// Written as one step. Throws IoError.
void PutModsOrderLine(const QString& gameDirectory, const QByteArray& line, int before, int remove = 0);

// "patch%03d.dat" with `number` put in for its one "%d" (also "%3d", "%03d"); a pattern with no
// such directive, or with any other '%' directive, is taken as it stands.
QString NumberedPatchName(const QString& pattern, int number);
