#pragma once

#include "items/ItemLists.h"
#include "items/ItemPrototype.h"
#include "platform/FolderListing.h"
#include "windows/CatalogueHost.h"

#include <QMainWindow>
#include <QSet>

#include <functional>
#include <memory>

namespace Ui {
class TForm_Main;
}
class AppContext;
class CatalogueGrids;
class CatalogueMarks;
class Questioner;
class EditTracking;
class FolderPicker;
class ItemForm;
class KindCatalogue;
class MessageSink;
class QCheckBox;
class QLabel;
class SingleInstanceGuard;
struct ItemTableSession;
struct HandednessBoxes;

// The item on view, read whole when its catalogue row was selected: the path of its prototype
// (GameDirectory + "\data\proto\items\" + file name) and its bytes as loaded or as last
// written. The path is empty while no item is on view (no row selected, an empty listing, a
// load that did not complete): then nothing can be saved or clicked.
struct ItemOnView {
    QString path;
    ItemPrototype item;
    bool IsOnView() const { return !path.isEmpty(); }
};

// What the window has on view: the item, its catalogue row, and whether the next listing
// selects a new item's row (set by File > New, taken by the type filter that follows).
struct ViewState {
    ItemOnView item;
    int row = 0;
    bool selectNewItem = false;
    QString layer; // the item's, as the status line shows it: shown again when the items come back
};

// The main window: the item catalogue, the item view and the whole menu. Its constructor loads
// the layout and then runs the start-up (FormCreate); closing it runs the shutdown (FormClose).
class TForm_Main : public QMainWindow, public CatalogueHost {
    Q_OBJECT
public:
    explicit TForm_Main(AppContext& context, QWidget* parent = nullptr);
    ~TForm_Main() override;

    // The window's controls, by the names the layout gives them.
    Ui::TForm_Main& Form() { return *m_ui; }

    void FormCreate();
    void FormClose();
    void Exit1Click();

    // Options > "Edit proto.msg", Help > "Readme" and "About...": the auxiliary windows
    // (TForm_MainWindows.cpp).
    void Editprotomsg1Click();
    // Options > "Item table...": every item at once (windows/TForm_ItemTable).
    void ItemTable1Click();
    void Readme1Click();
    void About1Click();

    // "Done" and File > "Save": writes the item on view and leaves the pending-edit state.
    void BitBtnSaveClick();
    // The kind chooser above the catalogue: the items (the item view), or another kind's
    // catalogue and page.
    void ChooseKind(ProtoKind kind);
    // File > "New" > each item type: creates the item and shows it.
    void New_WeaponClick();
    void New_AmmoClick();
    void New_DrugClick();
    void New_ArmorClick();
    void Container3Click();
    void Key2Click();
    void Misc3Click();
    // Options > "Change attributes ..." > "read-only" and "archive".
    void readonly1Click();
    void archive1Click();

    // What the small windows may ask of it.
    QWidget& HostWindow() override { return *this; }
    void RefreshCatalogueKeepingItem() override;
    void RebuildMessageLists() override;
    void RefreshCatalogue() override { RefreshItemList(); }

    // Operations that other parts of the editor trigger.
    void RefreshItemList();
    void FilterItemList(qint64 size);
    void RebuildAmmoTable();
    void RebuildAmmoTable(const QList<ListedFile>& prototypes);
    void DrawItemPicture(int which);
    // Enters the pending-edit state: "Done" and "Save" enabled, everything that could replace
    // the item on view disabled.
    void MarkItemEdited();
    // Enters or leaves the pending-edit state, whatever is on view.
    void SetEditPending(bool pending);

    // The catalogue's selection event: loads the selected row's item, or forgets the item on
    // view when no row is selected.
    void ListViewFilesSelectItem();
    // A click on one of the handedness boxes: written to the prototype at once (the item on
    // view's bytes with the two flag bits changed, replaced whole).
    void HandednessBoxClick(QCheckBox* box);
    // The handedness boxes set quietly, as a load sets them; and written into the item on view's
    // prototype as they show (the two flag bits alone).
    void ShowHandedness(const HandednessBoxes& boxes);
    void WriteHandedness();
    // Brings the catalogue row of `fileName` on view, listing every item first when the listing
    // on show lacks it; false when no row names it.
    bool ShowItemOfStep(const QString& fileName);
    // A word in the status line that needs no answer.
    void SayInStatusLine(const QString& text);
    // A user's choice in one of the four picture lists (1-4, as the previews).
    void PictureListChange(int which);
    // A step of the item's history put a control's value back: what else shows it is drawn anew.
    void ControlRestored(const QWidget* control);
    // Edit > "Undo" / "Redo" named by the step they would take, of the history on show.
    void NameUndoSteps();

    // The item on view and its row.
    ViewState& View() { return m_view; }

    // The user's edits since the item on view was loaded.
    EditTracking& Edits() { return *m_editTracking; }
    // The value controls of the item view.
    const ItemForm& Fields() const { return *m_fields; }
    // The rows of every value list and the ammunition table, as the lists show them.
    const ItemLists& Lists() const { return m_lists; }
    // Reads the lists the game's files fill again and shows them; `missingPictureLists` as
    // LoadSessionGameLists gives it.
    void LoadGameLists(QStringList* missingPictureLists = nullptr);

    MessageSink& Messages();
    Questioner& Questions();
    // The chooser of the kind on show, and the catalogue and page of the kinds beside the items.
    KindCatalogue& Kinds() { return *m_kinds; }
    // Says in the status line which layer of the load order the prototype on view comes from
    // (`layer` empty: none is on view), and when that layer lies above the one written into.
    void ShowLayer(const QString& layer);
    // View > "Picture grid": the catalogues as grids of pictures.
    CatalogueGrids& Grids() { return *m_grids; }
    // The catalogue's marks of what changed from the game's original.
    CatalogueMarks& Marks() { return *m_marks; }
    // Prototypes whose names beside them differ in letter case alone, said once per window.
    QSet<QString>& ReportedCaseTwins() { return m_reportedCaseTwins; }
    FolderPicker& Folders();
    QString ConfigPath() const;
    // Runs a handler inside the error guard: a failure is shown, not thrown on.
    void Guarded(const std::function<void()>& handler);
    // Options > "Write into": writes into `mod` (WriteIntoMod) from now on. What the session
    // keeps in the layer it leaves is written back, then the game is read again through the new
    // layer, as at start-up. With `gameDirectory`, that game folder's (File > "Open game folder...").
    void ReloadGame(const QString& mod, const QString& gameDirectory = {});

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Connects an action to a handler that runs inside the error guard.
    void Wire(const char* actionName, void (TForm_Main::*handler)());
    void Wire(const char* actionName, const std::function<void()>& handler);
    void WireControls();
    void ShowWriteInto();
    void FixClientSize();
    // The item table's prototypes and history for the session (the game as read now).
    ItemTableSession& TableSession();

    AppContext& m_context;
    std::unique_ptr<Ui::TForm_Main> m_ui;
    ViewState m_view;
    std::unique_ptr<SingleInstanceGuard> m_guard;
    std::unique_ptr<ItemForm> m_fields;
    ItemLists m_lists;
    EditTracking* m_editTracking = nullptr; // a child of the window
    CatalogueMarks* m_marks = nullptr;      // a child of the window
    KindCatalogue* m_kinds = nullptr;       // a child of the window
    CatalogueGrids* m_grids = nullptr;      // a child of the window
    QLabel* m_layer = nullptr;              // in the status line
    QLabel* m_writeInto = nullptr;          // in the status line
    // False when the guard refused this instance: then closing must not write anything back.
    bool m_started = false;
    QSet<QString> m_reportedCaseTwins;
    std::unique_ptr<ItemTableSession> m_tableSession;
};
