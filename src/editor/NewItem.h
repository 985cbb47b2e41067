#pragma once

#include "formats/ProtoLayout.h"

#include <QString>

class TForm_Main;

// File > New: creates the next item prototype of `type` (file size `size`) and lists it in
// items.lst; returns its file name. Nothing is written into the item-text cache.
QString CreateItem(TForm_Main& window, int size, ItemType type);

// One "New" command: creates the item, then lists the items of its type with the new one
// selected and loaded, in the normal state.
void NewItemCommand(TForm_Main& window, ItemType type);
