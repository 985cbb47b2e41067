/*
 * Applies the code page and attribute settings to the running editor. Each setter changes the
 * session's value first, then stores it in quillon.ini and refreshes the window, so the refresh
 * already works with the new value.
 */
#include "editor/AttributeCommands.h"

#include "editor/ItemCatalogue.h"
#include "editor/TForm_Main.h"
#include "formats/TextCodec.h"
#include "game/MainSettings.h"
#include "platform/IniProfile.h"
#include "session/ProgramState.h"
#include "ui_Form_Main.h"

#include <QAction>

void SetTextCodePage(TForm_Main& window, int page) {
    // What is kept and stored is the number GameCodePage gives back, not `page` itself.
    TextCodePage = GameCodePage(page).Number();
    ShowTextCodePage(window);
    IniProfile::WriteString(window.ConfigPath(), MainSection, CodePageKey, QByteArray::number(TextCodePage));
    window.LoadGameLists();
    RefreshItemListKeepingRow(window);
}

void ShowTextCodePage(TForm_Main& window) {
    Ui::TForm_Main& ui = window.Form();
    // With any other code page in use, none of the three is ticked.
    ui.CodePage1250->setChecked(TextCodePage == 1250);
    ui.CodePage1251->setChecked(TextCodePage == 1251);
    ui.CodePage1252->setChecked(TextCodePage == 1252);
}

void SetAttributePolicy(TForm_Main& window, const char* setting) {
    // The setting changes in memory even when it cannot be stored; the refresh then does not run.
    ReadOnlyAttrSetting = QLatin1String(setting);
    IniProfile::WriteString(window.ConfigPath(), "Main", "ReadOnlyAttr", setting);
    window.RefreshItemList();
}
