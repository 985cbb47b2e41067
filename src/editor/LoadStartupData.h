#pragma once

class AppContext;
class TForm_Main;

// What the start-up checks first: the whole game folder and its configuration, or (when the
// window switches the layer it writes into) the loose files of that layer alone.
enum class StartupCheck { Everything, LooseFilesOnly };

// Everything start-up loads before the catalogue is filled.
void LoadStartupData(AppContext& context, TForm_Main& form, StartupCheck check = StartupCheck::Everything);
