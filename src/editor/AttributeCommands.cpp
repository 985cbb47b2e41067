#include "editor/AttributeCommands.h"

#include "editor/TForm_Main.h"
#include "gamedata/ProgramState.h"
#include "platform/IniProfile.h"

void SetAttributePolicy(TForm_Main& window, const char* setting) {
    // The setting changes in memory even when it cannot be stored; the refresh then does not run.
    ReadOnlyAttrSetting = QLatin1String(setting);
    IniProfile::WriteString(window.ConfigPath(), "Main", "ReadOnlyAttr", setting);
    window.RefreshItemList();
}
