#pragma once

#include "gamedata/ItemSheet.h"

#include <QStringList>

class TForm_Main;

// The item table's sheet as the running program sees the game: every line of items.lst, read
// from the loose prototype or the archives in memory, named from the session's item texts, with
// the lists' rows exactly as the item view shows them. Throws IoError.
ItemSheet ReadItemSheet(TForm_Main& window);

// The rows of every list of the item view as it shows them, and its ammunition table.
ItemLists ItemListsOf(TForm_Main& window);

// Writes every edit of the sheet: each changed prototype atomically (with the attribute policy),
// the changed texts into the session's item-text cache as the item view's save does. The items
// written lose their edits; one that could not be written keeps them and is reported as
// "<file>: <reason>" in the returned list.
QStringList SaveItemSheet(ItemSheet& sheet, MessageSink& messages);
