#pragma once

class AppContext;

// The second phase of the start-up file check: the nine game files the editor reads at start-up
// are each found somewhere in the load order (read from there, never copied). A file that no
// layer holds ends the process with its message.
void FindStartupFiles(AppContext& context);

// The loose files' folder of the layer written into made ready: the game's language read, what a
// killed run left there cleared away, the start-up files found (FindStartupFiles).
void PrepareLooseFiles(AppContext& context);

// Both phases of the start-up file check: the game folder and the layer to write into remembered
// for it (data\ instead, with a word, when that layer cannot be written into any more), then the
// loose files (PrepareLooseFiles). Returns only when they are ready; otherwise ends the process.
void CheckGameFiles(AppContext& context);
