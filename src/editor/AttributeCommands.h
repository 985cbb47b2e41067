#pragma once

class TForm_Main;

// Options > "Change attributes ..." > "read-only" ("1") and "archive" ("0"): the attribute
// the editor leaves on the prototypes it touches. Stored in quillon.ini first, then applied
// by a full refresh of the catalogue, which gives every listed prototype that attribute.
void SetAttributePolicy(TForm_Main& window, const char* setting);
