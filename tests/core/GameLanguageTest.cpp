/*
 * Checks which language is taken from fallout2.cfg and how that language becomes part of the text
 * paths. The first test reads cfg files written to a temporary folder, the second builds
 * GameFolder values by hand.
 */
#include "game/GameFolder.h"
#include "game/GameLanguage.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(GameLanguageTest, TheLanguageIsTheOneFallout2CfgNamesElseEnglish) {
    const struct {
        const char* cfg; // null: no fallout2.cfg
        const char* language;
    } cases[] = {
        {nullptr, "english"},
        {"[sound]\r\nmusic=1\r\n", "english"},
        {"[system]\r\nlanguage=german\r\nmaster_dat=master.dat\r\n", "german"},
        {"[SYSTEM]\r\nLanguage = polish \r\n", "polish"},
        {"[system]\r\nlanguage=..\\..\\..\\etc\r\n", "english"}, // no way out of data\text
        {"[system]\r\nlanguage=\r\n", "english"},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so the cfg of one case cannot decide the language of the
        // next.
        TempFolder game;
        if (c.cfg)
            game.Write(QStringLiteral("fallout2.cfg"), c.cfg);
        EXPECT_EQ(GameLanguageIn(game.Path()), QLatin1String(c.language)) << (c.cfg ? c.cfg : "none");
    }
}

TEST(GameLanguageTest, TextPathsFollowTheLanguage) {
    const GameFolder german{QStringLiteral("/games/fo2"), QStringLiteral("german")};
    EXPECT_EQ(german.TextPath(QStringLiteral("proto.msg")), QStringLiteral("\\data\\text\\german\\game\\proto.msg"));
    EXPECT_EQ(german.ArchivedTextFolder(), QStringLiteral("text\\german\\game\\"));
    // A default GameFolder falls back to english, as a folder without a cfg does.
    EXPECT_EQ(GameFolder{}.TextPath(QStringLiteral("pro_item.msg")), QStringLiteral("\\data\\text\\english\\game\\pro_item.msg"));
}

} // namespace
