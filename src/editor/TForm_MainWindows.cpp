/*
 * Opens the editor's auxiliary windows and refreshes what the main window shows on their behalf.
 * The opening commands share one path: a visible window is shown again, otherwise a new one is
 * created and stored in its global reference. The message editor, item table and readme lock the
 * main window, while the about box is only shown over it.
 */
#include "editor/TForm_Main.h"

#include "editor/EditTracking.h"
#include "editor/ItemCatalogue.h"
#include "editor/ItemTableData.h"
#include "platform/Messages.h"
#include "session/AppContext.h"
#include "windows/TAboutBox.h"
#include "windows/TForm_ItemTable.h"
#include "windows/TForm_Readme.h"
#include "windows/TForm_edit_msg.h"

#include <QFile>

// The main window's commands that open the auxiliary windows. A window that was closed but is
// not yet freed counts as gone: the next opening creates a fresh one.

void TForm_Main::RefreshCatalogueKeepingItem() {
    m_editTracking->TableSaved(); // before the item on view is read again
    RefreshItemListKeepingRow(*this);
}

// Created at first use and owned by the main window, so a table window that is closed and opened
// again receives the same session object.
ItemTableSession& TForm_Main::TableSession() {
    if (!m_tableSession)
        m_tableSession = std::make_unique<ItemTableSession>();
    return *m_tableSession;
}

void TForm_Main::RebuildMessageLists() {
    LoadGameLists();
}

void TForm_Main::Editprotomsg1Click() {
    // Read on each click, even while the editor is already open; a failure ends the command before
    // any window is touched.
    if (!ReadProtoMessage(m_context.Ui())) {
        m_context.Ui().ShowMessage(Msg::Text(Msg::ProtoMsgNotExists));
        return;
    }
    if (!EditMsgReference || !EditMsgReference->isVisible())
        EditMsgReference = new TForm_edit_msg(*this, m_context.Ui());
    EditMsgReference->ShowLockingMainWindow();
}

void TForm_Main::ItemTable1Click() {
    // The item sheet is read only when a new window is built; a visible table is shown with what
    // it holds. The callback reads another kind's sheet when called and captures this window,
    // which must therefore outlive it.
    if (!ItemTableReference || !ItemTableReference->isVisible())
        ItemTableReference = new TForm_ItemTable(*this, m_context.Ui(), TableSession(), ReadItemSheet(*this),
                                                 [this](ProtoKind kind) { return ReadKindSheet(*this, kind); });
    ItemTableReference->ShowLockingMainWindow();
}

void TForm_Main::Readme1Click() {
    if (ReadmePath().isEmpty()) {
        m_context.Ui().ShowMessage(Msg::Text(Msg::ReadmeFileNotFound));
        return;
    }
    if (!ReadmeReference || !ReadmeReference->isVisible())
        ReadmeReference = new TForm_Readme(*this, m_context.Ui());
    ReadmeReference->ShowLockingMainWindow();
}

void TForm_Main::About1Click() {
    if (!AboutBoxReference || !AboutBoxReference->isVisible())
        AboutBoxReference = new TAboutBox(*this, m_context.Ui());
    AboutBoxReference->ShowOverMainWindow();
}
