#pragma once

#include "exchange/ItemSheet.h"

#include <QStringList>

class TForm_Main;

// The item table's sheet as the running program sees the game: every line of items.lst, read
// from the loose prototype or the archives in memory, named from the session's item texts, with
// the lists' rows exactly as the item view shows them. Throws IoError.
ItemSheet ReadItemSheet(TForm_Main& window);
// The sheet of another kind: every line of its list, named from its message file (loose, else
// from the archives). Throws IoError.
ItemSheet ReadKindSheet(TForm_Main& window, ProtoKind kind);
