#pragma once

class TForm_Main;

// File > "Pack mod into .dat...": the folder mod written into packed beside its folder (an
// archive there replaced only once the user says so), the progress in the status line, the
// result's size said; then, where mods_order.txt does not name the archive, the line offered,
// put below the folder's so that the folder, still worked on, stays above it. The session's item
// texts go into the mod first.
void PackWriteIntoMod(TForm_Main& window);
