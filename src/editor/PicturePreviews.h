#pragma once

class TForm_Main;

// Draws preview `which` (1 inventory, 2 ground, 3 male worn, 4 female worn) from the row its
// picture list shows, taking a missing picture out of the archives first. A picture no archive
// holds is reported and drawn as the not-found preview; the program goes on. Any other value
// draws nothing.
void DrawItemPicture(TForm_Main& window, int which);
