#pragma once

#include "editor/TForm_Main.h"
#include "game/unpack.h"
#include "session/AppContext.h"
#include "session/ProgramState.h"
#include "support/ProgramFixture.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

// The real main window started on the sample game, for the tests of the windows it opens.
class AuxWindowTest : public ::testing::Test {
protected:
    void StartProgram() {
        m_context = std::make_unique<AppContext>(f.ProgramFolder(), f.GuardName(), f.ui);
        m_main = std::make_unique<TForm_Main>(*m_context);
        ASSERT_TRUE(m_main->isVisible());
        ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    }
    void Choose(const char* actionName) {
        QAction* action = m_main->findChild<QAction*>(QLatin1String(actionName));
        ASSERT_NE(action, nullptr) << actionName;
        action->trigger();
    }
    // Frees the windows that closed themselves, as the event loop would.
    static void FreeClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    QString GameText(const char* name) const {
        return f.GameFolder() + QStringLiteral("/data/text/english/game/") + QLatin1String(name);
    }
    // The game's text file `name` as it loads it, put into data\ as a loose file of the user's
    // own (as a modded game holds one); its bytes.
    QByteArray PutLooseText(const char* name) {
        const GameFolder game = SessionGame();
        const auto bytes = ReadGameFile(game, game.ArchivedTextFolder(), QLatin1String(name), f.ui);
        EXPECT_TRUE(bytes.has_value()) << name;
        QDir().mkpath(QFileInfo(GameText(name)).path());
        WriteWholeFile(GameText(name), bytes.value_or(QByteArray()));
        return bytes.value_or(QByteArray());
    }

    ProgramFixture f;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<TForm_Main> m_main;
};

// Runs in another current folder while it lives.
class CurrentFolder {
public:
    explicit CurrentFolder(const QString& folder) : m_before(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~CurrentFolder() { QDir::setCurrent(m_before); }

private:
    QString m_before;
};
