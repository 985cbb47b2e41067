/*
 * Moves the window to another game folder, picked in a dialog or from the recent menu. Both routes
 * end in SwitchGame, which settles folder and mod before reloading and writes the configuration
 * only afterwards. GameDirectory, shared by both, decides what counts as a switch and which folder
 * the menu omits.
 */
#include "editor/GameSwitch.h"

#include "editor/TForm_Main.h"
#include "game/GameExecutable.h"
#include "game/LoadOrder.h"
#include "game/MainSettings.h"
#include "platform/Messages.h"
#include "platform/UiServices.h"
#include "session/ProgramState.h"
#include "ui_Form_Main.h"

#include <QAction>
#include <QDir>
#include <QMenu>

namespace {
// Compares text only, without asking the disk: "C:/Games/F2/" equals "C:/Games/x/../F2", but a
// different letter case makes another folder.
bool SameFolder(const QString& a, const QString& b) { return QDir::cleanPath(a) == QDir::cleanPath(b); }
} // namespace

void OpenGameFolderCommand(TForm_Main& window) {
    if (const auto folder = window.Folders().PickFolder(Msg::Text(Msg::SelectFallout2Directory)))
        SwitchGame(window, *folder);
}

void SwitchGame(TForm_Main& window, const QString& folder) {
    if (folder.isEmpty() || SameFolder(folder, GameDirectory))
        return;
    if (!HoldsGameExecutable(folder)) {
        window.Messages().ShowMessage(Msg::Text(Msg::MissingFallout2Exe));
        return;
    }
    const QString config = window.ConfigPath();
    QString mod = RememberedWriteInto(config, folder);
    if (!mod.isEmpty()) {
        const QString problem = LoadOrder::Read(folder, mod).ModProblem();
        if (!problem.isEmpty()) {
            window.Messages().ShowMessage(Msg::Text(Msg::WriteIntoDataInstead).arg(problem));
            // An unusable remembered mod does not stop the switch: the reload gets an empty mod
            // name.
            mod.clear();
        }
    }
    // Copied before the reload, while GameDirectory still names the game being left.
    const QString left = GameDirectory;
    window.ReloadGame(mod, folder);
    // Once the other game is on view: a configuration that cannot be written keeps it for
    // this session alone.
    RememberRecentGameFolder(config, left);
    RememberRecentGameFolder(config, folder);
    RememberGameDirectory(config, folder);
}

void FillRecentGamesMenu(TForm_Main& window) {
    QMenu& menu = *window.Form().RecentGames1;
    menu.clear();
    int entry = 0;
    for (const QString& folder : RecentGameFolders(window.ConfigPath())) {
        if (SameFolder(folder, GameDirectory))
            continue;
        QAction* action = menu.addAction(QDir::toNativeSeparators(folder));
        // Skipped folders take no number: with the second of three on view, the others become
        // RecentGame1 and RecentGame2.
        action->setObjectName(QStringLiteral("RecentGame%1").arg(++entry));
        QObject::connect(action, &QAction::triggered, &menu,
                         [&window, folder] { window.Guarded([&window, folder] { SwitchGame(window, folder); }); });
    }
    // Counts entries added, so a list holding only the current game also gets the disabled row.
    if (entry == 0)
        menu.addAction(Msg::Text(Msg::NoneRow))->setEnabled(false);
}
