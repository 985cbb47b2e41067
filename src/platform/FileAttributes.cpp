#include "platform/FileAttributes.h"

#include <QFile>

namespace FileAttributes {

namespace {
constexpr QFile::Permissions WriteBits =
    QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
}

void SetReadOnlyAlone(const QString& path) {
    if (!QFile::exists(path))
        return;
    QFile::setPermissions(path, QFile::permissions(path) & ~WriteBits);
}

void SetArchiveAlone(const QString& path) {
    if (!QFile::exists(path))
        return;
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner | QFile::WriteUser);
}

bool IsReadOnly(const QString& path) {
    return QFile::exists(path) && !(QFile::permissions(path) & (QFile::WriteOwner | QFile::WriteUser));
}

} // namespace FileAttributes
