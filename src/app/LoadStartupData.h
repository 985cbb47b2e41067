#pragma once

class AppContext;
class TForm_Main;

// Both phases of the start-up file check: the game folder, then the data folders and the game
// files that must exist as loose files. Returns only when they do; otherwise ends the process.
void CheckGameFiles(AppContext& context);

// Everything start-up loads before the catalogue is filled.
void LoadStartupData(AppContext& context, TForm_Main& form);

// The lists filled from the game's files, decoded again (the texts' code page changed). A picture
// list that is missing stays as it is; its warning was given at start-up.
void RefillGameLists(TForm_Main& form);
