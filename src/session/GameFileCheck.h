#pragma once

class AppContext;

// The second phase of the start-up file check: the data folders exist, and the nine game files
// the editor reads at start-up exist as loose files, each missing one taken out of the
// archives. A file that no archive holds ends the process with its message.
void ExtractMissingGameFiles(AppContext& context);

// The loose files' folder of the layer written into made ready: the game's language read, what a
// killed run left there cleared away, the missing game files put there (ExtractMissingGameFiles).
void PrepareLooseFiles(AppContext& context);

// Both phases of the start-up file check: the game folder and the layer to write into remembered
// for it (data\ instead, with a word, when that layer cannot be written into any more), then the
// loose files (PrepareLooseFiles). Returns only when they are ready; otherwise ends the process.
void CheckGameFiles(AppContext& context);
