/*
 * Picks the folder for the configuration, beside the executable when that is writable and
 * otherwise a per-user one, names quillon.ini in the context's own folder, and keeps a request to
 * terminate that may come before the event loop.
 */
#include "app/AppContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString AppContext::ConfigPath() const { return QDir(m_configDirectory).filePath(QStringLiteral("quillon.ini")); }

QString AppContext::ConfigDirectoryFor(const QString& executableDirectory, const QString& userConfigRoot) {
    const QFileInfo beside(executableDirectory);
    if (beside.isDir() && beside.isWritable())
        return executableDirectory;
    const QString own = QDir(userConfigRoot).filePath(QStringLiteral("quillon"));
    QDir().mkpath(own);
    return own;
}

void AppContext::RequestTerminate() {
    m_terminateRequested = true;
    if (QCoreApplication::instance())
        QCoreApplication::quit(); // does nothing before the loop runs; the flag covers that
}
