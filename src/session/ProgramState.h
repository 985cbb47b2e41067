#pragma once

#include "game/GameFolder.h"

#include <QSet>
#include <QString>

#include <memory>

// The values the window shares for the life of the process. The core below is handed them
// as a GameFolder value (SessionGame) and never reads them itself.

// The game folder exactly as stored in quillon.ini (no trailing separator but for a root).
inline QString GameDirectory;
// The game's language (fallout2.cfg), the folder of its texts under data\text\.
inline QString GameLanguage = QStringLiteral("english");
// The attribute policy for prototype files: "1" read-only, anything else archive.
inline QString ReadOnlyAttrSetting = QStringLiteral("1");
// The code page of the game's texts ("Options" menu, quillon.ini).
inline int TextCodePage = DefaultGameCodePage;
// The damaged patch archives said once this session.
inline std::shared_ptr<QSet<QString>> DamagedArchives = std::make_shared<QSet<QString>>();
// The game's load order, read once for the session.
inline std::shared_ptr<SharedLoadOrder> SessionLoadOrder = std::make_shared<SharedLoadOrder>();
// The layer the window writes into, as --mod takes it: empty for data\ ("Write into", remembered
// per game folder in quillon.ini).
inline QString WriteIntoMod;
// The loose files' folder + "proto\items\", set once the start-up loading has run.
inline QString ProtoItemsDirectory;
// Lines of the prototype items.lst, counted once at start-up.
inline int ItemCount = 0;

// The game folder of this session as a value: GameDirectory, GameLanguage, ReadOnlyAttrSetting,
// TextCodePage, DamagedArchives, SessionLoadOrder, WriteIntoMod.
GameFolder SessionGame();
// Its item-text cache, a native path: the session's item texts.
QString SessionItemTexts();
// A game text file of its language ("\data\text\<language>\game\" + name), as a native path.
QString SessionGameText(const QString& name);

// Back to the values of a fresh process (tests build several windows in one process).
void ResetProgramState();
