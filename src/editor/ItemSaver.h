#pragma once

#include <QString>

class TForm_Main;

// "Done" and File > "Save": saves the item on view, then leaves the pending-edit state with
// the catalogue focused on the same row. Nothing on view: nothing happens. A failure (a box
// that is no number, a text the message file cannot hold, a file that cannot be written)
// leaves the window in the pending-edit state, so the user can correct it and save again.
void SaveItemOnView(TForm_Main& window);

// Checks everything first: the name and the description when the user changed them, then the
// value of every control the user changed. Only then writes: the prototype, replaced whole
// and atomically with the loaded bytes and those values (every byte of a field nobody changed
// as it was), then the texts into the item-text cache, then the attribute the policy asks
// for. `path` is the prototype's native path.
void SaveItem(TForm_Main& window, const QString& path);

// The description box's lines joined with nothing between them: the cache holds one line per
// message. A CR inside a line ends it, as a line end would.
QString JoinedDescription(const QString& text);
