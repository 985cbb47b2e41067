#pragma once

#include <QString>

// The folder holding the running program's own file, known before any Qt application object
// exists (the window's module is looked for beside it). Empty where the system cannot tell.
QString ProgramFolder();
