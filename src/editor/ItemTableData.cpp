#include "editor/ItemTableData.h"

#include "editor/TForm_Main.h"
#include "game/GameItems.h"
#include "game/MessageCache.h"
#include "session/ProgramState.h"

ItemSheet ReadItemSheet(TForm_Main& window) {
    const MessageTexts texts(SessionItemTexts());
    return ItemSheet(ReadListedItems(SessionGame(), texts, window.Messages()).items, window.Lists());
}
