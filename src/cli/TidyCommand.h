#pragma once

#include "cli/CommandLine.h"

#include <functional>

// `quillon tidy`: removes from the layer written into the files whose bytes equal the copy the
// layers below give, each compared again just before it goes. `beforeRemoval` runs between the
// listing and the removal (a test changes a file there).
CommandResult Tidy(const QStringList& arguments, const QString& configDirectory,
                   const std::function<void()>& beforeRemoval = {});
