#pragma once

#include "cli/CommandLine.h"

// `quillon dump`: every prototype of the chosen kinds as a JSON file of its own, for a
// repository to keep; `quillon build`: such files written back as the game's prototypes.
CommandResult Dump(const QStringList& arguments, const QString& configDirectory);
CommandResult Build(const QStringList& arguments, const QString& configDirectory);
