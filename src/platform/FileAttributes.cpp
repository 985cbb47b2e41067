#include "platform/FileAttributes.h"

#include <QFile>

namespace FileAttributes {

namespace {
// The permission bits alone: Qt's "User" flags describe what this process may do, which for
// root is everything.
constexpr QFile::Permissions PermissionBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                              QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
constexpr QFile::Permissions WriteBits = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
QFile::Permissions BitsOf(const QString& path) { return QFile::permissions(path) & PermissionBits; }
} // namespace

void SetReadOnlyAlone(const QString& path) {
    if (!QFile::exists(path))
        return;
    QFile::setPermissions(path, BitsOf(path) & ~WriteBits);
}

void SetArchiveAlone(const QString& path) {
    if (!QFile::exists(path))
        return;
    QFile::setPermissions(path, BitsOf(path) | QFile::WriteOwner);
}

bool IsReadOnly(const QString& path) {
    return QFile::exists(path) && !(BitsOf(path) & QFile::WriteOwner);
}

} // namespace FileAttributes
