/*
 * Runs the start-up check of the game's files: the folder first, then extraction of missing ones.
 */
#include "app/LoadStartupData.h"

#include "app/AppContext.h"
#include "app/Config.h"
#include "app/GameFileCheck.h"

void CheckGameFiles(AppContext& context) {
    CheckGameFolder(context);
    ExtractMissingGameFiles(context);
}

void LoadStartupData(AppContext& context, TForm_Main&) {
    CheckGameFiles(context);
}
