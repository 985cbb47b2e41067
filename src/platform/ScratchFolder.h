#pragma once

#include <QStringList>

// Removes the scratch folders that runs of earlier versions made in the system's temporary folder
// ("quillon-<process>-..."), once their process no longer runs, and the temporaries of
// interrupted writes left in `folders`.
void RemoveLeftovers(const QStringList& folders);
