/*
 * Chooses the folders for configuration and cache from the paths it is given or asks Qt for,
 * creating the user's own when needed and keeping no state between calls.
 */
#include "platform/ConfigLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString ConfigDirectoryFor(const QString& executableDirectory, const QString& userConfigRoot) {
    const QFileInfo beside(executableDirectory);
    // The closing slash limits the match to what lies under /usr: /usr/bin counts as installed,
    // /usrlocal does not.
    const bool installed = QDir::cleanPath(beside.absoluteFilePath()).startsWith(QLatin1String("/usr/"));
    if (!installed && beside.isDir() && beside.isWritable())
        return executableDirectory;
    const QString own = QDir(userConfigRoot).filePath(QStringLiteral("quillon"));
    QDir().mkpath(own);
    return own;
}

QString ProgramConfigDirectory() {
    return ConfigDirectoryFor(QCoreApplication::applicationDirPath(),
                              QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QString UserCacheDirectory() {
    const QString root = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const QString own = QDir(root.isEmpty() ? QDir::tempPath() : root).filePath(QStringLiteral("quillon"));
    // Permissions are set only on a folder just made, so a mode the user later chose stays.
    if (!QFileInfo(own).isDir() && QDir().mkpath(own))
        QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return own;
}
