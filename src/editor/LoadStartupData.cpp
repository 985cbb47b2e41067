#include "editor/LoadStartupData.h"

#include "editor/MessageLists.h"
#include "editor/TForm_Main.h"
#include "formats/ListFile.h"
#include "game/AmmoTable.h"
#include "game/MessageCache.h"
#include "platform/ErrorGuard.h"
#include "platform/FileAttributes.h"
#include "platform/FolderLock.h"
#include "platform/GamePath.h"
#include "platform/Messages.h"
#include "session/AppContext.h"
#include "session/GameFileCheck.h"
#include "session/ProgramState.h"
#include "session/Shutdown.h"
#include "ui_Form_Main.h"

#include <QApplication>
#include <QFileInfo>

namespace {

constexpr int ScriptNameLength = 64;

QString Game(const char* relative) { return GamePath(GameDirectory, QLatin1String(relative)); }

// The hourglass while it lives.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

void FillScriptList(Ui::TForm_Main& form) {
    QList<QByteArray> rows{QByteArray(Msg::ScriptNotAssigned)};
    rows += ReadListLines(Game("\\data\\scripts\\scripts.lst"), ScriptNameLength);
    FillGameList(form.ComboBox_Scripts, rows);
}

void BuildItemTexts(UiServices& ui) {
    const QString message = SessionGame().ItemTextMessage();
    // An import running now finishes its texts before they are read here.
    const FolderLock lock(NativePath(GameDirectory));
    FileAttributes::SetArchiveAlone(message);
    // A cache left behind by a run that ended without closing its window (a crash, a killed
    // process, a power cut) holds texts the user saved: written back before it is rebuilt. A
    // failure stops the start-up here, so the cache is not lost.
    const int recovered = WriteBackItemTexts();
    BuildMessageCache(message, SessionItemTexts());
    // From now on the item texts saved by the user live in the cache: an end of the program
    // on an archive miss writes them back first.
    SetBeforeFatalEnd([] { WriteBackItemTexts(); });
    if (recovered > 0)
        ui.ShowMessage(Msg::Text(Msg::ItemTextsRecovered));
}

// A picture list's rows, or its warning and an empty list when the file is missing.
void FillPictureList(QComboBox* list, const char* relative, const char* warning, UiServices& ui) {
    if (const auto rows = ReadPictureList(Game(relative)))
        FillGameList(list, *rows);
    else
        ui.ShowMessage(Msg::Text(warning));
}

void CountItemList() {
    BusyCursor busy;
    ItemCount += CountListLines(Game("\\data\\proto\\items\\items.lst"));
}

} // namespace

void RefillGameLists(TForm_Main& window) {
    Ui::TForm_Main& form = window.Form();
    FillScriptList(form);
    BuildMessageLists(form);
    for (const auto& [list, relative] : {std::pair{form.ComboBoxGroundFrame, GroundPictureListPath},
                                         std::pair{form.ComboBoxInventoryFrame, InventoryPictureListPath}})
        if (const auto rows = ReadPictureList(Game(relative)))
            FillGameList(list, *rows);
}

void LoadStartupData(AppContext& context, TForm_Main& window) {
    Ui::TForm_Main& form = window.Form();
    CheckGameFiles(context);
    FillScriptList(form);
    BuildMessageLists(form);
    BuildItemTexts(context.Ui());
    AmmoTable::WriteDefaultRows(context.ConfigPath(), SessionItemTexts());
    FileAttributes::SetArchiveAlone(Game("\\data\\proto\\items\\items.lst"));
    FillPictureList(form.ComboBoxGroundFrame, GroundPictureListPath, Msg::GroundListMissing, context.Ui());
    FillPictureList(form.ComboBoxInventoryFrame, InventoryPictureListPath, Msg::InventoryListMissing, context.Ui());
    ProtoItemsDirectory = GameDirectory + QStringLiteral("\\data\\proto\\items\\");
    CountItemList();
    window.View().item = {};
    form.BitBtnSave->setEnabled(false);
    form.Save1->setEnabled(false);
    window.View().row = 0;
}
