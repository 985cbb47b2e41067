#pragma once

#include <QString>

class TForm_Main;

// Shows the prototype `fileName` (of the items folder) in the item view: the common fields,
// the page of its type, the pictures. Taken from the archives when missing. Setting the
// controls raises no change event, so loading never counts as an edit.
void LoadItem(TForm_Main& window, const QString& fileName);
