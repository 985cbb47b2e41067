#pragma once

#include <QString>

class TForm_Main;

// Shows the prototype `fileName` (of the items folder) in the item view, taken from the
// archives when missing: read whole once, then every control set from its bytes (with their
// signals blocked, so loading never counts as an edit), then the pictures. The item is on view
// only when all of that completed; until then, and after a failure (a prototype too short for
// its type, an attack mode no list row can show), there is no item on view and the editing
// controls are disabled, so nothing of another item can be saved into it. A picture that
// cannot be shown is reported and leaves the item on view.
void LoadItem(TForm_Main& window, const QString& fileName);

// No item on view: the editing controls, "Done", File > "Save" and the handedness boxes
// disabled.
void ForgetItemOnView(TForm_Main& window);
