/*
 * Builds the configuration path and records termination requests, which may come before the event
 * loop runs.
 */
#include "session/AppContext.h"

#include "platform/ConfigLocation.h"

#include <QCoreApplication>
#include <QDir>

QString AppContext::ConfigPath() const { return QDir(m_configDirectory).filePath(QStringLiteral("quillon.ini")); }

QString AppContext::ConfigDirectoryFor(const QString& executableDirectory, const QString& userConfigRoot) {
    // Without the leading :: this would find the member itself and recurse.
    return ::ConfigDirectoryFor(executableDirectory, userConfigRoot);
}

void AppContext::RequestTerminate() {
    m_terminateRequested = true;
    if (QCoreApplication::instance())
        QCoreApplication::quit(); // does nothing before the loop runs; the flag covers that
}
