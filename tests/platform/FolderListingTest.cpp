#include "platform/FolderListing.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(FolderListingTest, PlainFilesWithTheSuffixInNameOrderWithTheirSizes) {
    TempFolder dir;
    // Created out of order, so the order found is not the order written.
    dir.Write(QStringLiteral("items/00000010.pro"), "0123456789");
    dir.Write(QStringLiteral("items/00000002.PRO"), "ab");
    dir.Write(QStringLiteral("items/00000001.pro"), "");
    dir.Write(QStringLiteral("items/Zeta.pro"), "z");
    dir.Write(QStringLiteral("items/.hidden.pro"), "h");
    dir.Write(QStringLiteral("items/items.lst"), "00000001.pro\n");
    dir.Write(QStringLiteral("items/folder.pro/inside.pro"), "f");
    const QString items = dir.File(QStringLiteral("items"));
    ASSERT_TRUE(QFile::link(QDir(items).filePath(QStringLiteral("00000010.pro")),
                            QDir(items).filePath(QStringLiteral("00000011.pro"))));

    const QList<ListedFile> files = ListFilesEndingIn(items, QStringLiteral(".pro"));
    QStringList names;
    for (const ListedFile& file : files) {
        names.append(file.name);
        EXPECT_EQ(file.path, QDir(items).filePath(file.name));
    }
    EXPECT_EQ(names, (QStringList{"00000001.pro", "00000002.PRO", "00000010.pro", "Zeta.pro"}));
    ASSERT_EQ(files.size(), 4);
    EXPECT_EQ(files[0].size, 0);
    EXPECT_EQ(files[1].size, 2);
    EXPECT_EQ(files[2].size, 10);
}

TEST(FolderListingTest, AMissingFolderListsNothing) {
    TempFolder dir;
    EXPECT_TRUE(ListFilesEndingIn(dir.File(QStringLiteral("absent")), QStringLiteral(".pro")).isEmpty());
}

} // namespace
