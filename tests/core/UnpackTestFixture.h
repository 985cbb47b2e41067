#pragma once

#include "formats/DatDirectory.h"
#include "game/GameFolder.h"
#include "game/unpack.h"
#include "support/DatBuilder.h"
#include "support/RecordingUiServices.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QStringList>

#include <gtest/gtest.h>

// A private game folder, with the archive helpers the unpack tests share.
class UnpackTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ForgetDatDirectories();
        FoundEntry = TDanePliku{};
        m_folder.directory = m_game.Path();
    }
    void TearDown() override { ForgetDatDirectories(); }

    // The load order and its archives' directories are read once per start: a test that changes
    // the archives between reads starts again.
    void StartAgain() { m_folder.loadOrder = std::make_shared<SharedLoadOrder>(); }
    // The game's directory + a Windows-style relative path ("\master.dat"), as the callers build them.
    QString Game(const QString& relative) const { return m_folder.directory + relative; }
    // The same file in '/' form inside the temporary game folder.
    QString Native(const QString& relative) const { return m_game.File(relative); }

    // Looks the entry up and, when found, extracts it with the found record's values, as every
    // caller does. Returns what FindDatEntry returned.
    bool FindAndExtract(const QString& archive, const QString& innerPath, const QString& destinationFolder) {
        if (!FindDatEntry(archive, innerPath))
            return false;
        ExtractDatEntry(archive, innerPath, QString::number(FoundEntry.UnpackedSize),
                        QString::number(FoundEntry.PackedSize), QString::number(FoundEntry.Offset),
                        FoundEntry.EntryType, destinationFolder, m_ui);
        return true;
    }

    // Every file under `relative` (hidden ones too), relative to it, sorted.
    QStringList FilesUnder(const QString& relative = QString()) const {
        const QString root = m_game.File(relative);
        QStringList files;
        QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(QDir(root).relativeFilePath(it.next()));
        files.sort();
        return files;
    }

    TempFolder m_game;

    GameFolder m_folder;
    RecordingUiServices m_ui;
};
