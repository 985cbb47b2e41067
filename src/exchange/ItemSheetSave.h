#pragma once

#include "exchange/ItemSheet.h"

#include <QStringList>

class MessageSink;

// Writes every edit of the sheet under the game folder's lock: each changed prototype atomically
// (with the attribute policy), the changed texts into the session's item-text cache as the item
// view's save does. The items written lose their edits; one that could not be written keeps
// them and is reported as "<file>: <reason>" in the returned list.
QStringList SaveItemSheet(ItemSheet& sheet, MessageSink& messages);
