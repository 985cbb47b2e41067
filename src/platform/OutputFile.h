#pragma once

#include <QByteArray>
#include <QString>

// Writes a command's output file (`-o FILE`). A regular file, or a path where nothing is yet,
// is replaced as one step (WriteFileAtomically). Anything else already there cannot be
// replaced and is written straight through: a terminal, a pipe, a socket, a device such as
// /dev/null, or /dev/stdout and its kin, which write to the descriptor the process was given.
// Any failure throws IoError "Unable to write to <path>: <the system's reason>".
void WriteOutputFile(const QString& path, const QByteArray& data);
