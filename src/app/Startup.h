#pragma once

class AppContext;

// The program entry after the application object exists: the splash window, the main window
// (whose creation runs the whole start-up) and the message loop. Returns the exit code.
int RunQuillon(AppContext& context);
