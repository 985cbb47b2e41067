#include "editor/ItemTableData.h"

#include "editor/TForm_Main.h"
#include "game/GameItems.h"
#include "game/MessageCache.h"
#include "game/unpack.h"
#include "session/ProgramState.h"

ItemSheet ReadItemSheet(TForm_Main& window) {
    const MessageTexts texts(SessionItemTexts());
    return ItemSheet(ReadListedItems(SessionGame(), texts, window.Messages()).items, window.Lists());
}

ItemSheet ReadKindSheet(TForm_Main& window, ProtoKind kind) {
    const GameFolder game = SessionGame();
    const auto messages = ReadGameFile(game, game.ArchivedTextFolder(),
                                       QLatin1String(InfoOf(kind).messageFile) + QStringLiteral(".msg"), window.Messages());
    const MessageTexts texts = MessageTexts::OfMessageFile(messages.value_or(QByteArray()));
    return ItemSheet(ReadListedItems(game, texts, window.Messages(), kind).items, window.Lists(), kind);
}
