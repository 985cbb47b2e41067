#pragma once

#include "cli/CommandLine.h"

// `quillon conflicts`: the files two or more layers hold (prototypes field by field, message
// files by number, lists by line), the worst first.
CommandResult Conflicts(const QStringList& arguments, const QString& configDirectory);

// `quillon merge`: the automatic merge of those files written into the layer written into, as
// one patch, all or nothing.
CommandResult Merge(const QStringList& arguments, const QString& configDirectory);
