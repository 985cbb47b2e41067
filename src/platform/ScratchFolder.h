#pragma once

#include <QTemporaryDir>

#include <memory>

// A folder of our own in the system's temporary folder, removed when the value goes. Its name
// carries this process's number, so a later run removes what a killed one left behind.
// Throws IoError "Unable to write to <temporary folder>: <reason>" when none can be made.
std::unique_ptr<QTemporaryDir> MakeScratchFolder();

// Removes the scratch folders of processes that no longer run, and the temporaries of
// interrupted writes they left in `folders`.
void RemoveLeftovers(const QStringList& folders);
