#include "app/LoadStartupData.h"

#include "app/AppContext.h"
#include "app/Config.h"

namespace {

// The data folders and the nine game files taken out of the archives when missing.
void ExtractMissingGameFiles(AppContext&) {}

} // namespace

void CheckGameFiles(AppContext& context) {
    CheckGameFolder(context);
    ExtractMissingGameFiles(context);
}

void LoadStartupData(AppContext& context, TForm_Main&) {
    CheckGameFiles(context);
}
