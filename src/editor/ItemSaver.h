#pragma once

#include <QString>

class TForm_Main;

// "Done" and File > "Save": checks the item texts, writes them into the item-text cache and
// every field of the item view into the prototype, then leaves the pending-edit state with
// the catalogue focused on the same row. A failure (a box that is no number, a text the
// message file cannot hold, a file that cannot be written) stops the save at that point and
// leaves the window in the pending-edit state, so the user can correct it and save again.
void SaveItemOnView(TForm_Main& window);

// The steps, in the order the save runs them. `path` is the prototype's native path.
// Writes the name and the one-line description into the cache, then the prototype's fields,
// then gives the prototype the attribute the policy asks for.
void SaveItem(TForm_Main& window, const QString& path);
void SaveCommonFields(TForm_Main& window, const QString& path);
void SaveArmorFields(TForm_Main& window, const QString& path);
void SaveContainerFields(TForm_Main& window, const QString& path);
void SaveDrugFields(TForm_Main& window, const QString& path);
void SaveWeaponFields(TForm_Main& window, const QString& path);
void SaveAmmoFields(TForm_Main& window, const QString& path);

// The description box's lines joined with nothing between them: the cache holds one line per
// message. A CR inside a line ends it, as a line end would.
QString JoinedDescription(const QString& text);
