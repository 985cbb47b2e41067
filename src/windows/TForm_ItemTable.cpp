/*
 * Shows the prototypes of one kind and type at a time as a table to edit, save, revert, import,
 * export, copy and paste. The sheets and the history are held by the session, and the window
 * borrows them from its construction until Detach, since either may go first. An edit typed in a
 * view reaches the model, whose recorder makes it a step of the history; paste, import and revert
 * record steps of their own. The history answers with signals that rename the steps and bring a
 * restored item on view. Import, revert and save change sheets past the model, so they tell it
 * with SheetChanged.
 */
#include "windows/TForm_ItemTable.h"

#include "exchange/ItemSheetSave.h"
#include "items/KindFields.h"
#include "platform/AtomicWrite.h"
#include "platform/ErrorGuard.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/UiServices.h"
#include "session/ProgramState.h"
#include "windows/FrozenColumnsView.h"
#include "windows/ItemTableDelegate.h"
#include "windows/ItemTableModel.h"
#include "windows/HistoryRules.h"
#include "windows/SheetHistory.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The most lines a message box lists; Listed gives the rest as a number.
constexpr int ListedProblems = 20;
// How many rows are measured when the columns are fitted to their contents.
constexpr int ColumnSampleRows = 64; // a box taller than the screen helps no one
QString FileFilter() { return Msg::Text(Msg::ExchangeFileFilter); }

QPushButton* Button(const char* name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// The shortcut works only once the action is added to a widget, which the constructor does for the
// window and both views.
QAction* Action(const char* name, const QString& text, QWidget* parent) {
    auto* action = new QAction(text, parent);
    action->setObjectName(QLatin1String(name));
    // Not the main window's: it is locked while the table is open, and has an Undo of its own.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    return action;
}

// Only the first letter changes, so "misc item" becomes "Misc item"; an empty name stays empty.
QString Capitalized(const QString& name) { return name.left(1).toUpper() + name.mid(1); }

// `more`: lines not given at all, only counted.
QString Listed(const QStringList& lines, qsizetype more = 0) {
    // Lines cut here and lines only counted are summed: 25 lines with `more` 3 show 20 and report
    // 28 - 20 = 8.
    QStringList shown = lines.mid(0, ListedProblems);
    if (lines.size() + more > ListedProblems)
        shown.append(Msg::Text(Msg::MoreProblems).arg(lines.size() + more - ListedProblems));
    return shown.join(QLatin1Char('\n'));
}

} // namespace

// This body runs before the session's members are destroyed, so the window lets go of the sheets
// and the history while both still exist.
ItemTableSession::~ItemTableSession() {
    if (attached)
        attached->Detach();
}

// The order matters: an older window is detached first, the unsaved steps are dropped while their
// sheets still stand, and only then are the sheets read anew. Signals are connected after the
// widgets are filled, and the first kind is shown last.
TForm_ItemTable::TForm_ItemTable(CatalogueHost& host, UiServices& ui, ItemTableSession& session, ItemSheet items,
                                 std::function<ItemSheet(ProtoKind)> readKind)
    : AuxiliaryWindow(host.HostWindow(), Qt::Window), m_host(host), m_ui(ui), m_session(session),
      m_sheets(session.sheets), m_readKind(std::move(readKind)), m_history(&session.history) {
    setObjectName(QStringLiteral("Form_ItemTable"));
    setWindowTitle(Msg::Text(Msg::ItemTableCaption));
    resize(1000, 600);
    if (m_session.attached)
        m_session.attached->Detach(); // closed, not yet freed
    m_session.attached = this;
    // Every kind read before is read anew in its place; one that cannot be takes the history with it.
    m_history->DropUnsaved();
    // emplace builds the new sheet where the old one stood, so its address, by which ShowStepItem
    // knows a sheet, stays the same.
    m_sheets[size_t(ProtoKind::Items)].emplace(std::move(items));
    for (size_t kind = 0; kind < m_sheets.size(); ++kind) {
        if (!m_sheets[kind] || ProtoKind(kind) == ProtoKind::Items)
            continue;
        try {
            m_sheets[kind].emplace(m_readKind(ProtoKind(kind)));
        } catch (const QuillonError&) {
            // The kind counts as not read from here on, so ShowKind tries again when its tab is
            // chosen.
            m_sheets[kind].reset();
            m_history->Clear();
        }
    }
    // This callback and the next capture the window, so Detach must take them back before the
    // window goes.
    m_history->SetSave([this](ItemSheet& sheet) { return SaveSheet(sheet); });
    // Edits in any kind that has been read count as pending, not just those of the sheet a step
    // belongs to.
    m_history->SetPending([this] { return ChangedItemCount() > 0; });

    m_kinds = new QTabBar(this);
    m_kinds->setObjectName(QStringLiteral("TabBarKinds"));
    // ShowKind casts the tab's index to a ProtoKind, so the tabs must stand in the order of that
    // enum.
    for (const ProtoKindInfo& kind : ProtoKinds)
        m_kinds->addTab(KindCaption(kind.kind));
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabBarItemTypes"));

    m_filterBox = new QLineEdit(this);
    m_filterBox->setObjectName(QStringLiteral("EditTableFilter"));
    m_filterBox->setPlaceholderText(Msg::Text(Msg::TableFilterHint));
    m_filterBox->setClearButtonEnabled(true);

    m_model = new ItemTableModel(Sheet(), this);
    // A cell edit touches one item, and the empty text lets the history name the step by the field
    // changed.
    m_model->SetEditRecorder([this](ItemSheet& sheet, qsizetype item, const std::function<void()>& edit) {
        m_history->Record(sheet, {item}, QString(), edit);
    });
    m_filter = new ItemTableFilter(this);
    m_filter->setSourceModel(m_model);
    // The file and the name stay in view as the table scrolls right.
    m_table = new FrozenColumnsView(ItemTableModel::NameColumn + 1, this);
    m_table->setObjectName(QStringLiteral("TableViewItems"));
    m_table->setModel(m_filter);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(-1, Qt::AscendingOrder); // items.lst order until a header is clicked
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Column widths from the first rows: measuring every cell of a big mod takes too long.
    m_table->horizontalHeader()->setResizeContentsPrecision(ColumnSampleRows);
    m_table->horizontalHeader()->setSectionsMovable(false);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    // Each view gets a delegate of its own, with the view as parent: a view does not own its
    // delegate, and Qt advises against sharing one between views.
    for (QTableView* view : Views()) {
        view->setItemDelegate(new ItemTableDelegate(*m_model, *m_filter, Sheet().Lists(), view));
        view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    }

    m_undo = Action("TableUndo1", Msg::Text(Msg::UndoEntry), this);
    m_undo->setShortcuts(QKeySequence::Undo);
    m_redo = Action("TableRedo1", Msg::Text(Msg::RedoEntry), this);
    // Both usual key pairs are given outright, because the standard Redo key differs between
    // platforms.
    m_redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    QAction* copy = Action("TableCopy1", Msg::Text(Msg::TableCopy), this);
    copy->setShortcuts(QKeySequence::Copy);
    QAction* paste = Action("TablePaste1", Msg::Text(Msg::TablePaste), this);
    paste->setShortcuts(QKeySequence::Paste);
    auto* between = new QAction(this);
    between->setSeparator(true);
    // Added to the window so that the shortcuts also work while focus is outside the grid; the
    // views need them for their context menus.
    addActions({m_undo, m_redo, copy, paste});
    for (QTableView* view : Views()) {
        view->setContextMenuPolicy(Qt::ActionsContextMenu);
        view->addActions({m_undo, m_redo, between, copy, paste});
    }

    m_changes = new QLabel(this);
    m_changes->setObjectName(QStringLiteral("LabelTableChanges"));
    m_save = Button("BitBtnTableSave", Msg::Text(Msg::TableSave), this);
    m_save->setShortcut(QKeySequence::Save); // Ctrl+S, as on the main window's pages
    m_revert = Button("BitBtnTableRevert", Msg::Text(Msg::TableRevert), this);
    QPushButton* importButton = Button("BitBtnTableImport", Msg::Text(Msg::TableImport), this);
    QPushButton* exportButton = Button("BitBtnTableExport", Msg::Text(Msg::TableExport), this);
    QPushButton* closeButton = Button("BitBtnTableClose", Msg::Text(Msg::TableClose), this);
    m_undoButton = Button("BitBtnTableUndo", Msg::Text(Msg::UndoEntry), this);
    m_redoButton = Button("BitBtnTableRedo", Msg::Text(Msg::RedoEntry), this);

    auto* top = new QHBoxLayout;
    top->addWidget(m_kinds);
    top->addWidget(m_tabs);
    top->addStretch();
    top->addWidget(m_filterBox);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_changes);
    bottom->addStretch();
    for (QPushButton* button : {m_undoButton, m_redoButton, importButton, exportButton, m_revert, m_save, closeButton})
        bottom->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_table);
    layout->addLayout(bottom);

    // Connected only now: the first tab added to an empty bar becomes current and emits
    // currentChanged, which would have called ShowKind before the model existed.
    connect(m_kinds, &QTabBar::currentChanged, this, [this](int kind) { Guarded([this, kind] { ShowKind(kind); }); });
    connect(m_tabs, &QTabBar::currentChanged, this, &TForm_ItemTable::ShowTab);
    connect(m_filterBox, &QLineEdit::textChanged, m_filter, &ItemTableFilter::SetText);
    connect(m_model, &ItemTableModel::Edited, this, &TForm_ItemTable::UpdateButtons);
    // Said once the editor has closed: a message box inside the commit would fight it for focus.
    connect(m_model, &ItemTableModel::Refused, this, [this](const QString& why) { m_ui.ShowMessage(why); },
            Qt::QueuedConnection);
    // The click handlers go through Guarded, since an exception must not leave a slot and pass
    // into Qt's event handling.
    connect(m_save, &QPushButton::clicked, this, [this] { Guarded([this] { SaveClick(); }); });
    connect(m_revert, &QPushButton::clicked, this, [this] { Guarded([this] { RevertClick(); }); });
    connect(importButton, &QPushButton::clicked, this, [this] { Guarded([this] { ImportClick(); }); });
    connect(exportButton, &QPushButton::clicked, this, [this] { Guarded([this] { ExportClick(); }); });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_undo, &QAction::triggered, this, [this] { Guarded([this] { UndoClick(); }); });
    connect(m_redo, &QAction::triggered, this, [this] { Guarded([this] { RedoClick(); }); });
    connect(copy, &QAction::triggered, this, [this] { Guarded([this] { CopyClick(); }); });
    connect(paste, &QAction::triggered, this, [this] { Guarded([this] { PasteClick(); }); });
    // The buttons trigger the actions instead of the handlers, so a disabled action also stops its
    // button.
    connect(m_undoButton, &QPushButton::clicked, m_undo, &QAction::trigger);
    connect(m_redoButton, &QPushButton::clicked, m_redo, &QAction::trigger);
    connect(&m_history->Stack(), &QUndoStack::indexChanged, this, [this] {
        NameSteps();
        UpdateButtons();
    });
    connect(m_history, &SheetHistory::StepsRenamed, this, &TForm_ItemTable::NameSteps);
    connect(m_history, &SheetHistory::Restored, this, &TForm_ItemTable::ShowStepItem);
    // The session's history may already hold saved steps from an earlier window, and no signal
    // will come to name those.
    NameSteps();

    // The items were put in place above, so nothing is read here and this call needs no Guarded.
    ShowKind(int(ProtoKind::Items));
}

TForm_ItemTable::~TForm_ItemTable() {
    if (ItemTableReference == this)
        ItemTableReference = nullptr;
    Detach();
}

// Reached from the session's destructor, from a newer window's constructor or from this window's
// own destructor, whichever comes first; m_attached makes the later calls do nothing. m_table is
// null afterwards, so Views and whatever uses the grid must not be called any more.
void TForm_ItemTable::Detach() {
    if (!m_attached)
        return; // the session may be gone: nothing of it is touched
    m_attached = false;
    disconnect(&m_history->Stack(), nullptr, this, nullptr);
    disconnect(m_history, nullptr, this, nullptr);
    m_model->SetEditRecorder({}); // a commit as the window goes is no step
    // A cell editor still open commits as the grid goes: now, while the sheets are there.
    delete m_table;
    m_table = nullptr;
    // The callbacks are cleared only while this window is the attached one, so that those of
    // another window are left alone.
    if (m_session.attached == this) {
        m_history->SetSave({});
        m_history->SetPending({});
        m_session.attached = nullptr;
    }
}

// The scrolling view and the frozen one over it. Delegates, edit triggers, menus and open editors
// belong to a single view, so such work has to be done on both.
std::array<QTableView*, 2> TForm_ItemTable::Views() const { return {m_table, m_table->FrozenView()}; }

void TForm_ItemTable::Guarded(const std::function<void()>& handler) { RunGuarded(m_ui, handler); }

// A kind is read the first time it is shown and kept in m_sheets. m_kind changes only after the
// read succeeded, so on failure it still names the kind to go back to.
void TForm_ItemTable::ShowKind(int kind) {
    auto& sheet = m_sheets[size_t(kind)];
    if (!sheet) {
        try {
            sheet.emplace(m_readKind(ProtoKind(kind)));
        } catch (...) {
            // The kind on show stays.
            const QSignalBlocker quiet(m_kinds);
            // With the bar's signals blocked, going back does not call ShowKind again; the
            // exception then goes on to the caller.
            m_kinds->setCurrentIndex(int(m_kind));
            throw;
        }
    }
    m_kind = ProtoKind(kind);
    // Each kind's types: the item types (the weapons first on show), the scenery's subtypes; the
    // other kinds have one, and no bar.
    const QSignalBlocker quiet(m_tabs);
    // The bar's signals are blocked, as removing and adding tabs moves the current one and would
    // call ShowTab on a half-filled bar.
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    for (const QString& type : SubtypeNames(m_kind))
        m_tabs->addTab(Capitalized(type));
    m_tabs->setCurrentIndex(m_kind == ProtoKind::Items ? int(ItemType::Weapon) : 0);
    m_tabs->setVisible(m_tabs->count() > 1);
    // The blocked bar announced no change, so the tab is shown by hand, once.
    ShowTab(m_tabs->currentIndex());
}

// The tab's index is the type code given to the model. Columns are fitted anew for each tab, which
// drops widths set by hand.
void TForm_ItemTable::ShowTab(int tab) {
    m_model->ShowSheet(Sheet(), tab);
    m_table->resizeColumnsToContents();
    // A description fills a screen: keep its column to a readable width.
    m_table->setColumnWidth(ItemTableModel::DescriptionColumn,
                            std::min(m_table->columnWidth(ItemTableModel::DescriptionColumn), 240));
    UpdateButtons();
}

// Sums over the kinds read so far; a kind not read can hold no edits and adds nothing.
int TForm_ItemTable::ChangedItemCount() const {
    int changed = 0;
    for (const std::optional<ItemSheet>& sheet : m_sheets)
        changed += sheet ? sheet->ChangedItemCount() : 0;
    return changed;
}

// The count covers all kinds, as Save and Revert do: two items and one scenery changed show 3
// whichever kind is on view.
void TForm_ItemTable::UpdateButtons() {
    const int changed = ChangedItemCount();
    m_save->setEnabled(changed > 0);
    m_revert->setEnabled(changed > 0);
    m_changes->setText(changed > 0 ? Msg::Text(Msg::TableChangedItems).arg(changed) : QString());
}

void TForm_ItemTable::NameSteps() {
    // This must come first: the loop below copies the texts and the enabled states that the
    // actions have after it.
    NameUndoEntries(m_history->Stack(), *m_undo, *m_redo); // as the main window's Edit menu names them
    for (const auto& [button, action] : {std::pair{m_undoButton, m_undo}, std::pair{m_redoButton, m_redo}}) {
        button->setEnabled(action->isEnabled());
        button->setToolTip(action->text());
    }
}

// Follows a restored item in stages: its kind, then its type, then its row. The tab bars emit
// their signals at once, so each stage finds the model already showing what the one before chose.
void TForm_ItemTable::ShowStepItem(ItemSheet* sheet, qsizetype item) {
    m_model->ItemChanged(sheet, item);
    for (size_t kind = 0; kind < m_sheets.size(); ++kind)
        if (m_sheets[kind] && &*m_sheets[kind] == sheet && ProtoKind(kind) != m_kind)
            m_kinds->setCurrentIndex(int(kind)); // read already: showing it cannot fail
    // Read after the values were put back, so a step that changed the item's type leads to the tab
    // it belongs to now.
    const int type = sheet->Items()[item].TypeCode();
    // A negative code has no tab to go to, and without the right sheet on show the item number
    // would point at a different item.
    if (&Sheet() != sheet || type < 0)
        return;
    if (type != m_model->TypeShown() && type < m_tabs->count())
        m_tabs->setCurrentIndex(type);
    // A row hidden by the filter text maps to an invalid index; the current cell then stays where
    // it was.
    const QModelIndex row = m_filter->mapFromSource(m_model->index(m_model->RowOf(item), ItemTableModel::FileColumn));
    if (row.isValid()) {
        // The column the user was in is kept; with no current cell column() is -1, and max turns
        // it into 0.
        m_table->setCurrentIndex(row.siblingAtColumn(std::max(m_table->currentIndex().column(), 0)));
        m_table->scrollTo(row);
    }
}

// The pointers lead into m_sheets itself and hold only as long as those sheets are neither reset
// nor replaced.
QList<ItemSheet*> TForm_ItemTable::OpenSheets() {
    QList<ItemSheet*> sheets;
    for (std::optional<ItemSheet>& sheet : m_sheets)
        if (sheet)
            sheets.append(&*sheet);
    return sheets;
}

// The save the history calls when it takes a saved step. Unlike SaveClick it does not call Saved,
// and it returns the failures for the history to deal with instead of showing them.
QStringList TForm_ItemTable::SaveSheet(ItemSheet& sheet) {
    const QStringList failures = SaveItemSheet(SessionGame(), sheet, m_ui);
    ShowSaved();
    return failures;
}

// Runs after a failed save too, since some items may have been written before or after the one
// that failed.
void TForm_ItemTable::ShowSaved() {
    m_model->SheetChanged();
    UpdateButtons();
    m_host.RefreshCatalogueKeepingItem();
}

void TForm_ItemTable::FinishEditing() {
    // A cell still being typed into is committed first, as leaving it would: its step comes
    // before the one taken now.
    for (QTableView* view : Views())
        if (QWidget* editor = view->indexWidget(view->currentIndex())) {
            // Committing comes before closing, as a closed editor has no value left to give. The
            // view answers the signal by writing the value to the model, which records it as a
            // step.
            emit view->itemDelegate()->commitData(editor);
            emit view->itemDelegate()->closeEditor(editor);
        }
}

// A sheet with failures does not stop the next one: the reasons are gathered over all kinds and
// shown together.
void TForm_ItemTable::SaveClick() {
    QStringList failures;
    for (ItemSheet* sheet : OpenSheets())
        if (sheet->ChangedItemCount() > 0)
            failures += SaveItemSheet(SessionGame(), *sheet, m_ui);
    // After the writes, because the history tells saved steps by their items no longer holding
    // edits.
    m_history->Saved();
    ShowSaved();
    // Shown last, so that the table and its buttons are up to date behind the message box.
    if (!failures.isEmpty())
        m_ui.ShowMessage(Msg::Text(Msg::TableNotSaved).arg(Listed(failures)));
}

void TForm_ItemTable::RevertClick() {
    const QList<ItemSheet*> sheets = OpenSheets();
    // All kinds are reverted in one step, so a single Undo brings all their edits back. The list
    // is captured by reference, which relies on Record running the action before it returns.
    m_history->Record(sheets, Msg::Text(Msg::RevertStep), [&sheets] {
        for (ItemSheet* sheet : sheets)
            sheet->Revert();
    });
    m_model->SheetChanged();
    UpdateButtons();
}

// Imports into the kind on show, all or nothing: the plan is made first, and one problem in it
// keeps the whole file out.
void TForm_ItemTable::ImportClick() {
    const auto file = m_ui.PickFileToOpen(Msg::Text(Msg::TableImportCaption), FileFilter());
    if (!file)
        return;
    QFile input(*file);
    if (!input.open(QIODevice::ReadOnly))
        throw IoError(Msg::Text(Msg::UnableToRead).arg(*file));
    const QByteArray data = input.readAll();
    const QString label = QFileInfo(*file).fileName();
    // The file's name decides the format; one that tells nothing is read as CSV.
    const ExchangeFormat format = ExchangeFormatOfFile(*file).value_or(ExchangeFormat::Csv);
    const ImportPlan plan =
        PlanImport(Sheet().Current(), ReadImportFile(data, format, label), Sheet().Lists(), label, m_kind);
    if (!plan.problems.isEmpty()) {
        // The number is filled in before the list: a "%1" inside a listed line would otherwise be
        // taken for a place marker by the next arg.
        m_ui.ShowMessage(Msg::Text(Msg::TableNotImported)
                             .arg(plan.ProblemCount())
                             .arg(Listed(plan.problems, plan.moreProblems)));
        return;
    }
    QList<qsizetype> items;
    for (const ItemChange& change : plan.changes)
        items.append(change.item);
    if (!items.isEmpty()) // none would be every item to the history
        m_history->Record(Sheet(), items, Msg::Text(Msg::ImportStep).arg(label), [this, &plan] { Sheet().Take(plan); });
    m_model->SheetChanged();
    UpdateButtons();
    m_ui.ShowMessage(Msg::Text(Msg::TableImported).arg(plan.changes.size()));
}

// Writes the type on show from the sheet itself, so the filter text and the sorting do not affect
// the file. The name offered comes from the tab: "Weapon" gives "weapon.csv".
void TForm_ItemTable::ExportClick() {
    const QString type = m_tabs->tabText(m_tabs->currentIndex()).toLower();
    const auto file = m_ui.PickFileToSave(Msg::Text(Msg::TableExportCaption), type + QStringLiteral(".csv"), FileFilter());
    if (!file)
        return;
    // Goes by the name the user settled on, not the one offered, with CSV for an ending that names
    // no format.
    const ExchangeFormat format = ExchangeFormatOfFile(*file).value_or(ExchangeFormat::Csv);
    WriteFileAtomically(*file, ExportItems(Sheet().Current(), m_model->TypeShown(), Sheet().Lists(), format, ',', m_kind));
}

void TForm_ItemTable::UndoClick() {
    // A value still being typed becomes a step first; if it changed anything, it is that step
    // which Undo takes back.
    FinishEditing();
    m_history->Undo();
}

void TForm_ItemTable::RedoClick() {
    // A typed change is pushed as a new step, and QUndoStack then discards the undone ones,
    // leaving Redo nothing to take.
    FinishEditing();
    m_history->Redo();
}

// Copies the smallest rectangle around the selection as lines of tab-separated cells, in the order
// the view shows them. With nothing selected the current cell is copied.
void TForm_ItemTable::CopyClick() {
    QModelIndexList cells = m_table->selectionModel()->selectedIndexes();
    if (cells.isEmpty() && m_table->currentIndex().isValid())
        cells.append(m_table->currentIndex());
    if (cells.isEmpty())
        return;
    // For cells (2,1) and (4,3) this gives rows 2 to 4 and columns 1 to 3: nine cells, of which
    // two hold text.
    int top = cells[0].row(), bottom = top, left = cells[0].column(), right = left;
    for (const QModelIndex& cell : cells) {
        top = std::min(top, cell.row());
        bottom = std::max(bottom, cell.row());
        left = std::min(left, cell.column());
        right = std::max(right, cell.column());
    }
    // A selection with holes keeps its shape: the cells not selected are empty.
    QList<QStringList> rows(bottom - top + 1, QStringList(right - left + 1));
    for (const QModelIndex& cell : cells)
        rows[cell.row() - top][cell.column() - left] = cell.data(Qt::DisplayRole).toString();
    QStringList lines;
    for (const QStringList& row : rows)
        lines.append(row.join(QLatin1Char('\t')));
    QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

// Reads the clipboard as lines of tab-separated cells, finds the target cells, and sets them all
// in one step. An open editor is closed first, so that its value becomes a step before the paste.
void TForm_ItemTable::PasteClick() {
    FinishEditing();
    QString text = QGuiApplication::clipboard()->text();
    text.remove(QLatin1Char('\r'));
    // One line end at the close of the text ends the last row and starts no new one: "5\t7\r\n" is
    // a single row of two cells. Left in, it would add a row holding one empty value.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    const QModelIndex start = m_table->currentIndex();
    if (text.isEmpty() || !start.isValid())
        return;
    QList<QStringList> rows;
    for (const QString& line : text.split(QLatin1Char('\n')))
        rows.append(line.split(QLatin1Char('\t')));
    // The model's own cells, taken before any is set: a sorted or filtered view moves its rows
    // as their values change.
    QList<std::pair<QModelIndex, QString>> cells;
    const QModelIndexList selected = m_table->selectionModel()->selectedIndexes();
    // A single value fills every selected cell; anything else is laid out from the current cell,
    // and parts that fall beyond the table's edge are left out.
    if (rows.size() == 1 && rows[0].size() == 1 && selected.size() > 1) {
        for (const QModelIndex& cell : selected)
            cells.append({m_filter->mapToSource(cell), rows[0][0]});
    } else {
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                if (const QModelIndex cell = m_filter->index(start.row() + r, start.column() + c); cell.isValid())
                    cells.append({m_filter->mapToSource(cell), rows[r][c]});
    }
    // A row copied whole (file and layer included) pastes back into the columns that take values.
    cells.removeIf([this](const auto& cell) {
        return cell.first.column() == ItemTableModel::FileColumn || cell.first.column() == m_model->LayerColumn();
    });
    // The list may be empty by now, and an empty item list would mean every item to the history.
    if (cells.isEmpty())
        return;
    QList<qsizetype> items;
    for (const auto& cell : cells)
        items.append(m_model->ItemAt(cell.first.row()));
    // An item appears once for each of its cells, and unique drops only neighbours, hence the
    // sort: three columns over two rows give six cells but two items.
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    // One cell is named as typing it would be; a refused value throws, and the history puts
    // back what the cells before it took.
    m_history->Record(Sheet(), items, cells.size() > 1 ? Msg::Text(Msg::PasteStep).arg(cells.size()) : QString(),
                      [this, &cells] {
                          for (const auto& [cell, value] : cells)
                              m_model->SetCell(cell, value);
                      });
}

// Asks only if a kind holds edits; a refusal ignores the event, which keeps the window open with
// its edits and steps untouched.
void TForm_ItemTable::closeEvent(QCloseEvent* event) {
    const int changed = ChangedItemCount();
    if (changed > 0 && !m_ui.Confirm(Msg::Text(Msg::TableDropChanges).arg(changed))) {
        event->ignore();
        return;
    }
    m_history->DropUnsaved(); // the edits dropped are no steps to come back to
    AuxiliaryWindow::closeEvent(event);
}
