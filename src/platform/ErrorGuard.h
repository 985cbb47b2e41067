#pragma once

#include "platform/UiServices.h"

#include <functional>

// Runs one menu command or event handler. A failure ends that command only: its text is
// shown in a message box and the program goes on; a FatalError ends the process after its
// message. No exception leaves this function, so none crosses the Qt event loop. Guards are
// not nested: a handler cut short by an end of the process stops at its own guard.
void RunGuarded(UiServices& ui, const std::function<void()>& handler);

// Work that must be done before a FatalError ends the process while the program is in use:
// the item texts saved since start-up are written back, so an archive miss loses nothing.
// An empty function (the default) does nothing.
void SetBeforeFatalEnd(std::function<void()> work);
