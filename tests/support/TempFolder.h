#pragma once

#include "support/QtPrinters.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A private folder for one test, removed afterwards.
class TempFolder {
public:
    TempFolder();
    QString Path() const { return m_dir.path(); }
    // Path of a file or folder inside, '/'-separated relative name.
    QString File(const QString& relative) const;
    // Writes bytes to a file inside, creating its folders.
    QString Write(const QString& relative, const QByteArray& bytes) const;
    QByteArray Read(const QString& relative) const;

private:
    QTemporaryDir m_dir;
};

QByteArray ReadWholeFile(const QString& path);
void WriteWholeFile(const QString& path, const QByteArray& bytes);
// Copies every file under `from` to the same place under `to`, each made writable (a game
// folder copied from read-only test data must be editable).
void CopyFolder(const QString& from, const QString& to);
