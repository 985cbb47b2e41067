#include "platform/FileAttributes.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace FileAttributes {

#ifdef Q_OS_UNIX

// One stat and, only where the bits differ, one chmod: a listing sets the attributes of
// thousands of files, most of which already have them.
namespace {
constexpr mode_t WriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

template <typename Change> void ChangeMode(const QString& path, Change change) {
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    // Missing: passed over; a folder is never the editor's to protect; a link is not followed,
    // as what it leads to may lie outside the game folder.
    if (::lstat(native.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return;
    const mode_t bits = info.st_mode & 07777;
    const mode_t wanted = change(bits);
    if (wanted != bits)
        ::chmod(native.constData(), wanted);
}

mode_t ModeOf(const QString& path, bool* exists) {
    struct stat info {};
    *exists = ::stat(QFile::encodeName(path).constData(), &info) == 0;
    return *exists ? info.st_mode : 0;
}
} // namespace

void SetReadOnlyAlone(const QString& path) {
    ChangeMode(path, [](mode_t bits) { return bits & ~WriteBits; });
}

void SetArchiveAlone(const QString& path) {
    ChangeMode(path, [](mode_t bits) { return bits | S_IWUSR; });
}

bool IsReadOnly(const QString& path) {
    bool exists = false;
    const mode_t mode = ModeOf(path, &exists);
    return exists && !(mode & S_IWUSR);
}

#else

namespace {
// The permission bits alone: Qt's "User" flags describe what this process may do.
constexpr QFile::Permissions PermissionBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                              QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
constexpr QFile::Permissions WriteBits = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
QFile::Permissions BitsOf(const QString& path) { return QFile::permissions(path) & PermissionBits; }
} // namespace

void SetReadOnlyAlone(const QString& path) {
    if (!QFileInfo(path).isFile())
        return;
    QFile::setPermissions(path, BitsOf(path) & ~WriteBits);
}

void SetArchiveAlone(const QString& path) {
    if (!QFileInfo(path).isFile())
        return;
    QFile::setPermissions(path, BitsOf(path) | QFile::WriteOwner);
}

bool IsReadOnly(const QString& path) {
    return QFile::exists(path) && !(BitsOf(path) & QFile::WriteOwner);
}

#endif

} // namespace FileAttributes

void ApplyAttributePolicy(const QString& path, const QString& readOnlyPolicy) {
    if (readOnlyPolicy == QLatin1String("1"))
        FileAttributes::SetReadOnlyAlone(path);
    else
        FileAttributes::SetArchiveAlone(path);
}

void ApplyAttributePolicy(const ListedFile& file, const QString& readOnlyPolicy) {
#ifdef Q_OS_UNIX
    // Only read-only is taken from the listing: what lists and then rebuilds the ammunition
    // table makes files read-only in between, never writable, so a listed read-only file is one
    // still.
    if (readOnlyPolicy == QLatin1String("1") && !file.link && file.permissions >= 0 &&
        (mode_t(file.permissions) & FileAttributes::WriteBits) == 0)
        return;
#endif
    ApplyAttributePolicy(file.path, readOnlyPolicy);
}
