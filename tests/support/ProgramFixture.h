#pragma once

#include "support/RecordingUiServices.h"
#include "support/TempFolder.h"

#include <QString>

// A private program folder (where quillon.ini lives), a game folder beside it, a private
// runtime folder for the single-instance guard and a guard name of the test's own, so tests
// can run side by side.
class ProgramFixture {
public:
    ProgramFixture();
    ~ProgramFixture();

    QString ProgramFolder() const { return m_root.File(QStringLiteral("program")); }
    QString GameFolder() const { return m_root.File(QStringLiteral("game")); }
    QString ConfigPath() const { return ProgramFolder() + QStringLiteral("/quillon.ini"); }
    QString GuardName() const { return m_guardName; }
    QString Root() const { return m_root.Path(); }

    // A sample game (archives only, as freshly installed) and quillon.ini pointing at it.
    void WriteValidConfig(const QByteArray& readOnlyAttr = "1");
    void MakeGameExecutable();

    RecordingUiServices ui;

private:
    TempFolder m_root;
    QString m_guardName;
    QByteArray m_oldRuntime;
};
