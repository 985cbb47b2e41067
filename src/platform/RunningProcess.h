#pragma once

#include <QString>

// Our temporaries carry the number of the process that made them, so that a later run can tell
// the leftovers of a killed process from the files another Quillon is writing right now.
bool ProcessIsRunning(qint64 processId);

// "<prefix><this process's number>-": the start of every temporary name this process makes.
QString ProcessTag(const QString& prefix);

// The process number of a name made with ProcessTag(prefix), or -1 for any other name.
qint64 ProcessOfTag(const QString& name, const QString& prefix);
