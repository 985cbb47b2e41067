#pragma once

class TForm_Main;

// Options > "Change attributes ..." > "read-only" ("1") and "archive" ("0"): the attribute
// the editor leaves on the prototypes it touches. Stored in quillon.ini first, then applied
// by a full refresh of the catalogue, which gives every listed prototype that attribute.
void SetAttributePolicy(TForm_Main& window, const char* setting);

// Options > "Code page" > 1250, 1251, 1252: the code page of the game's texts. Stored in
// quillon.ini, then every list and the catalogue are decoded anew and the item on view shown
// again. Bytes nobody edits are never converted, whatever the code page.
void SetTextCodePage(TForm_Main& window, int page);
// Ticks the entry of the code page in use.
void ShowTextCodePage(TForm_Main& window);
