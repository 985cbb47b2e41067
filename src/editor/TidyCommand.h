#pragma once

class TForm_Main;

// Options > "Tidy unchanged copies...": lists the files of the layer written into whose bytes
// equal the copy the layers below give (they change nothing in the game and hide every later
// version of the mods below), asks, removes them through the game layer's removal (each compared
// again just before it goes) and says what it did. The game is then read again, as after a
// change of the layer written into.
void TidyUnchangedCopies(TForm_Main& window);
