/*
 * Puts one changed item and one new misc object loose into the sample game, then runs the changes
 * command over them with several sets of options. The two files are written once and stay the same
 * for all runs, so differences in the output come from the options alone. Each expected text is
 * built from shared pieces: the item's part, with a kind in front where --kind all is given, and
 * the line for the misc object.
 */
#include "CommandLineFixture.h"
#include "formats/ProtoLayout.h"
#include "game/GameFolder.h"
#include "game/unpack.h"
#include "items/ItemPrototype.h"
#include "support/ProtoBuilder.h"
#include "support/QtPrinters.h"
#include "support/RecordingUiServices.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// changes takes --kind all as dump and check do: every kind, each item named with its kind, as
// the same file name is in every kind's folder. Without --kind it stays the items alone.
TEST_F(CommandLineTest, ChangesOfEveryKindNameTheKindOfEachItem) {
    RecordingUiServices ui;
    QByteArray weapon = ReadFromLowerLayers(GameFolder{m_game}, QStringLiteral("proto\\items\\"),
                                            QStringLiteral("00000004.pro"), WholeGameFile, ui);
    // The sample weapon costs 100, so 7 is a real change and the one field that differs from the
    // game's copy.
    SetFieldValue(weapon, ProtoLayout::Common::Cost, 7);
    WriteWholeFile(m_game + QStringLiteral("/data/proto/items/00000004.pro"), weapon);
    // A misc object the game does not have: 28 bytes, PID type 5, on a line after the game's.
    const QByteArray miscList = ReadFromLowerLayers(GameFolder{m_game}, QStringLiteral("proto\\misc\\"),
                                                    QStringLiteral("misc.lst"), WholeGameFile, ui);
    // This counts on a list that ends in a line break, where breaks and lines are equal in number:
    // with 3 lines the new one is 4, its PID 0x05000004 and its message number 400.
    const int line = int(miscList.count('\n')) + 1;
    const QByteArray name = ProtoFileName(line).toLatin1();
    ProtoBuilder(ItemType::Misc)
        .Resize(28)
        .Set(ProtoLayout::Common::Pid, 0x05000000 | line)
        .Set(ProtoLayout::Common::MessageNumber, 100 * line)
        .WriteTo(m_game + QStringLiteral("/data/proto/misc/") + QLatin1String(name));
    WriteWholeFile(m_game + QStringLiteral("/data/proto/misc/misc.lst"), miscList + name + "\r\n");

    const QByteArray item = "00000004.pro: changed (data over master.dat)\n  Cost: 100 -> 7\n";
    const QByteArray itemJson = "{\"file\": \"00000004.pro\", \"mark\": \"changed\", \"layer\": \"data\", "
                                "\"originalLayer\": \"master.dat\", \"fields\": [{\"field\": \"Cost\", "
                                "\"caption\": \"Cost\", \"original\": \"100\", \"now\": \"7\"}]}";
    // In the JSON for all kinds, mid(1) drops the item's opening brace so that its kind can stand
    // before the file name; "All" shows that the letter case of the kind does not matter.
    const struct {
        QStringList options;
        QByteArray out;
    } cases[] = {
        {{}, item},
        {{QStringLiteral("--kind"), QStringLiteral("items")}, item},
        {{QStringLiteral("--kind"), QStringLiteral("misc")}, name + ": new (data)\n"},
        {{QStringLiteral("--kind"), QStringLiteral("all")}, "items/" + item + "misc/" + name + ": new (data)\n"},
        {{QStringLiteral("--kind"), QStringLiteral("All")}, "items/" + item + "misc/" + name + ": new (data)\n"},
        {{QStringLiteral("--format"), QStringLiteral("json")}, "[\n  " + itemJson + "\n]\n"},
        {{QStringLiteral("--kind"), QStringLiteral("all"), QStringLiteral("--format"), QStringLiteral("json")},
         "[\n  {\"kind\": \"items\", " + itemJson.mid(1) +
             ",\n  {\"kind\": \"misc\", \"file\": \"" + name + "\", \"mark\": \"new\", \"layer\": \"data\"}\n]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(QLatin1Char(' ')).toStdString());
        const CommandResult result =
            Run(QStringList{QStringLiteral("changes"), QStringLiteral("--game"), m_game} + c.options);
        EXPECT_EQ(result.exitCode, ExitDone) << result.err.toStdString();
        EXPECT_EQ(result.out, c.out);
    }
}

} // namespace
