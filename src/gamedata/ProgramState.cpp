#include "gamedata/ProgramState.h"

void ResetProgramState() {
    GameDirectory.clear();
    ReadOnlyAttrSetting = QStringLiteral("1");
    ProtoItemsDirectory.clear();
    ItemCount = 0;
    CurrentItemPath.clear();
    CurrentItemType = 0;
    CurrentMessageNumber = 0;
    CurrentItemIndex = 0;
    WeaponFlagsDigits.clear();
    SelectNewItem = false;
}
