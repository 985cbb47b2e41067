#pragma once

#include <QString>

// Where the configuration lives: beside the executable when the program may write there (a
// build folder, a portable copy), else the user's own configuration folder
// (`userConfigRoot`/quillon, created when missing), as for an installed program. A program
// installed under /usr is always an installed one, even for root, who may write there.
QString ConfigDirectoryFor(const QString& executableDirectory, const QString& userConfigRoot);

// The folder for this process, from its executable's folder and the system's configuration root.
QString ProgramConfigDirectory();

// The user's own folder for what Quillon keeps while it works on a game (the session's item
// texts): `$XDG_CACHE_HOME`/quillon or its like, made with mode 0700 when missing. Never in the
// game folder: a file there is read by the game, or hides a mod's.
QString UserCacheDirectory();
