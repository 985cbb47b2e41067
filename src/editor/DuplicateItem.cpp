/*
 * Creates a copy of the item on view, and undoes or repeats that step from the DuplicatedItem
 * recorded for it. The files are written before the texts, and are removed again if saving the
 * texts fails. Each of the three operations changes files and texts under the game folder's lock,
 * then shows the item concerned.
 */
#include "editor/DuplicateItem.h"

#include "editor/EditTracking.h"
#include "editor/HiddenCopyOffer.h"
#include "editor/TForm_Main.h"
#include "game/LayerWrite.h"
#include "items/NewItemFile.h"
#include "platform/FolderLock.h"
#include "platform/GamePath.h"
#include "session/ProgramState.h"
#include "ui_Form_Main.h"

#include <QFileInfo>
#include <QLineEdit>

namespace {

// With `renaming` the whole name is selected, so that typing replaces it.
void ShowNamed(TForm_Main& window, const QString& fileName, bool renaming) {
    window.ShowItemOfStep(fileName);
    if (renaming) {
        QLineEdit* name = window.Form().Edit_item_name;
        name->setFocus(Qt::OtherFocusReason);
        name->selectAll();
    }
}

} // namespace

void DuplicateItemCommand(TForm_Main& window) {
    const ItemOnView& source = window.View().item;
    if (!source.IsOnView())
        return; // nothing on view to make a copy of
    DuplicatedItem duplicate;
    duplicate.sourceFile = QFileInfo(NativePath(source.path)).fileName();
    const QString cache = SessionItemTexts();
    const int sourceNumber = source.item.MessageNumber();
    // The name sits at the item's message number and the description at the next: 500 and 501, for
    // example.
    duplicate.name = ReadMessageText(cache, sourceNumber);
    duplicate.description = ReadMessageText(cache, sourceNumber + 1);
    WriteOfferingToRemoveHiddenCopy(window, [&] {
        const FolderLock lock(NativePath(GameDirectory));
        const GameFolder game = SessionGame();
        const QString folder = QStringLiteral("proto\\items\\");
        // Comes before anything is created, so a refusal leaves no files to clean up.
        RefuseHiddenWrite(game, folder, QStringLiteral("items.lst"), window.Messages());
        const LayerFile list = LayerFileOf(game, folder, QStringLiteral("items.lst"), window.Messages());
        duplicate.created = CreateItemCopyFiles(NativePath(ProtoItemsDirectory), source.item.bytes, list.bytes);
        duplicate.messageNumber = ProtoLayout::NewItem::MessageNumberOf(duplicate.created.number);
        // Read before SaveItemTexts overwrites them, as the undo puts these entries back.
        duplicate.textsBefore = CachedMessagesOf(cache, {duplicate.messageNumber, duplicate.messageNumber + 1});
        try {
            SaveItemTexts(cache, duplicate.messageNumber, duplicate.name, duplicate.description);
        } catch (...) {
            RemoveCreatedFiles(duplicate.created); // no half of a copy is left behind
            throw;
        }
    });
    // `created` is filled inside the function passed above, so an empty name shows that it did not
    // get that far.
    if (duplicate.created.fileName.isEmpty())
        return; // the copy that hides the list was kept: nothing was created
    ShowNamed(window, duplicate.created.fileName, true);
    // Comes after ShowNamed, so the path handed over is that of the item now on view, no longer
    // the source's.
    window.Edits().Duplicated(duplicate, window.View().item.path);
}

void TakeBackDuplicate(TForm_Main& window, const DuplicatedItem& duplicate) {
    {
        const FolderLock lock(NativePath(GameDirectory));
        // The files go first: if their removal throws, the cached texts have not been touched.
        RemoveCreatedFiles(duplicate.created);
        RestoreCachedMessages(SessionItemTexts(), duplicate.textsBefore);
    }
    window.RefreshItemList();
    ShowNamed(window, duplicate.sourceFile, false);
}

void WriteDuplicateAgain(TForm_Main& window, const DuplicatedItem& duplicate) {
    {
        const FolderLock lock(NativePath(GameDirectory));
        // Works from the recorded files and message number and takes no new ones, so the copy
        // returns under the same file name.
        RecreateFiles(duplicate.created);
        try {
            SaveItemTexts(SessionItemTexts(), duplicate.messageNumber, duplicate.name, duplicate.description);
        } catch (...) {
            RemoveCreatedFiles(duplicate.created);
            throw;
        }
    }
    // Reached only when both files and texts are written; an exception leaves the list and the
    // view as they were.
    window.RefreshItemList();
    ShowNamed(window, duplicate.created.fileName, true);
}
