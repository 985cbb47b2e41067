#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file with `data` as one step: the bytes go to a temporary file beside it, which
// is flushed and renamed over the old one, so a failure leaves the old file as it was.
// Throws IoError "Unable to write to <path>".
void WriteFileAtomically(const QString& path, const QByteArray& data);
