/*
 * Gives each test its own folders and guard name and points XDG_RUNTIME_DIR into them. The
 * destructor writes back the value saved at construction. ResetProgramState follows both changes
 * of the variable, so it runs with the new value already in place.
 */
#include "support/ProgramFixture.h"

#include "session/ProgramState.h"
#include "support/SampleGame.h"

#include <QDir>
#include <QUuid>

ProgramFixture::ProgramFixture()
    : m_guardName(QStringLiteral("QuillonTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      m_oldRuntime(qgetenv("XDG_RUNTIME_DIR")) {
    QDir().mkpath(ProgramFolder());
    QDir().mkpath(GameFolder());
    QDir().mkpath(m_root.File(QStringLiteral("runtime")));
    qputenv("XDG_RUNTIME_DIR", m_root.File(QStringLiteral("runtime")).toUtf8());
    ResetProgramState();
}

ProgramFixture::~ProgramFixture() {
    qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
    ResetProgramState();
}

void ProgramFixture::MakeGameExecutable() { WriteWholeFile(GameFolder() + QStringLiteral("/fallout2.exe"), {}); }

// Fourteen items make two of each of the sample's seven types. `readOnlyAttr` is written as given,
// so a test can pass a malformed value.
void ProgramFixture::WriteValidConfig(const QByteArray& readOnlyAttr) {
    WriteSampleGame(GameFolder(), {.items = 14});
    WriteWholeFile(ConfigPath(), "[Main]\r\nFallout2_Directory=" + GameFolder().toUtf8() + "\r\nReadOnlyAttr=" +
                                     readOnlyAttr + "\r\n");
}
