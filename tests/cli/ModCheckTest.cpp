#include "CommandLineFixture.h"
#include "formats/ProtoLayout.h"
#include "game/GameFolder.h"
#include "game/unpack.h"
#include "items/ItemPrototype.h"
#include "support/QtPrinters.h"
#include "support/RecordingUiServices.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// check --mod with the game: the prototypes and files the mod holds are checked, with the game as
// their context, each named where it lies; the game's own are not the mod's findings.
class ModCheckTest : public CommandLineTest {
protected:
    void SetUp() override {
        CommandLineTest::SetUp();
        m_mod = m_game + QStringLiteral("/mods/MyMod");
        WriteWholeFile(m_game + QStringLiteral("/mods/mods_order.txt"), "MyMod\r\n");
        QDir().mkpath(m_mod);
    }
    QByteArray GameCopy(const QString& folder, const QString& name) {
        RecordingUiServices ui;
        return ReadFromLowerLayers(GameFolder{m_game}, folder, name, WholeGameFile, ui);
    }
    // The game's weapon, its minimum damage put above its maximum.
    QByteArray BrokenWeapon(const QString& name) {
        QByteArray bytes = GameCopy(QStringLiteral("proto\\items\\"), name);
        SetFieldValue(bytes, ProtoLayout::Weapon::MinDamage, 90);
        SetFieldValue(bytes, ProtoLayout::Weapon::MaxDamage, 5);
        return bytes;
    }
    CommandResult Check(const QStringList& more = {}) {
        return Run(QStringList{QStringLiteral("check"), QStringLiteral("--game"), m_game} + more);
    }

    QString m_mod;
};

TEST_F(ModCheckTest, AnEmptyModHasNoFindingsAndSaysItHoldsNothingToCheck) {
    const CommandResult game = Check({QStringLiteral("--kind"), QStringLiteral("items")});
    ASSERT_EQ(game.exitCode, ExitInputProblem); // the game itself has errors ...
    ASSERT_TRUE(game.out.startsWith("data/proto/items/")) << game.out.toStdString();

    const CommandResult mod = Check({QStringLiteral("--mod"), QStringLiteral("MyMod")}); // ... the mod none
    EXPECT_EQ(mod.out, "0 error(s), 0 warning(s).\n");
    EXPECT_EQ(mod.err, "mods\\MyMod holds no prototype of items, critters, scenery, walls, tiles, misc that a list "
                       "names (proto\\items\\items.lst ...): --mod takes a folder laid out like data, or one holding "
                       "data\n");
    EXPECT_EQ(mod.exitCode, ExitInputProblem);
}

TEST_F(ModCheckTest, TheModsOwnCopiesAreCheckedUnderTheirRealPaths) {
    WriteWholeFile(m_mod + QStringLiteral("/Proto/Items/00000004.PRO"), BrokenWeapon(QStringLiteral("00000004.pro")));
    // data\ holds a sound copy of weapon 11 above the mod's broken one: the mod's is still checked.
    WriteWholeFile(m_mod + QStringLiteral("/Proto/Items/00000011.pro"), BrokenWeapon(QStringLiteral("00000011.pro")));
    WriteWholeFile(m_game + QStringLiteral("/data/proto/items/00000011.pro"),
                   GameCopy(QStringLiteral("proto\\items\\"), QStringLiteral("00000011.pro")));
    WriteWholeFile(m_mod + QStringLiteral("/text/english/game/pro_item.msg"),
                   GameCopy(QStringLiteral("text\\english\\game\\"), QStringLiteral("pro_item.msg")) +
                       "{9990}{}{Nobody's}\r\n");

    const CommandResult result = Check({QStringLiteral("--mod"), QStringLiteral("MyMod")});
    EXPECT_EQ(result.exitCode, ExitInputProblem);
    EXPECT_EQ(result.err, QByteArray());
    const QList<QByteArray> lines = result.out.split('\n');
    QSet<QByteArray> files;
    for (const QByteArray& line : lines)
        if (line.contains(": "))
            files.insert(line.left(line.indexOf(": ")));
    files.remove("0 error(s), 0 warning(s).");
    EXPECT_EQ(files, (QSet<QByteArray>{"mods/MyMod/Proto/Items/00000004.PRO", "mods/MyMod/Proto/Items/00000011.pro",
                                        "mods/MyMod/text/english/game/pro_item.msg"}))
        << result.out.toStdString();
    for (const QByteArray& expected :
         {QByteArray("mods/MyMod/Proto/Items/00000004.PRO: MinDamage: the minimum damage 90 is above the maximum 5 "
                     "[error damage-range]"),
          QByteArray("mods/MyMod/Proto/Items/00000011.pro: MinDamage: the minimum damage 90 is above the maximum 5 "
                     "[error damage-range]"),
          QByteArray("mods/MyMod/text/english/game/pro_item.msg: {9990}: no prototype names this message "
                     "[warning unused-message]")})
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << "\n" << result.out.toStdString();
}

} // namespace

namespace {

// A line of the mod's own list whose prototype no layer holds: named by the reason the game
// would have (no prototype anywhere), not as a file of the mod that cannot be read.
TEST_F(ModCheckTest, ALineOfTheModsListWithNoPrototypeAnywhereIsSaidSo) {
    const QByteArray list = GameCopy(QStringLiteral("proto\\items\\"), QStringLiteral("items.lst"));
    WriteWholeFile(m_mod + QStringLiteral("/proto/items/items.lst"), list + "00009999.pro\r\n");
    const CommandResult result = Check({QStringLiteral("--mod"), QStringLiteral("MyMod"), QStringLiteral("--kind"),
                                        QStringLiteral("items")});
    QByteArray finding;
    for (const QByteArray& line : result.out.split('\n'))
        if (line.contains("00009999.pro"))
            finding = line;
    EXPECT_TRUE(finding.contains("missing-prototype")) << result.out.toStdString();
    EXPECT_FALSE(finding.contains("cannot read")) << finding.toStdString();
}

} // namespace
