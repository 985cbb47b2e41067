/*
 * Checks how the read-only and archive attributes map onto file permission bits. The tests change
 * a path through the setters and read the outcome back both from IsReadOnly and from Qt's own
 * permission flags. A missing path and a folder must come through unchanged.
 */
#include "platform/FileAttributes.h"
#include "support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(FileAttributesTest, ReadOnlyTakesEveryWriteBitAndArchiveGivesTheOwnerOneBack) {
    TempFolder dir;
    const QString path = dir.Write(QStringLiteral("00000001.pro"), "x");
    // The group and other write bits are switched on first; a usual umask leaves them off, and
    // then their removal would prove nothing.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteGroup | QFile::WriteOther);

    FileAttributes::SetReadOnlyAlone(path);
    EXPECT_TRUE(FileAttributes::IsReadOnly(path));
    EXPECT_FALSE(QFile::permissions(path) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    EXPECT_TRUE(QFile::permissions(path) & QFile::ReadOwner);

    FileAttributes::SetArchiveAlone(path);
    EXPECT_FALSE(FileAttributes::IsReadOnly(path));
    EXPECT_TRUE(QFile::permissions(path) & QFile::WriteOwner);
    // Write access for others was on at the start and does not come back.
    EXPECT_FALSE(QFile::permissions(path) & QFile::WriteOther);
}

TEST(FileAttributesTest, AMissingFileIsPassedOver) {
    TempFolder dir;
    const QString path = dir.File(QStringLiteral("absent.pro"));
    FileAttributes::SetReadOnlyAlone(path);
    FileAttributes::SetArchiveAlone(path);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(FileAttributes::IsReadOnly(path));
}

TEST(FileAttributesTest, AFolderIsNeverMadeReadOnly) {
    TempFolder dir;
    dir.Write(QStringLiteral("items/00000001.pro"), "x");
    const QString folder = dir.File(QStringLiteral("items"));
    const QFile::Permissions before = QFile::permissions(folder);
    FileAttributes::SetReadOnlyAlone(folder);
    EXPECT_EQ(QFile::permissions(folder), before);
    EXPECT_FALSE(FileAttributes::IsReadOnly(folder));
}

} // namespace
