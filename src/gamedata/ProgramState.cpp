/*
 * Puts shared editor values back to their start-up defaults, with "english" as the language.
 */
#include "gamedata/ProgramState.h"

void ResetProgramState() {
    GameDirectory.clear();
    GameLanguage = QStringLiteral("english");
    ReadOnlyAttrSetting = QStringLiteral("1");
    ProtoItemsDirectory.clear();
    ItemCount = 0;
    CurrentItem = {};
    CurrentItemIndex = 0;
    SelectNewItem = false;
}
