#include "editor/TForm_Main.h"

// The main window's commands that open the auxiliary windows.

void TForm_Main::Editprotomsg1Click() {}

void TForm_Main::Readme1Click() {}

void TForm_Main::About1Click() {}
