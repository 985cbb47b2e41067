#pragma once

#include "cli/CommandLine.h"

// `quillon check`: every prototype of the chosen kinds against what the game accepts.
CommandResult Check(const QStringList& arguments, const QString& configDirectory);
