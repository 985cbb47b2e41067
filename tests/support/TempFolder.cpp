/*
 * Gives tests scratch files on disk, with every failure thrown as std::runtime_error. The
 * TempFolder methods resolve a relative name through File and pass the full path to the free
 * functions, which work on any path. Writing and copying create missing parent folders first.
 */
#include "support/TempFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

TempFolder::TempFolder() : m_dir(QDir::tempPath() + QStringLiteral("/quillon-test-XXXXXX")) {
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

QString TempFolder::File(const QString& relative) const { return m_dir.filePath(relative); }

QString TempFolder::Write(const QString& relative, const QByteArray& bytes) const {
    const QString path = File(relative);
    WriteWholeFile(path, bytes);
    return path;
}

QByteArray TempFolder::Read(const QString& relative) const { return ReadWholeFile(File(relative)); }

QByteArray ReadWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

void WriteWholeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write counts as a failure too, so a truncated file is never taken for a good one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void CopyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // Keeps the part after `from`, slash included: with from "/a", "/a/data/x.pro" gives
        // "/data/x.pro". So neither folder name should end in a slash.
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy refuses to overwrite, so an existing target file throws.
        if (!QFile::copy(source, target))
            throw std::runtime_error("cannot copy " + source.toStdString());
        QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
    }
}
