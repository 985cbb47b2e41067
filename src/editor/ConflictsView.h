#pragma once

class TForm_Main;

// Options > "Conflicts...": the conflicts window over the game on view, every kind, and its
// "Write patch": the item texts of the session written back first, the patch written into the
// layer written into under the game folder's lock; where a layer that holds one of the files
// loads above it, the reason is said and, where moving a line of mods\mods_order.txt helps, that
// move is offered first. The game is then read again.
void ShowConflicts(TForm_Main& window);
