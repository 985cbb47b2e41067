#pragma once

// The window lives in a module of its own, loaded only when it opens: Qt Gui, Qt Widgets and
// everything they load come with it, so a command starts on Qt Core alone.
inline constexpr char WindowModuleName[] = "quillon_window";
inline constexpr char WindowEntryName[] = "QuillonWindowMain";
// Runs the window; returns the program's exit code. `argc` lives as long as the call.
using WindowEntry = int (*)(int& argc, char** argv);
