/*
 * Gives a command test its own sample game and configuration folder, and runs commands on them.
 * Export and Import add the game's path and go through Run, which returns the exit code and both
 * outputs.
 */
#pragma once

#include "cli/CommandLine.h"
#include "formats/DatDirectory.h"
#include "support/SampleGame.h"
#include "support/TempFolder.h"

#include <QDir>

#include <gtest/gtest.h>

// The commands run in this process on a sample game of 14 items, with an empty configuration.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ForgetDatDirectories();
        m_game = WriteSampleGame(m_folder.File(QStringLiteral("game")), {.items = 14});
        m_config = m_folder.File(QStringLiteral("config"));
        QDir().mkpath(m_config);
    }

    CommandResult Run(QStringList arguments) {
        arguments.prepend(QStringLiteral("quillon"));
        // Archive directories kept from an earlier run are dropped, so a run sees archives written
        // since, as a new process would.
        ForgetDatDirectories();
        return RunCommandLine(arguments, m_config);
    }
    CommandResult Export(const QStringList& more = {}) {
        return Run(QStringList{QStringLiteral("export"), QStringLiteral("--game"), m_game} + more);
    }
    CommandResult Import(const QByteArray& data, const QString& name, const QStringList& more = {}) {
        // Problem reports name the file by this name, as in bad.csv:3.
        const QString file = m_folder.Write(name, data);
        return Run(QStringList{QStringLiteral("import"), QStringLiteral("--game"), m_game} + more + QStringList{file});
    }

    TempFolder m_folder;
    QString m_game;
    QString m_config;
};
