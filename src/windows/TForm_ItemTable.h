#pragma once

#include "exchange/ItemSheet.h"
#include "windows/AuxiliaryWindow.h"
#include "windows/CatalogueHost.h"

#include <memory>

class ItemTableFilter;
class ItemTableModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableView;
class UiServices;

// The item table: every item of one type per tab, one row each, its fields as columns, edited in
// place. Edits stay in the table, highlighted, until "Save" writes them or "Revert" drops them;
// closing with edits asks first. Import takes a CSV or JSON file's changes into the table as
// edits (checked whole first); export writes the tab's items as they are shown. The main window
// is locked while the table is open, and shows the saved values afterwards.
class TForm_ItemTable : public AuxiliaryWindow {
    Q_OBJECT
public:
    TForm_ItemTable(CatalogueHost& host, UiServices& ui, ItemSheet sheet);
    ~TForm_ItemTable() override;

    ItemSheet& Sheet() { return m_sheet; }

    void SaveClick();
    void RevertClick();
    void ImportClick();
    void ExportClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowTab(int tab);
    void UpdateButtons();
    void Guarded(const std::function<void()>& handler);

    CatalogueHost& m_host;
    UiServices& m_ui;
    ItemSheet m_sheet;
    ItemTableModel* m_model;
    ItemTableFilter* m_filter;
    QTabBar* m_tabs;
    QLineEdit* m_filterBox;
    QTableView* m_table;
    QLabel* m_changes;
    QPushButton* m_save;
    QPushButton* m_revert;
};

// The one item table there is, or null.
inline TForm_ItemTable* ItemTableReference = nullptr;
