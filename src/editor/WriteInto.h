#pragma once

#include <QString>

class TForm_Main;

// Options > "Write into": the layer of the game's load order the window writes its edits into
// and keeps its working copies in. data\ (the default), a folder mod of mods\mods_order.txt, or
// a folder elsewhere (a mod's repository checkout), remembered in quillon.ini per game folder.

// Lists the choices anew each time the menu opens: mods_order.txt may have changed meanwhile.
void FillWriteIntoMenu(TForm_Main& window);
// Writes into `mod` (as --mod takes it; empty for data\) from now on: refused with the reason
// when it cannot be written into; else remembered, the texts of the layer left written back, and
// the game read again through the new layer.
void ChooseWriteInto(TForm_Main& window, const QString& mod);
// The name of the layer written into for the status line ("data", "mods\MyMod").
QString WriteIntoName();
