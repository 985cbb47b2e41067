#pragma once

#include "exchange/ItemSheet.h"
#include "windows/AuxiliaryWindow.h"
#include "windows/CatalogueHost.h"
#include "windows/SheetHistory.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

class FrozenColumnsView;
class ItemTableFilter;
class ItemTableModel;
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableView;
class TForm_ItemTable;
class UiServices;

// The item table's prototypes and history, kept for the session by the window that opens the
// table: opened again, the table reads its prototypes anew into the same places, so that the
// steps saved before still name them.
struct ItemTableSession {
    ItemTableSession() = default;
    ItemTableSession(const ItemTableSession&) = delete;
    ItemTableSession& operator=(const ItemTableSession&) = delete;
    ~ItemTableSession(); // the table attached lets go first

    std::array<std::optional<ItemSheet>, ProtoKinds.size()> sheets;
    SheetHistory history;
    TForm_ItemTable* attached = nullptr; // the table taking the steps now
};

// The item table: a tab per prototype kind (items, critters, scenery ...) and within it a tab
// per type, one row per prototype, its fields as columns, edited in place. Edits stay in the
// table, highlighted, until "Save" writes them or "Revert" drops them (of every kind); closing
// with edits asks first. Import takes a CSV or JSON file's changes into the kind on show as edits
// (checked whole first); export writes the tab's prototypes as they are shown. The main window is
// locked while the table is open, and shows the saved values afterwards. A kind other than the
// items is read the first time its tab is chosen, by `readKind` (IoError says why it cannot be).
//
// Every change (a cell, a paste, an import, a revert) is one step of the table's history, which
// lasts the session (`session`): "Undo" / "Redo" put the values back as edits, or once saved
// write them at once through the same save; the edits a closed table dropped leave it. Copy and
// paste take tab-separated cells, rows by line.
class TForm_ItemTable : public AuxiliaryWindow {
    Q_OBJECT
public:
    TForm_ItemTable(CatalogueHost& host, UiServices& ui, ItemTableSession& session, ItemSheet items,
                    std::function<ItemSheet(ProtoKind)> readKind = {});
    ~TForm_ItemTable() override;

    // The sheet of the kind on show.
    ItemSheet& Sheet() { return *m_sheets[size_t(m_kind)]; }

    void SaveClick();
    void RevertClick();
    void ImportClick();
    void ExportClick();
    void UndoClick();
    void RedoClick();
    // The selected cells, in the rows and columns as shown.
    void CopyClick();
    // From the current cell on, in the rows as shown; one value fills every selected cell. The
    // file and layer columns are skipped, as are cells past the table's edge. Each value is
    // checked as typing it would be: one refused keeps nothing of the paste, and says why.
    void PasteClick();
    // Lets go of the session's prototypes and history, and of the grid over them: another table
    // takes them, the session ends, or this table goes.
    void Detach();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowKind(int kind);
    void ShowTab(int tab);
    int ChangedItemCount() const;
    void UpdateButtons();
    void NameSteps();
    // A step put values back into `item` of `sheet`: its kind, tab and row come on show.
    void ShowStepItem(ItemSheet* sheet, qsizetype item);
    QList<ItemSheet*> OpenSheets();
    // The history's save of a saved step: written at once, then shown.
    QStringList SaveSheet(ItemSheet& sheet);
    // The saved values in the grid and the buttons, and the main window's catalogue read again.
    void ShowSaved();
    void FinishEditing();
    // The grid and the view of its frozen columns on top: each edits the cells it shows.
    std::array<QTableView*, 2> Views() const;
    void Guarded(const std::function<void()>& handler);

    CatalogueHost& m_host;
    UiServices& m_ui;
    ItemTableSession& m_session;
    bool m_attached = true;
    std::array<std::optional<ItemSheet>, ProtoKinds.size()>& m_sheets;
    std::function<ItemSheet(ProtoKind)> m_readKind;
    ProtoKind m_kind = ProtoKind::Items;
    ItemTableModel* m_model;
    ItemTableFilter* m_filter;
    QTabBar* m_kinds;
    QTabBar* m_tabs;
    QLineEdit* m_filterBox;
    FrozenColumnsView* m_table;
    QLabel* m_changes;
    QPushButton* m_save;
    QPushButton* m_revert;
    SheetHistory* m_history;
    QAction* m_undo;
    QAction* m_redo;
    QPushButton* m_undoButton;
    QPushButton* m_redoButton;
};

// The one item table there is, or null.
inline TForm_ItemTable* ItemTableReference = nullptr;
