#pragma once

class AppContext;

// The first phase of the start-up file check: finds the game folder in quillon.ini, or asks
// for it on the first run, and checks it by the game's executable. Sets GameDirectory and
// ReadOnlyAttrSetting (the [Main] values without blanks around them), or shows why it cannot
// and ends the process.
void CheckGameFolder(AppContext& context);
