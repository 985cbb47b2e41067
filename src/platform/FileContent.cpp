/*
 * Compares a file with bytes in memory; a read cut short yields fewer bytes and so counts as
 * different.
 */
#include "platform/FileContent.h"

#include <QFile>

bool SameContent(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != bytes.size())
        return false;
    return file.readAll() == bytes;
}
