#pragma once

#include <QString>

class TForm_Main;

// File > "Open game folder..." and "Recent game folders": another game folder (a vanilla
// game, a mod's install) in the same window. The folder is checked as the start-up checks it,
// with the same message; then the game on view is closed as the window's close does (its
// texts written back) and the other started as a start does, writing into the layer remembered
// for it. quillon.ini remembers the folder for the next start and among the recent ones.
void OpenGameFolderCommand(TForm_Main& window);
void SwitchGame(TForm_Main& window, const QString& folder);
// The menu's entries: the recent folders but the one on view ("RecentGame1" ...), or a
// disabled "None".
void FillRecentGamesMenu(TForm_Main& window);
