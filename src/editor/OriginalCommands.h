#pragma once

class TForm_Main;

// Item > "Changes from the original..." and "Revert to the original...": the item on view (or
// the prototype of another kind on its page) against the game's original (the archives' prototype and texts). Both are enabled only for an
// item the catalogue marks as changed, and not while an edit is pending.
void UpdateOriginalCommands(TForm_Main& window);

// Shows the fields that differ: caption, original value, value now, in the page's terms.
void ShowChangesFromOriginal(TForm_Main& window);

// After the user confirms: the original prototype bytes written atomically (with the attribute
// policy) and the original name and description saved as the item view saves texts; then the
// item is shown again.
void RevertToOriginal(TForm_Main& window);
