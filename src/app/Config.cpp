/*
 * Settles which game folder the program works on, leaving it in GameDirectory and the read-only
 * setting in ReadOnlyAttrSetting. Without a quillon.ini the user picks a folder and the file is
 * written first; then the file is read back, so a new choice passes the same check for
 * fallout2.exe as an old one.
 */
#include "app/Config.h"

#include "app/AppContext.h"
#include "app/TForm_Splash.h"
#include "gamedata/ProgramState.h"
#include "platform/GamePath.h"
#include "platform/IniProfile.h"
#include "platform/Messages.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QByteArray MainSection = QByteArrayLiteral("Main");
const QByteArray DirectoryKey = QByteArrayLiteral("Fallout2_Directory");
const QByteArray ReadOnlyKey = QByteArrayLiteral("ReadOnlyAttr");

// A [Main] value without the spaces and tabs a hand edit may leave around it.
QString MainValue(const QString& config, const QByteArray& key, const QByteArray& defaultValue) {
    const QByteArray value = IniProfile::ReadString(config, MainSection, key, defaultValue);
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    // Narrows [begin, end) from both sides: a space, C:\F2 and a tab give begin 1 and end 6, hence
    // the five characters of C:\F2. For a value of blanks alone begin meets end and the result is
    // empty.
    qsizetype begin = 0;
    qsizetype end = value.size();
    while (begin < end && blank(value[begin]))
        ++begin;
    while (end > begin && blank(value[end - 1]))
        --end;
    return QString::fromUtf8(value.mid(begin, end - begin));
}

bool GameExecutableExists() {
    return QFileInfo::exists(GamePath(GameDirectory, QStringLiteral("\\fallout2.exe")));
}

} // namespace

void CheckGameFolder(AppContext& context) {
    UiServices& ui = context.Ui();
    const QString config = context.ConfigPath();
    SetSplashStatus(Msg::Text(Msg::CheckingFiles));

    if (!QFileInfo::exists(config)) {
        if (const auto folder = ui.PickFolder(Msg::Text(Msg::SelectFallout2Directory))) {
            GameDirectory = *folder;
            IniProfile::WriteString(config, MainSection, DirectoryKey, GameDirectory.toUtf8());
            ReadOnlyAttrSetting = QStringLiteral("1");
            IniProfile::WriteString(config, MainSection, ReadOnlyKey, ReadOnlyAttrSetting.toUtf8());
        } else {
            ui.ShowMessage(Msg::Text(Msg::ActionCanceled));
            context.RequestTerminate();
        }
    }

    bool configExisted = false;
    if (QFileInfo::exists(config)) {
        configExisted = true;
        // A file without this key counts as 1, the value a first run writes.
        ReadOnlyAttrSetting = MainValue(config, ReadOnlyKey, "1");
        GameDirectory = MainValue(config, DirectoryKey, "");
        // An invalid configuration goes, so that the next start asks for the folder again.
        if (!GameExecutableExists())
            QFile::remove(config);
    }
    if (!GameExecutableExists())
        ShowAndEndProcess(ui, Msg::Text(Msg::MissingFallout2Exe));
    // Tells of a configuration that was not there to be read, even though GameDirectory leads to
    // the executable.
    if (!configExisted)
        ShowAndEndProcess(ui, Msg::Text(Msg::MissingQuillonIni));
}
