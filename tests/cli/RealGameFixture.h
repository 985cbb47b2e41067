#pragma once

#include "cli/CommandLine.h"
#include "formats/DatDirectory.h"
#include "game/GameFolder.h"
#include "game/unpack.h"
#include "support/RecordingUiServices.h"
#include "support/TempFolder.h"

#include <QDir>

#include <gtest/gtest.h>

// The commands on a copy of the real game, whose files are all in the archives; skipped where
// the real data is not there.
class RealGameCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QDir(QStringLiteral(QUILLON_REALDATA_DIR)).exists())
            GTEST_SKIP() << "no real game data at " << QUILLON_REALDATA_DIR;
        m_game = m_folder.File(QStringLiteral("game"));
        CopyFolder(QStringLiteral(QUILLON_REALDATA_DIR), m_game);
    }

    CommandResult Run(const QStringList& arguments) {
        ForgetDatDirectories();
        return RunCommandLine(QStringList{QStringLiteral("quillon")} + arguments, m_folder.Path());
    }
    // An entry of master.dat as the game holds it.
    QByteArray Original(const QString& folder, const QString& name) {
        ForgetDatDirectories();
        RecordingUiServices ui;
        return ReadFromLowerLayers(GameFolder{m_game}, folder, name, 1 << 20, ui);
    }

    TempFolder m_folder;
    QString m_game;
};
