#include "editor/LoadStartupData.h"

#include "editor/TForm_Main.h"
#include "formats/ListFile.h"
#include "formats/TextLines.h"
#include "game/AmmoTable.h"
#include "game/LayerWrite.h"
#include "game/MessageCache.h"
#include "game/unpack.h"
#include "platform/ErrorGuard.h"
#include "platform/FolderLock.h"
#include "platform/GamePath.h"
#include "platform/Messages.h"
#include "platform/UiServices.h"
#include "session/AppContext.h"
#include "session/GameFileCheck.h"
#include "session/ProgramState.h"
#include "session/Shutdown.h"
#include "ui_Form_Main.h"

#include <QApplication>
#include <QFileInfo>

namespace {

// The hourglass while it lives.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

// Said nowhere: the end of the program on an archive miss has shown its own message already.
class QuietSink : public MessageSink {
public:
    void ShowMessage(const QString&) override {}
};

void BuildItemTexts(UiServices& ui) {
    const GameFolder game = SessionGame();
    // An import running now finishes its texts before they are read here.
    const auto lock = LockForReading(NativePath(GameDirectory));
    // A cache left behind by a run that ended without closing its window (a crash, a killed
    // process, a power cut) holds texts the user saved: written back before it is rebuilt. A
    // failure stops the start-up here, so the cache is not lost.
    const int recovered = WriteBackItemTexts(ui);
    // From the copy the game loads, read in memory; the start-up check has found one.
    const auto texts = ReadGameFile(game, game.ArchivedTextFolder(), QStringLiteral("pro_item.msg"), ui);
    BuildMessageCacheOf(texts.value_or(QByteArray()), SessionItemTexts());
    // From now on the item texts saved by the user live in the cache: an end of the program
    // on an archive miss writes them back first.
    SetBeforeFatalEnd([] {
        QuietSink quiet;
        WriteBackItemTexts(quiet);
    });
    if (recovered > 0)
        ui.ShowMessage(Msg::Text(Msg::ItemTextsRecovered));
}

void CountItemList(MessageSink& messages) {
    BusyCursor busy;
    const auto list = ReadGameFile(SessionGame(), QStringLiteral("proto\\items\\"), QStringLiteral("items.lst"), messages);
    ItemCount = list ? int(SplitTextLines(*list).size()) : 0;
}

} // namespace

void LoadStartupData(AppContext& context, TForm_Main& window, StartupCheck check) {
    Ui::TForm_Main& form = window.Form();
    if (check == StartupCheck::Everything)
        CheckGameFiles(context);
    else
        PrepareLooseFiles(context);
    QStringList missingPictureLists;
    window.LoadGameLists(&missingPictureLists);
    BuildItemTexts(context.Ui());
    AmmoTable::WriteDefaultRows(context.ConfigPath(), SessionItemTexts());
    // The warnings of missing picture lists come after the item texts, as they always have.
    for (const auto& [relative, warning] : {std::pair{GroundPictureListPath, Msg::GroundListMissing},
                                            std::pair{InventoryPictureListPath, Msg::InventoryListMissing}})
        if (missingPictureLists.contains(QLatin1String(relative)))
            context.Ui().ShowMessage(Msg::Text(warning));
    ProtoItemsDirectory = LayerPathOf(SessionGame(), QStringLiteral("proto\\items\\"));
    CountItemList(context.Ui());
    window.View().item = {};
    form.BitBtnSave->setEnabled(false);
    form.Save1->setEnabled(false);
    window.View().row = 0;
}
