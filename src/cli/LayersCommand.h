#pragma once

#include "cli/CommandLine.h"

// `quillon layers`: the game's load order as found, what each layer holds, and the entries of an
// archive the game cannot find.
CommandResult Layers(const QStringList& arguments, const QString& configDirectory);
