#include "windows/FrozenColumnsView.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

// The view on top. A cell of another column is edited by the table, and a move from one of its
// cells goes where it goes in the whole table (Tab from the name on to the description).
class FrozenColumnsView::Frozen : public QTableView {
public:
    explicit Frozen(FrozenColumnsView& table) : QTableView(&table), m_table(table) {}

    bool EditHere(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
        return QTableView::edit(index, trigger, event);
    }

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        if (index.isValid() && !m_table.IsFrozen(index.column()))
            return m_table.edit(index, trigger, event);
        return QTableView::edit(index, trigger, event);
    }
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        return m_table.moveCursor(action, modifiers);
    }

private:
    FrozenColumnsView& m_table;
};

FrozenColumnsView::FrozenColumnsView(int frozenColumns, QWidget* parent)
    : QTableView(parent), m_frozenColumns(frozenColumns), m_frozen(new Frozen(*this)) {
    m_frozen->setObjectName(QStringLiteral("TableViewFrozenColumns"));
    m_frozen->horizontalHeader()->setObjectName(QStringLiteral("HeaderFrozenColumns"));
    m_frozen->verticalHeader()->setObjectName(QStringLiteral("HeaderFrozenRows"));
    m_frozen->setFocusProxy(this); // the keys move over the whole table
    m_frozen->verticalHeader()->hide(); // this view's row header stays beside it
    m_frozen->setFrameShape(QFrame::NoFrame);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->horizontalHeader()->setSectionsMovable(false);
    m_frozen->horizontalHeader()->setSectionsClickable(true);
    m_frozen->horizontalHeader()->setSortIndicatorShown(true);
    // By pixels: a column comes out from under the frozen ones as far as it must, not a whole column.
    setHorizontalScrollMode(ScrollPerPixel);
    viewport()->stackUnder(m_frozen);

    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (IsFrozen(column)) {
            m_frozen->setColumnWidth(column, size);
            PlaceFrozenView();
        }
    });
    connect(m_frozen->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (IsFrozen(column))
            setColumnWidth(column, size);
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int size) { m_frozen->setRowHeight(row, size); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, m_frozen->verticalScrollBar(), &QScrollBar::setValue);
    connect(m_frozen->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    // A header clicked on top sorts as this one's would; the same indicator shows on both.
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, m_frozen->horizontalHeader(),
            &QHeaderView::setSortIndicator);
    connect(m_frozen->horizontalHeader(), &QHeaderView::sortIndicatorChanged, horizontalHeader(),
            &QHeaderView::setSortIndicator);
}

FrozenColumnsView::~FrozenColumnsView() {
    // First, while this view is whole: an editor still open on top commits as it goes.
    delete m_frozen;
}

QTableView* FrozenColumnsView::FrozenView() const { return m_frozen; }

void FrozenColumnsView::setModel(QAbstractItemModel* model) {
    for (const QMetaObject::Connection& connection : m_modelConnections)
        disconnect(connection);
    m_modelConnections.clear();
    QTableView::setModel(model);
    m_frozen->setModel(model);
    m_frozen->setSelectionModel(selectionModel());
    if (model) {
        // After the headers have taken the change: they show every column again after a reset.
        m_modelConnections = {
            connect(model, &QAbstractItemModel::modelReset, this, &FrozenColumnsView::ShowFrozenColumnsOnly),
            connect(model, &QAbstractItemModel::columnsInserted, this, &FrozenColumnsView::ShowFrozenColumnsOnly),
            connect(model, &QAbstractItemModel::columnsRemoved, this, &FrozenColumnsView::ShowFrozenColumnsOnly),
        };
    }
    ShowFrozenColumnsOnly();
}

void FrozenColumnsView::setSelectionModel(QItemSelectionModel* selection) {
    QTableView::setSelectionModel(selection);
    if (selection && m_frozen->model() == selection->model())
        m_frozen->setSelectionModel(selection);
}

void FrozenColumnsView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (index.isValid() && IsFrozen(index.column())) {
        const int across = horizontalScrollBar()->value();
        QTableView::scrollTo(index, hint);
        horizontalScrollBar()->setValue(across);
        return;
    }
    QTableView::scrollTo(index, hint);
    if (!index.isValid())
        return;
    if (const int hidden = FrozenWidth() - visualRect(index).left(); hidden > 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
}

bool FrozenColumnsView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Typed into on this view, a frozen cell is edited where it shows.
    if (index.isValid() && IsFrozen(index.column()))
        return m_frozen->EditHere(index, trigger, event);
    return QTableView::edit(index, trigger, event);
}

void FrozenColumnsView::updateGeometries() {
    QTableView::updateGeometries();
    PlaceFrozenView();
}

int FrozenColumnsView::FrozenWidth() const {
    int width = 0;
    for (int column = 0; column < m_frozenColumns; ++column)
        if (!isColumnHidden(column))
            width += columnWidth(column);
    return width;
}

void FrozenColumnsView::ShowFrozenColumnsOnly() {
    if (!model())
        return;
    for (int column = 0; column < model()->columnCount(); ++column)
        m_frozen->setColumnHidden(column, !IsFrozen(column));
    for (int column = 0; column < m_frozenColumns; ++column)
        m_frozen->setColumnWidth(column, columnWidth(column));
    PlaceFrozenView();
}

void FrozenColumnsView::PlaceFrozenView() {
    if (m_frozen->verticalHeader()->defaultSectionSize() != verticalHeader()->defaultSectionSize())
        m_frozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    // The same height of header and cells: both scroll through the same rows.
    const QRect cells = viewport()->geometry();
    const bool header = !horizontalHeader()->isHidden();
    m_frozen->horizontalHeader()->setVisible(header);
    if (header)
        m_frozen->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    const int top = header ? horizontalHeader()->geometry().top() : cells.top();
    m_frozen->setGeometry(cells.left(), top, std::min(FrozenWidth(), cells.width()), cells.bottom() + 1 - top);
}
