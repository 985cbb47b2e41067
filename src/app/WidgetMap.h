#pragma once

// For tests that drive the real program from outside, with the X server's keyboard and mouse:
// when the environment variable QUILLON_WIDGET_MAP names a folder, every window that appears
// writes there, as "<window name>.map", where its named controls and menu entries are, so
// that the test can find them by the names the program gives them. Without the variable
// nothing is installed.
class QApplication;

void InstallWidgetMapIfAsked(QApplication& application);

// Writes "started" into that folder once start-up has finished (catalogue filled, first item
// on view): what tests and the start-up benchmark wait for.
void NoteStartedIfAsked();
