/*
 * Builds a window with a list of conflicting files beside a grid of the chosen file's changes.
 * Read fills m_conflicts through the read callback and selects the first file, and that row change
 * has ShowFile draw the grid from the same list. Choose alters a choice in m_conflicts and has
 * ShowFile draw it again; WritePatch hands over the whole list and reads anew on success. Rows of
 * the list widget and of the grid serve as indexes into m_conflicts and its changes, so both must
 * keep that order.
 */
#include "windows/TForm_Conflicts.h"

#include "platform/Messages.h"

#include <QBrush>
#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// As the catalogue marks a changed item, a missing one; the cells a little lighter.
const QColor LostColour(192, 0, 0);
const QColor ChangedColour(176, 88, 0);
const QColor LostCell(255, 200, 200);
const QColor ChangedCell(255, 230, 150);

// The verdicts whose files are listed in red; Read gives Contested the milder colour and leaves
// the others in the default one.
bool Worrying(ConflictVerdict verdict) { return verdict == ConflictVerdict::Lost || verdict == ConflictVerdict::Clash; }

// Null stands for no value and is shown as a text saying so; an empty string is a value and stays
// a blank cell.
QString Shown(const QString& value) { return value.isNull() ? Msg::Text(Msg::ConflictNoValue) : value; }

} // namespace

TForm_Conflicts::TForm_Conflicts(QWidget& mainWindow, Sources sources)
    : AuxiliaryWindow(mainWindow, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                      Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_sources(std::move(sources)), m_files(new QListWidget), m_grid(new QTableWidget), m_layer(new QLabel),
      m_write(new QPushButton(Msg::Text(Msg::WritePatchButton))) {
    setObjectName(QStringLiteral("Form_Conflicts"));
    setWindowTitle(Msg::Text(Msg::ConflictsCaption));
    m_files->setObjectName(QStringLiteral("ListBoxConflicts"));
    m_grid->setObjectName(QStringLiteral("GridConflict"));
    m_layer->setObjectName(QStringLiteral("LabelPatchLayer"));
    m_write->setObjectName(QStringLiteral("BitBtnWritePatch"));
    auto* close = new QPushButton(Msg::Text(Msg::TableClose));
    close->setObjectName(QStringLiteral("BitBtnClose"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Taken from m_sources, as the parameter was moved from in the initializer list.
    m_layer->setText(Msg::Text(Msg::PatchLayerLabel).arg(m_sources.patchLayer));

    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(m_files);
    split->addWidget(m_grid);
    split->setStretchFactor(1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_layer, 1);
    buttons->addWidget(m_write);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);
    resize(900, 520);

    // Connected before Read runs below, since Read fills the grid only through the row change it
    // sets off.
    connect(m_files, &QListWidget::currentRowChanged, this, &TForm_Conflicts::ShowFile);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &TForm_Conflicts::Choose);
    connect(m_write, &QPushButton::clicked, this, &TForm_Conflicts::WritePatch);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    Read();
}

TForm_Conflicts::~TForm_Conflicts() {
    if (ConflictsReference == this)
        ConflictsReference = nullptr;
}

// Choices not yet written are lost here, as the list is replaced by what the callback returns.
void TForm_Conflicts::Read() {
    m_conflicts = m_sources.read();
    m_files->clear();
    for (const FileConflict& conflict : m_conflicts) {
        auto* row = new QListWidgetItem(QStringLiteral("%1 [%2]").arg(conflict.file, VerdictName(conflict.verdict)));
        if (Worrying(conflict.verdict))
            row->setForeground(LostColour);
        else if (conflict.verdict == ConflictVerdict::Contested)
            row->setForeground(ChangedColour);
        m_files->addItem(row);
    }
    m_write->setEnabled(!m_conflicts.isEmpty());
    if (m_conflicts.isEmpty())
        m_grid->clear();
    else
        m_files->setCurrentRow(0);
}

void TForm_Conflicts::ShowFile(int row) {
    // This drops the cells and headers but keeps the grid's size, so the row and column counts are
    // set anew for each file.
    m_grid->clear();
    if (row < 0 || row >= m_conflicts.size())
        return;
    const FileConflict& conflict = m_conflicts[row];
    m_grid->setColumnCount(int(conflict.layers.size()));
    m_grid->setHorizontalHeaderLabels(conflict.layers);
    m_grid->setRowCount(int(conflict.changes.size()));
    QStringList captions;
    for (qsizetype r = 0; r < conflict.changes.size(); ++r) {
        const FieldConflict& change = conflict.changes[r];
        captions << m_sources.caption(conflict, change);
        m_grid->setItem(int(r), 0, new QTableWidgetItem(Shown(change.base)));
        for (qsizetype c = 0; c < change.values.size(); ++c) {
            const QString& value = change.values[c].second;
            auto* cell = new QTableWidgetItem(Shown(value));
            // QString takes null and empty as equal, so the null states are compared too: an empty
            // value over a null base is a change.
            const bool keepsBase = value == change.base && value.isNull() == change.base.isNull();
            // The last value is the winner's. With a base and two layers above it, c runs over 0
            // and 1, the winner is 1, and the cells go in columns 1 and 2, after the base in
            // column 0.
            const bool winner = c == change.values.size() - 1;
            if (!keepsBase)
                cell->setBackground(ChangedCell);
            else if (winner && change.verdict == ConflictVerdict::Lost)
                cell->setBackground(LostCell); // where the lower change is lost
            if (c == change.chosen) {
                QFont bold = cell->font();
                bold.setBold(true);
                cell->setFont(bold);
                cell->setText(QStringLiteral("\u2713 ") + cell->text());
                cell->setToolTip(Msg::Text(Msg::PatchTakesThis));
            }
            m_grid->setItem(int(r), int(c) + 1, cell);
        }
    }
    m_grid->setVerticalHeaderLabels(captions);
    m_grid->resizeColumnsToContents();
}

// A value's index is its column less one: a double click in column 2 sets chosen to 1. Column 0 is
// the base and cannot be chosen.
void TForm_Conflicts::Choose(int row, int column) {
    const int file = m_files->currentRow();
    if (file < 0 || file >= m_conflicts.size() || column < 1)
        return;
    FieldConflict& change = m_conflicts[file].changes[row];
    change.chosen = column - 1;
    ShowFile(file);
    // Drawing the grid again dropped its cells, so the current cell is set back to the one
    // clicked.
    m_grid->setCurrentCell(row, column);
}

void TForm_Conflicts::WritePatch() {
    // On false the choices stay as they are and can be written again.
    if (m_sources.writePatch(m_conflicts))
        Read();
}
