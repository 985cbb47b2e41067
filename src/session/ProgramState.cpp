/*
 * Gathers the session's shared values into a GameFolder on each call, so a later change to them
 * shows only in values made afterwards.
 */
#include "session/ProgramState.h"

void ResetProgramState() {
    GameDirectory.clear();
    GameLanguage = QStringLiteral("english");
    TextCodePage = DefaultGameCodePage;
    // A new set rather than an emptied one: other holders of the old pointer keep their contents.
    DamagedArchives = std::make_shared<QSet<QString>>();
    SessionLoadOrder = std::make_shared<SharedLoadOrder>();
    ReadOnlyAttrSetting = QStringLiteral("1");
    WriteIntoMod.clear();
    ProtoItemsDirectory.clear();
    ItemCount = 0;
}

GameFolder SessionGame() {
    return {GameDirectory, GameLanguage, ReadOnlyAttrSetting, GameCodePage(TextCodePage), DamagedArchives,
            SessionLoadOrder, WriteIntoMod};
}

QString SessionItemTexts() { return SessionGame().ItemTextCache(); }

QString SessionGameText(const QString& name) {
    const GameFolder game = SessionGame();
    return game.Path(game.TextPath(name));
}
