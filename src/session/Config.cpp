/*
 * Settles the session's game folder and leaves it in the shared program state. A folder picked on
 * a first run is written to the configuration and read back from it, so first and later runs take
 * their values by the same path. Two checks at the end decide between returning and ending the
 * process.
 */
#include "session/Config.h"

#include "formats/TextCodec.h"
#include "game/GameExecutable.h"
#include "game/MainSettings.h"
#include "platform/IniProfile.h"
#include "platform/Messages.h"
#include "session/AppContext.h"
#include "session/ProgramState.h"
#include "session/TForm_Splash.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QByteArray Main = QByteArray(MainSection);
const QByteArray DirectoryKey = QByteArray(GameDirectoryKey);
const QByteArray ReadOnlyKey = QByteArray(ReadOnlyAttrKey);

bool GameExecutableExists() { return HoldsGameExecutable(GameDirectory); }

} // namespace

void CheckGameFolder(AppContext& context) {
    UiServices& ui = context.Ui();
    const QString config = context.ConfigPath();
    SetSplashStatus(Msg::Text(Msg::CheckingFiles));

    if (!QFileInfo::exists(config)) {
        if (const auto folder = ui.PickFolder(Msg::Text(Msg::SelectFallout2Directory))) {
            GameDirectory = *folder;
            IniProfile::WriteString(config, Main, DirectoryKey, GameDirectory.toUtf8());
            ReadOnlyAttrSetting = QStringLiteral("1");
            IniProfile::WriteString(config, Main, ReadOnlyKey, ReadOnlyAttrSetting.toUtf8());
        } else {
            ui.ShowMessage(Msg::Text(Msg::ActionCanceled));
            context.RequestTerminate();
        }
    }

    // Looked up anew, as the block above may just have created the file.
    bool configExisted = false;
    if (QFileInfo::exists(config)) {
        configExisted = true;
        ReadOnlyAttrSetting = MainSetting(config, ReadOnlyAttrKey, "1");
        GameDirectory = MainSetting(config, GameDirectoryKey, "");
        // Text that is no number reaches GameCodePage as 0.
        TextCodePage = GameCodePage(MainSetting(config, CodePageKey, "1250").toInt()).Number();
        // An invalid configuration goes, so that the next start asks for the folder again.
        if (!GameExecutableExists())
            QFile::remove(config);
    }
    // Also covers a run without a configuration file. Removing the file leaves GameDirectory as it
    // was, so both tests judge the same folder.
    if (!GameExecutableExists())
        ShowAndEndProcess(ui, Msg::Text(Msg::MissingFallout2Exe));
    // Reached only when the executable was found but no configuration file was there to read.
    if (!configExisted)
        ShowAndEndProcess(ui, Msg::Text(Msg::MissingQuillonIni));
}
