#pragma once

#include <QString>

// Where the configuration lives: beside the executable when the program may write there (a
// build folder, a portable copy), else the user's own configuration folder
// (`userConfigRoot`/quillon, created when missing), as for an installed program. A program
// installed under /usr is always an installed one, even for root, who may write there.
QString ConfigDirectoryFor(const QString& executableDirectory, const QString& userConfigRoot);

// The folder for this process, from its executable's folder and the system's configuration root.
QString ProgramConfigDirectory();
