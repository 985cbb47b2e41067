/*
 * Both readers pair the session's game folder with message texts, list the prototypes, and build a
 * new sheet from them and the window's lists.
 */
#include "editor/ItemTableData.h"

#include "editor/TForm_Main.h"
#include "exchange/GameFolderItems.h"
#include "game/GameItems.h"
#include "game/MessageCache.h"
#include "session/ProgramState.h"

ItemSheet ReadItemSheet(TForm_Main& window) {
    const MessageTexts texts(SessionItemTexts());
    return ItemSheet(ReadListedItems(SessionGame(), texts, window.Messages()).items, window.Lists());
}

ItemSheet ReadKindSheet(TForm_Main& window, ProtoKind kind) {
    const GameFolder game = SessionGame();
    // When no message file comes back, an empty set of texts stands in, so the listing still goes
    // ahead.
    const MessageTexts texts =
        GameMessages(game, InfoOf(kind).messageFile, window.Messages()).value_or(MessageTexts::OfMessageFile({}));
    return ItemSheet(ReadListedItems(game, texts, window.Messages(), kind).items, window.Lists(), kind);
}
