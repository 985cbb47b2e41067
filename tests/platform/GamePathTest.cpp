/*
 * Tests how GamePath joins a root with a backslash-separated relative path and finds the real
 * spelling on a case-sensitive disk. Parts that exist take the name found there, and the rest
 * keeps the name asked for, with slashes as separators.
 */
#include "platform/GamePath.h"
#include "support/TempFolder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

TEST(GamePathTest, FindsExistingFilesAndFoldersWhateverTheirLetterCase) {
    TempFolder game;
    game.Write(QStringLiteral("DATA/PROTO/ITEMS/00000001.PRO"), "x");
    game.Write(QStringLiteral("MASTER.DAT"), "x");
    const QString root = game.Path();
    EXPECT_EQ(GamePath(root, QStringLiteral("\\master.dat")), root + QStringLiteral("/MASTER.DAT"));
    EXPECT_EQ(GamePath(root, QStringLiteral("\\data\\proto\\items\\00000001.pro")),
              root + QStringLiteral("/DATA/PROTO/ITEMS/00000001.PRO"));
    // The closing backslash survives as a closing slash, so a folder path can have a file name
    // appended.
    EXPECT_EQ(GamePath(root, QStringLiteral("\\data\\proto\\items\\")), root + QStringLiteral("/DATA/PROTO/ITEMS/"));
}

TEST(GamePathTest, TheMissingPartKeepsTheGivenNames) {
    TempFolder game;
    QDir().mkpath(game.File(QStringLiteral("Data/Art")));
    const QString root = game.Path();
    // Here data and art become Data and Art, while inven is absent, so it and inven.lst stay as
    // asked.
    EXPECT_EQ(GamePath(root, QStringLiteral("\\data\\art\\inven\\inven.lst")),
              root + QStringLiteral("/Data/Art/inven/inven.lst"));
    EXPECT_EQ(GamePath(root, QStringLiteral("\\data\\text\\english\\game\\")),
              root + QStringLiteral("/Data/text/english/game/"));
}

TEST(GamePathTest, AnExactMatchIsPreferredAndDoubledSeparatorsAreHarmless) {
    TempFolder game;
    game.Write(QStringLiteral("items.lst"), "exact");
    game.Write(QStringLiteral("ITEMS.LST"), "upper");
    const QString root = game.Path();
    EXPECT_EQ(GamePath(root, QStringLiteral("\\items.lst")), root + QStringLiteral("/items.lst"));
    // A root folder keeps its separator, so the relative path's backslash doubles it.
    EXPECT_EQ(GamePath(root + QStringLiteral("/"), QStringLiteral("\\ITEMS.LST")), root + QStringLiteral("/ITEMS.LST"));
    // The root is itself one separator, and the result must not begin with two.
    EXPECT_EQ(GamePath(QStringLiteral("/"), QStringLiteral("\\fallout2.exe")), QStringLiteral("/fallout2.exe"));
}

} // namespace
