#include "editor/NewItem.h"

#include "editor/HiddenCopyOffer.h"
#include "editor/ItemCatalogue.h"
#include "editor/TForm_Main.h"
#include "game/LayerWrite.h"
#include "items/NewItemFile.h"
#include "platform/FolderLock.h"
#include "platform/GamePath.h"
#include "session/ProgramState.h"
#include "ui_Form_Main.h"

#include <QTreeWidget>

QString CreateItem(TForm_Main& window, int size, ItemType type) {
    Q_ASSERT(size == ProtoLayout::FileSize(type));
    const FolderLock lock(NativePath(GameDirectory));
    const GameFolder game = SessionGame();
    const QString folder = QStringLiteral("proto\\items\\");
    RefuseHiddenWrite(game, folder, QStringLiteral("items.lst"), window.Messages());
    // The new line goes into the list the game loads, copied into the layer with it.
    const LayerFile list = LayerFileOf(game, folder, QStringLiteral("items.lst"), window.Messages());
    return CreateNewItemFiles(NativePath(ProtoItemsDirectory), type, list.bytes).fileName;
}

void NewItemCommand(TForm_Main& window, ItemType type) {
    const int size = ProtoLayout::FileSize(type);
    QString fileName;
    WriteOfferingToRemoveHiddenCopy(window, [&] { fileName = CreateItem(window, size, type); });
    if (fileName.isEmpty())
        return; // the copy that hides the list was kept: nothing was created
    window.View().selectNewItem = true;
    window.FilterItemList(size);

    // The filter selects the last file of the type, which is the new one unless a file of
    // the same size with a higher number lies unlisted in the folder: then find it by name.
    QTreeWidget* list = window.Form().ListViewFiles;
    const QTreeWidgetItem* current = list->currentItem();
    if (current && current->text(0) == fileName)
        return;
    if (QTreeWidgetItem* item = list->topLevelItem(CatalogueRowOf(*list, fileName))) {
        {
            const QSignalBlocker quiet(list);
            list->setCurrentItem(item);
        }
        window.ListViewFilesSelectItem();
        list->setFocus();
    }
}
