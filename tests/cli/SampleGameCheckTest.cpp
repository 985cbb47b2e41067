// The sample game is one a modder can start from: check finds nothing wrong with the kinds beside
// the items, and nothing at all once every default ammunition its weapons name is among its items.
#include "cli/CommandLine.h"
#include "formats/DatDirectory.h"
#include "support/SampleGame.h"
#include "support/TempFolder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

CommandResult Check(const QString& game, const QString& kind, const TempFolder& folder) {
    const QString config = folder.File(QStringLiteral("config"));
    QDir().mkpath(config);
    ForgetDatDirectories();
    return RunCommandLine({QStringLiteral("quillon"), QStringLiteral("check"), QStringLiteral("--game"), game,
                           QStringLiteral("--kind"), kind},
                          config);
}

TEST(SampleGameCheckTest, EveryKindBesideTheItemsHasNoFinding) {
    const TempFolder folder;
    const QString game = WriteSampleGame(folder.File(QStringLiteral("game")));
    for (const char* kind : {"critters", "scenery", "walls", "tiles", "misc"}) {
        SCOPED_TRACE(kind);
        const CommandResult result = Check(game, QLatin1String(kind), folder);
        EXPECT_EQ(result.err, QByteArray());
        EXPECT_EQ(result.out, "0 error(s), 0 warning(s).\n");
        EXPECT_EQ(result.exitCode, ExitDone);
    }
}

// 382: the highest default ammunition number a weapon of the sample game names.
TEST(SampleGameCheckTest, EveryKindTogetherHasNoErrorWhenTheDefaultAmmunitionIsThere) {
    const TempFolder folder;
    for (const bool loose : {false, true}) {
        SCOPED_TRACE(loose ? "loose" : "archived");
        const QString game = WriteSampleGame(folder.File(loose ? QStringLiteral("loose") : QStringLiteral("archived")),
                                             {.items = 382, .looseFiles = loose});
        const CommandResult result = Check(game, QStringLiteral("all"), folder);
        EXPECT_EQ(result.err, QByteArray());
        // The sample's weapons name ammunition by number alone, whatever its caliber: warnings.
        EXPECT_TRUE(result.out.contains("\n0 error(s), ") || result.out.startsWith("0 error(s), "))
            << result.out.toStdString();
        EXPECT_FALSE(result.out.contains("[error ")) << result.out.toStdString();
        EXPECT_EQ(result.exitCode, ExitDone);
    }
}

} // namespace
