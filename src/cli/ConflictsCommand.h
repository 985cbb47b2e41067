#pragma once

#include "cli/CommandLine.h"

// `quillon conflicts`: the prototypes two or more layers hold, field by field, the worst first.
CommandResult Conflicts(const QStringList& arguments, const QString& configDirectory);
