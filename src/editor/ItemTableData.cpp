/*
 * Gathers a session's prototypes, message texts and list rows into one sheet: items use the
 * window's lists as they stand, another kind adds its own first.
 */
#include "editor/ItemTableData.h"

#include "editor/TForm_Main.h"
#include "exchange/GameFolderItems.h"
#include "game/GameItems.h"
#include "game/GameLists.h"
#include "game/unpack.h"
#include "game/MessageCache.h"
#include "session/ProgramState.h"

ItemSheet ReadItemSheet(TForm_Main& window) {
    const MessageTexts texts(SessionItemTexts());
    return ItemSheet(ReadListedItems(SessionGame(), texts, window.Messages()).items, window.Lists());
}

ItemSheet ReadKindSheet(TForm_Main& window, ProtoKind kind) {
    const GameFolder game = SessionGame();
    // With no message file found, the kind is still listed, against an empty set of texts.
    const MessageTexts texts =
        GameMessages(game, InfoOf(kind).messageFile, window.Messages()).value_or(MessageTexts::OfMessageFile({}));
    // A local copy, because the kind's rows are loaded into it before it moves into the sheet.
    ItemLists lists = window.Lists();
    LoadKindLists(lists, kind,
                  {[&](const char* baseName) { return GameMessages(game, baseName, window.Messages()); },
                   [&](const QString& folder, const QString& name) {
                       return ReadGameFile(game, folder, name, window.Messages());
                   }});
    return ItemSheet(ReadListedItems(game, texts, window.Messages(), kind).items, std::move(lists), kind);
}
