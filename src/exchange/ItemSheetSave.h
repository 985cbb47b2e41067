#pragma once

#include "exchange/ItemSheet.h"

#include <QStringList>

class MessageSink;
struct GameFolder;

// Writes every edit of the sheet under the lock of the game folder `game`: each changed
// prototype atomically (with the attribute policy), the changed texts into the session's
// item-text cache as the item view's save does (the other kinds' into their message file). The items written lose their edits; one that could not be written keeps
// them and is reported as "<file>: <reason>" in the returned list.
QStringList SaveItemSheet(const GameFolder& game, ItemSheet& sheet, MessageSink& messages);
