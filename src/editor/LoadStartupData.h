#pragma once

class AppContext;
class TForm_Main;

// Everything start-up loads before the catalogue is filled.
void LoadStartupData(AppContext& context, TForm_Main& form);
