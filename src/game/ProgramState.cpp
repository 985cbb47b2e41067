/*
 * Puts the program-wide globals back to their starting values, with no game folder and no item
 * chosen.
 */
#include "game/ProgramState.h"

#include "formats/TextCodec.h"

void ResetProgramState() {
    GameDirectory.clear();
    GameLanguage = QStringLiteral("english");
    SetGameCodePage(DefaultGameCodePage);
    ReadOnlyAttrSetting = QStringLiteral("1");
    ProtoItemsDirectory.clear();
    ItemCount = 0;
    CurrentItem = {};
    CurrentItemIndex = 0;
    SelectNewItem = false;
}
