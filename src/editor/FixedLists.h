#pragma once

class QWidget;

// Gives every list of the main window (found by name) its built-in rows, replacing what they
// held; the window calls it once, right after its layout is loaded.
void FillBuiltInLists(QWidget& window);
