#pragma once

#include "platform/UiServices.h"

#include <QString>

// What the program is started with: where its configuration lives, the name of its
// single-instance guard and the services that talk to the user. The real program takes them
// from its executable; tests pass their own folder, guard name and a recording fake.
class AppContext {
public:
    AppContext(QString configDirectory, QString guardName, UiServices& ui)
        : m_configDirectory(std::move(configDirectory)), m_guardName(std::move(guardName)), m_ui(ui) {}

    static QString DefaultGuardName() { return QStringLiteral("ApplicationTestMap"); }

    // Where the configuration lives: beside the executable when the program may write there
    // (a build folder, a portable copy), else the user's own configuration folder
    // (`userConfigRoot`/quillon, created when missing), as for an installed program.
    static QString ConfigDirectoryFor(const QString& executableDirectory, const QString& userConfigRoot);

    const QString& ConfigDirectory() const { return m_configDirectory; }
    // The configuration file in the configuration folder; the current folder plays no part.
    QString ConfigPath() const;
    const QString& GuardName() const { return m_guardName; }
    UiServices& Ui() const { return m_ui; }

    // "Ask the application to terminate": the message loop ends as soon as it runs, or at
    // once when it already does.
    void RequestTerminate();
    bool TerminateRequested() const { return m_terminateRequested; }

private:
    QString m_configDirectory;
    QString m_guardName;
    UiServices& m_ui;
    bool m_terminateRequested = false;
};
