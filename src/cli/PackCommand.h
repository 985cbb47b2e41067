#pragma once

#include "cli/CommandLine.h"

// `quillon pack`: the folder mod of --mod as one DAT2 archive, by default mods\<name>.dat beside it.
CommandResult Pack(const QStringList& arguments, const QString& configDirectory);

// `quillon unpack FILE.dat OUTDIR [PATTERN...]`: an archive's entries as files.
CommandResult Unpack(const QStringList& arguments);
