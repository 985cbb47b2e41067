#include "platform/FolderListing.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// A folder of prototypes as a game and a mod manager leave it; returns the folder.
QString MixedFolder(TempFolder& dir) {
    // Created out of order, so the order found is not the order written.
    dir.Write(QStringLiteral("items/00000010.pro"), "0123456789");
    dir.Write(QStringLiteral("items/00000002.PRO"), "ab");
    dir.Write(QStringLiteral("items/00000001.pro"), "");
    dir.Write(QStringLiteral("items/Zeta.pro"), "z");
    dir.Write(QStringLiteral("items/.hidden.pro"), "h");
    dir.Write(QStringLiteral("items/items.lst"), "00000001.pro\n");
    dir.Write(QStringLiteral("items/folder.pro/inside.pro"), "f");
    const QString items = dir.File(QStringLiteral("items"));
    const auto link = [&items](const QString& target, const char* name) {
        return QFile::link(target, QDir(items).filePath(QLatin1String(name)));
    };
    // Links as a mod manager deploys them: to a file here, to a file elsewhere; and the ones
    // that lead to no file.
    EXPECT_TRUE(link(QDir(items).filePath(QStringLiteral("00000010.pro")), "00000011.pro"));
    EXPECT_TRUE(link(dir.Write(QStringLiteral("mods/weapon.pro"), "0123456789ABC"), "00000012.pro"));
    EXPECT_TRUE(link(dir.File(QStringLiteral("mods/gone.pro")), "00000013.pro"));
    EXPECT_TRUE(link(QDir(items).filePath(QStringLiteral("folder.pro")), "00000014.pro"));
    return items;
}

TEST(FolderListingTest, PlainFilesWithTheSuffixInNameOrderWithTheirSizes) {
    TempFolder dir;
    const QString items = MixedFolder(dir);
    const QList<ListedFile> files = ListFilesEndingIn(items, QStringLiteral(".pro"));
    QStringList names;
    QList<qint64> sizes;
    for (const ListedFile& file : files) {
        names.append(file.name);
        sizes.append(file.size);
        EXPECT_EQ(file.path, QDir(items).filePath(file.name));
    }
    EXPECT_EQ(names, (QStringList{"00000001.pro", "00000002.PRO", "00000010.pro", "00000011.pro", "00000012.pro",
                                  "Zeta.pro"}));
    EXPECT_EQ(sizes, (QList<qint64>{0, 2, 10, 10, 13, 1}));
}

TEST(FolderListingTest, AMissingFolderListsNothing) {
    TempFolder dir;
    EXPECT_TRUE(ListFilesEndingIn(dir.File(QStringLiteral("absent")), QStringLiteral(".pro")).isEmpty());
}

// Names that differ in letter case alone: the exact name, else the first in name order; the
// others are named beside it.
TEST(FolderListingTest, FilesByNameTakesTheExactNameElseTheFirst) {
    const QList<ListedFile> files = {{QStringLiteral("00000004.PRO"), {}, 1}, {QStringLiteral("00000004.Pro"), {}, 2},
                                     {QStringLiteral("00000004.pro"), {}, 3}, {QStringLiteral("00000005.pro"), {}, 4}};
    const FilesByName byName(files);
    const struct {
        const char* asked;
        const char* found; // nullptr: none
        QStringList others;
    } cases[] = {
        {"00000004.pro", "00000004.pro", {"00000004.PRO", "00000004.Pro"}},
        {"00000004.Pro", "00000004.Pro", {"00000004.PRO", "00000004.pro"}},
        {"00000004.pRO", "00000004.PRO", {"00000004.Pro", "00000004.pro"}},
        {"00000005.PRO", "00000005.pro", {}},
        {"00000006.pro", nullptr, {}},
    };
    for (const auto& c : cases) {
        const ListedFile* found = byName.Find(QLatin1String(c.asked));
        EXPECT_EQ(found ? found->name : QString(), c.found ? QLatin1String(c.found) : QString()) << c.asked;
        EXPECT_EQ(byName.Others(QLatin1String(c.asked)), c.others) << c.asked;
    }
}

// Enough names that they are read in shares at once: each head still belongs to its own name, in
// the order given, whether the file is longer than asked, empty, or missing.
TEST(FolderListingTest, ReadFileHeadsGivesEachNameItsOwnHeadInTheOrderGiven) {
    TempFolder dir;
    constexpr int Count = 8;
    QStringList names;
    QList<QByteArray> expected;
    for (int n = 5000; n > 0; --n) {
        const QString name = QStringLiteral("%1.pro").arg(n, 8, 10, QLatin1Char('0'));
        names.append(name);
        const QByteArray content = QByteArray::number(n) + QByteArray(n % 7, 'x');
        if (n % 97 == 0) {
            expected.append(QByteArray()); // missing
            continue;
        }
        dir.Write(QStringLiteral("items/") + name, n % 89 == 0 ? QByteArray() : content);
        expected.append(n % 89 == 0 ? QByteArray() : content.left(Count));
    }
    const QList<QByteArray> heads = ReadFileHeads(dir.File(QStringLiteral("items")), names, Count);
    ASSERT_EQ(heads.size(), names.size());
    for (qsizetype k = 0; k < names.size(); ++k)
        ASSERT_EQ(heads[k], expected[k]) << names[k].toStdString();
}

// Listed and read at once: the listing's files in its order, each with the head of what it is
// (a link, of the file it leads to), in a small folder and in one read in batches by several readers.
TEST(FolderListingTest, ListAndReadHeadsGivesTheListingAndEachFilesOwnHead) {
    TempFolder dir;
    const QString items = MixedFolder(dir);
    const FilesWithHeads read = ListAndReadHeads(items, QStringLiteral(".pro"), 4);
    QStringList names;
    for (const ListedFile& file : read.files) {
        names.append(file.name);
        EXPECT_EQ(file.path, QDir(items).filePath(file.name));
    }
    EXPECT_EQ(names, (QStringList{"00000001.pro", "00000002.PRO", "00000010.pro", "00000011.pro", "00000012.pro",
                                  "Zeta.pro"}));
    EXPECT_EQ(read.heads, (QList<QByteArray>{"", "ab", "0123", "0123", "0123", "z"}));

    QList<QByteArray> expected;
    for (int n = 1; n <= 5000; ++n) {
        const QByteArray content = QByteArray::number(n) + QByteArray(n % 7, 'x');
        dir.Write(QStringLiteral("many/%1.pro").arg(n, 8, 10, QLatin1Char('0')), n % 89 == 0 ? QByteArray() : content);
        expected.append(n % 89 == 0 ? QByteArray() : content.left(8));
    }
    const FilesWithHeads many = ListAndReadHeads(dir.File(QStringLiteral("many")), QStringLiteral(".PRO"), 8);
    ASSERT_EQ(many.files.size(), 5000);
    ASSERT_EQ(many.heads.size(), 5000);
    for (qsizetype k = 0; k < many.files.size(); ++k) {
        ASSERT_EQ(many.files[k].name, QStringLiteral("%1.pro").arg(k + 1, 8, 10, QLatin1Char('0')));
        ASSERT_EQ(many.heads[k], expected[k]) << many.files[k].name.toStdString();
    }
    EXPECT_TRUE(ListAndReadHeads(dir.File(QStringLiteral("absent")), QStringLiteral(".pro"), 8).files.isEmpty());
}

TEST(FolderListingTest, ReadFileHeadsOfAMissingFolderGivesAnEmptyHeadForEachName) {
    TempFolder dir;
    const QStringList names = {QStringLiteral("a.pro"), QStringLiteral("b.pro")};
    EXPECT_EQ(ReadFileHeads(dir.File(QStringLiteral("absent")), names, 16), (QList<QByteArray>{{}, {}}));
}

} // namespace
