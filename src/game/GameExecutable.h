#pragma once

#include <QString>

// Whether `gameDirectory` holds the game: its executable fallout2.exe, found whatever its letter
// case. The window's start-up check keeps a game folder by it, and every command refuses a
// --game folder without it, so that a mistyped folder ends in an error, not in an empty result.
bool HoldsGameExecutable(const QString& gameDirectory);
