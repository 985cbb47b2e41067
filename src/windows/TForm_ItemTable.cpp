#include "windows/TForm_ItemTable.h"

#include "exchange/ItemSheetSave.h"
#include "items/KindFields.h"
#include "platform/AtomicWrite.h"
#include "platform/ErrorGuard.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/UiServices.h"
#include "session/ProgramState.h"
#include "windows/ItemTableDelegate.h"
#include "windows/ItemTableModel.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int ListedProblems = 20;
constexpr int ColumnSampleRows = 64; // a box taller than the screen helps no one
const QString FileFilter = Msg::Text(Msg::ExchangeFileFilter);

QPushButton* Button(const char* name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QString Capitalized(const QString& name) { return name.left(1).toUpper() + name.mid(1); }

// `more`: lines not given at all, only counted.
QString Listed(const QStringList& lines, qsizetype more = 0) {
    QStringList shown = lines.mid(0, ListedProblems);
    if (lines.size() + more > ListedProblems)
        shown.append(Msg::Text(Msg::MoreProblems).arg(lines.size() + more - ListedProblems));
    return shown.join(QLatin1Char('\n'));
}

} // namespace

TForm_ItemTable::TForm_ItemTable(CatalogueHost& host, UiServices& ui, ItemSheet items,
                                 std::function<ItemSheet(ProtoKind)> readKind)
    : AuxiliaryWindow(host.HostWindow(), Qt::Window), m_host(host), m_ui(ui), m_readKind(std::move(readKind)) {
    setObjectName(QStringLiteral("Form_ItemTable"));
    setWindowTitle(Msg::Text(Msg::ItemTableCaption));
    resize(1000, 600);
    m_sheets[size_t(ProtoKind::Items)].emplace(std::move(items));

    m_kinds = new QTabBar(this);
    m_kinds->setObjectName(QStringLiteral("TabBarKinds"));
    for (const ProtoKindInfo& kind : ProtoKinds)
        m_kinds->addTab(KindCaption(kind.kind));
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabBarItemTypes"));

    m_filterBox = new QLineEdit(this);
    m_filterBox->setObjectName(QStringLiteral("EditTableFilter"));
    m_filterBox->setPlaceholderText(Msg::Text(Msg::TableFilterHint));
    m_filterBox->setClearButtonEnabled(true);

    m_model = new ItemTableModel(Sheet(), this);
    m_filter = new ItemTableFilter(this);
    m_filter->setSourceModel(m_model);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("TableViewItems"));
    m_table->setModel(m_filter);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(-1, Qt::AscendingOrder); // items.lst order until a header is clicked
    m_table->setItemDelegate(new ItemTableDelegate(*m_model, *m_filter, Sheet().Lists(), m_table));
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Column widths from the first rows: measuring every cell of a big mod takes too long.
    m_table->horizontalHeader()->setResizeContentsPrecision(ColumnSampleRows);
    m_table->horizontalHeader()->setSectionsMovable(false);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);

    m_changes = new QLabel(this);
    m_changes->setObjectName(QStringLiteral("LabelTableChanges"));
    m_save = Button("BitBtnTableSave", Msg::Text(Msg::TableSave), this);
    m_revert = Button("BitBtnTableRevert", Msg::Text(Msg::TableRevert), this);
    QPushButton* importButton = Button("BitBtnTableImport", Msg::Text(Msg::TableImport), this);
    QPushButton* exportButton = Button("BitBtnTableExport", Msg::Text(Msg::TableExport), this);
    QPushButton* closeButton = Button("BitBtnTableClose", Msg::Text(Msg::TableClose), this);

    auto* top = new QHBoxLayout;
    top->addWidget(m_kinds);
    top->addWidget(m_tabs);
    top->addStretch();
    top->addWidget(m_filterBox);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_changes);
    bottom->addStretch();
    for (QPushButton* button : {importButton, exportButton, m_revert, m_save, closeButton})
        bottom->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_table);
    layout->addLayout(bottom);

    connect(m_kinds, &QTabBar::currentChanged, this, [this](int kind) { Guarded([this, kind] { ShowKind(kind); }); });
    connect(m_tabs, &QTabBar::currentChanged, this, &TForm_ItemTable::ShowTab);
    connect(m_filterBox, &QLineEdit::textChanged, m_filter, &ItemTableFilter::SetText);
    connect(m_model, &ItemTableModel::Edited, this, &TForm_ItemTable::UpdateButtons);
    // Said once the editor has closed: a message box inside the commit would fight it for focus.
    connect(m_model, &ItemTableModel::Refused, this, [this](const QString& why) { m_ui.ShowMessage(why); },
            Qt::QueuedConnection);
    connect(m_save, &QPushButton::clicked, this, [this] { Guarded([this] { SaveClick(); }); });
    connect(m_revert, &QPushButton::clicked, this, [this] { Guarded([this] { RevertClick(); }); });
    connect(importButton, &QPushButton::clicked, this, [this] { Guarded([this] { ImportClick(); }); });
    connect(exportButton, &QPushButton::clicked, this, [this] { Guarded([this] { ExportClick(); }); });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    ShowKind(int(ProtoKind::Items));
}

TForm_ItemTable::~TForm_ItemTable() {
    if (ItemTableReference == this)
        ItemTableReference = nullptr;
}

void TForm_ItemTable::Guarded(const std::function<void()>& handler) { RunGuarded(m_ui, handler); }

void TForm_ItemTable::ShowKind(int kind) {
    auto& sheet = m_sheets[size_t(kind)];
    if (!sheet) {
        try {
            sheet.emplace(m_readKind(ProtoKind(kind)));
        } catch (...) {
            // The kind on show stays.
            const QSignalBlocker quiet(m_kinds);
            m_kinds->setCurrentIndex(int(m_kind));
            throw;
        }
    }
    m_kind = ProtoKind(kind);
    // Each kind's types: the item types (the weapons first on show), the scenery's subtypes; the
    // other kinds have one, and no bar.
    const QSignalBlocker quiet(m_tabs);
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    for (const QString& type : SubtypeNames(m_kind))
        m_tabs->addTab(Capitalized(type));
    m_tabs->setCurrentIndex(m_kind == ProtoKind::Items ? int(ItemType::Weapon) : 0);
    m_tabs->setVisible(m_tabs->count() > 1);
    ShowTab(m_tabs->currentIndex());
}

void TForm_ItemTable::ShowTab(int tab) {
    m_model->ShowSheet(Sheet(), tab);
    m_table->resizeColumnsToContents();
    // A description fills a screen: keep its column to a readable width.
    m_table->setColumnWidth(ItemTableModel::DescriptionColumn,
                            std::min(m_table->columnWidth(ItemTableModel::DescriptionColumn), 240));
    UpdateButtons();
}

int TForm_ItemTable::ChangedItemCount() const {
    int changed = 0;
    for (const std::optional<ItemSheet>& sheet : m_sheets)
        changed += sheet ? sheet->ChangedItemCount() : 0;
    return changed;
}

void TForm_ItemTable::UpdateButtons() {
    const int changed = ChangedItemCount();
    m_save->setEnabled(changed > 0);
    m_revert->setEnabled(changed > 0);
    m_changes->setText(changed > 0 ? Msg::Text(Msg::TableChangedItems).arg(changed) : QString());
}

void TForm_ItemTable::SaveClick() {
    QStringList failures;
    for (std::optional<ItemSheet>& sheet : m_sheets)
        if (sheet && sheet->ChangedItemCount() > 0)
            failures += SaveItemSheet(SessionGame(), *sheet, m_ui);
    m_model->SheetChanged();
    UpdateButtons();
    m_host.RefreshCatalogueKeepingItem();
    if (!failures.isEmpty())
        m_ui.ShowMessage(Msg::Text(Msg::TableNotSaved).arg(Listed(failures)));
}

void TForm_ItemTable::RevertClick() {
    for (std::optional<ItemSheet>& sheet : m_sheets)
        if (sheet)
            sheet->Revert();
    m_model->SheetChanged();
    UpdateButtons();
}

void TForm_ItemTable::ImportClick() {
    const auto file = m_ui.PickFileToOpen(Msg::Text(Msg::TableImportCaption), FileFilter);
    if (!file)
        return;
    QFile input(*file);
    if (!input.open(QIODevice::ReadOnly))
        throw IoError(Msg::Text(Msg::UnableToRead).arg(*file));
    const QByteArray data = input.readAll();
    const QString label = QFileInfo(*file).fileName();
    const ExchangeFormat format = ExchangeFormatOfFile(*file).value_or(ExchangeFormat::Csv);
    const ImportPlan plan =
        PlanImport(Sheet().Current(), ReadImportFile(data, format, label), Sheet().Lists(), label, m_kind);
    if (!plan.problems.isEmpty()) {
        m_ui.ShowMessage(Msg::Text(Msg::TableNotImported)
                             .arg(plan.ProblemCount())
                             .arg(Listed(plan.problems, plan.moreProblems)));
        return;
    }
    Sheet().Take(plan);
    m_model->SheetChanged();
    UpdateButtons();
    m_ui.ShowMessage(Msg::Text(Msg::TableImported).arg(plan.changes.size()));
}

void TForm_ItemTable::ExportClick() {
    const QString type = m_tabs->tabText(m_tabs->currentIndex()).toLower();
    const auto file = m_ui.PickFileToSave(Msg::Text(Msg::TableExportCaption), type + QStringLiteral(".csv"), FileFilter);
    if (!file)
        return;
    const ExchangeFormat format = ExchangeFormatOfFile(*file).value_or(ExchangeFormat::Csv);
    WriteFileAtomically(*file, ExportItems(Sheet().Current(), m_model->TypeShown(), Sheet().Lists(), format, ',', m_kind));
}

void TForm_ItemTable::closeEvent(QCloseEvent* event) {
    const int changed = ChangedItemCount();
    if (changed > 0 && !m_ui.Confirm(Msg::Text(Msg::TableDropChanges).arg(changed))) {
        event->ignore();
        return;
    }
    AuxiliaryWindow::closeEvent(event);
}
