#pragma once

#include "cli/CommandLine.h"

// `quillon layers`: the game's load order as found, and what each layer holds.
CommandResult Layers(const QStringList& arguments, const QString& configDirectory);
