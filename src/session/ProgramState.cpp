#include "session/ProgramState.h"

#include "formats/TextCodec.h"

void ResetProgramState() {
    GameDirectory.clear();
    GameLanguage = QStringLiteral("english");
    SetGameCodePage(DefaultGameCodePage);
    ReadOnlyAttrSetting = QStringLiteral("1");
    ProtoItemsDirectory.clear();
    ItemCount = 0;
}

GameFolder SessionGame() { return {GameDirectory, GameLanguage, ReadOnlyAttrSetting}; }

QString SessionItemTexts() { return SessionGame().ItemTextCache(); }

QString SessionGameText(const QString& name) {
    const GameFolder game = SessionGame();
    return game.Path(game.TextPath(name));
}
