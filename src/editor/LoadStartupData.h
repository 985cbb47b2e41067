#pragma once

class AppContext;
class TForm_Main;

// Everything start-up loads before the catalogue is filled.
void LoadStartupData(AppContext& context, TForm_Main& form);

// The lists filled from the game's files, decoded again (the texts' code page changed). A picture
// list that is missing stays as it is; its warning was given at start-up.
void RefillGameLists(TForm_Main& form);
