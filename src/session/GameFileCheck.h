#pragma once

class AppContext;

// The second phase of the start-up file check: the data folders exist, and the nine game files
// the editor reads at start-up exist as loose files, each missing one taken out of the
// archives. A file that no archive holds ends the process with its message.
void ExtractMissingGameFiles(AppContext& context);

// Both phases of the start-up file check: the game folder, then the data folders and the game
// files that must exist as loose files. Returns only when they do; otherwise ends the process.
void CheckGameFiles(AppContext& context);
