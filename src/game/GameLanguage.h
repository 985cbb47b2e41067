#pragma once

#include <QString>

// The game keeps its texts under data\text\<language>\, where <language> is the "language" key
// of the [system] section of fallout2.cfg in the game folder: english when the file or the key
// is missing. Every text path the program builds follows GameFolder::language.

// The language fallout2.cfg names; english when it names none, or a value that is no plain folder
// name (it must not lead out of data\text\).
QString GameLanguageIn(const QString& gameDirectory);
