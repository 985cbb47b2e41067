#pragma once

#include <QByteArray>
#include <QString>

// Whether the file at `path` holds exactly `bytes`: false for a file that cannot be read. It is
// read only when its size agrees, so a large file in its place is never read whole.
bool SameContent(const QString& path, const QByteArray& bytes);
