#include "CommandLineFixture.h"
#include "GameFolderSnapshot.h"
#include "game/GameFolder.h"
#include "game/unpack.h"
#include "support/QtPrinters.h"
#include "support/RecordingUiServices.h"
#include "support/TempFolder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// A dry run into a mod gives the real run's refusals: a write a layer above the mod would hide
// from the game is refused by both, with the same words, and is neither listed nor counted.
// mods_order.txt puts Above above MyMod; Above holds one file an edit would write.
TEST_F(CommandLineTest, ADryRunRefusesWhatTheRealRunRefusesAndWritesNothing) {
    const QString mods = m_game + QStringLiteral("/mods/");
    WriteWholeFile(mods + QStringLiteral("mods_order.txt"), "MyMod\r\nAbove\r\n");
    QDir().mkpath(mods + QStringLiteral("MyMod"));
    const QByteArray hidden = "Not written: the game would not see it, as mods\\Above holds ";
    // Item 4's change is hidden; item 11's (a weapon of cost 275) is written.
    const struct {
        const char* what;
        QString held; // what Above holds, as the archives name it
        QByteArray csv;
        QByteArray json; // of 00000004.pro, for build
        QByteArray refused;
    } cases[] = {
        {"the prototype", QStringLiteral("proto\\items\\00000004.pro"),
         "file,Cost\r\n00000004.pro,7\r\n00000011.pro,5\r\n", "{\"file\": \"00000004.pro\", \"Cost\": 7}\n",
         "00000004.pro: " + hidden + "proto\\items\\00000004.pro above mods\\MyMod\n"},
        {"the message file", QStringLiteral("text\\english\\game\\pro_item.msg"),
         "file,name,Cost\r\n00000004.pro,Mod Gun,100\r\n00000011.pro,Pipe Pistol,5\r\n",
         "{\"file\": \"00000004.pro\", \"name\": \"Mod Gun\"}\n",
         "00000004.pro: " + hidden + "text\\english\\game\\pro_item.msg above mods\\MyMod\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(mods + QStringLiteral("Above")).removeRecursively();
        RecordingUiServices ui;
        const QString folder = c.held.section(QLatin1Char('\\'), 0, -2) + QLatin1Char('\\');
        const QString name = c.held.section(QLatin1Char('\\'), -1);
        WriteWholeFile(mods + QStringLiteral("Above/") + QString(c.held).replace(QLatin1Char('\\'), QLatin1Char('/')),
                       ReadFromLowerLayers(GameFolder{m_game}, folder, name, WholeGameFile, ui));
        const QString csv = m_folder.Write(QStringLiteral("edits.csv"), c.csv);
        const QString in = m_folder.File(QStringLiteral("in"));
        QDir(in).removeRecursively();
        m_folder.Write(QStringLiteral("in/items/00000004.json"), c.json);
        m_folder.Write(QStringLiteral("in/items/00000011.json"), "{\"file\": \"00000011.pro\", \"Cost\": 5}\n");
        const struct {
            QString command;
            QString input;
            QByteArray listed; // the one change written
        } commands[] = {{QStringLiteral("import"), csv, "00000011.pro: Cost: 275 -> 5\n"},
                        {QStringLiteral("build"), in, "items/00000011.pro: Cost: 275 -> 5\n"}};
        for (const auto& command : commands) {
            SCOPED_TRACE(command.command.toStdString());
            const QStringList arguments{command.command, QStringLiteral("--game"), m_game, QStringLiteral("--mod"),
                                        QStringLiteral("MyMod")};
            const auto before = SnapshotOf(m_game);
            const CommandResult dry = Run(arguments + QStringList{QStringLiteral("--dry-run"), command.input});
            EXPECT_EQ(dry.exitCode, ExitInputProblem);
            EXPECT_EQ(dry.out, command.listed + "1 item(s) would change; nothing was written (--dry-run).\n");
            EXPECT_EQ(dry.err, c.refused);
            EXPECT_EQ(ChangedFiles(before, SnapshotOf(m_game)), QStringList());

            const CommandResult real = Run(arguments + QStringList{command.input});
            EXPECT_EQ(real.exitCode, dry.exitCode);
            EXPECT_EQ(real.out, command.listed + "1 item(s) changed.\n");
            EXPECT_EQ(real.err, dry.err);
            QDir(mods + QStringLiteral("MyMod")).removeRecursively(); // the next command starts as this one did
            QDir().mkpath(mods + QStringLiteral("MyMod"));
        }
    }
}

} // namespace
