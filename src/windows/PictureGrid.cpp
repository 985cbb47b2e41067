/*
 * Shows a tree widget's rows as picture cells in a list view laid over it, sharing its model and
 * selection model, so contents and current row need no copying. Hidden rows belong to each view
 * rather than to the model, so SyncRows copies them, and an event filter on the tree makes the
 * grid follow its size. The delegate asks PictureOf while it paints; once a late picture has come,
 * PictureArrived must be called to have its cell painted again.
 */
#include "windows/PictureGrid.h"

#include "platform/Messages.h"

#include <QEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace {

constexpr QSize Cell(74, 84);
// The delegate insets the cell by 1 on each side, leaving 72 x 82. The 64 x 48 picture box starts
// 2 below that top and ends at 50; from 52 on, 30 pixels remain for the two lines of text.
constexpr int TextTop = 52;

// A picture above the row's name (its second column) and file name, in the row's colour.
class PictureDelegate : public QStyledItemDelegate {
public:
    explicit PictureDelegate(PictureGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return Cell; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        painter->save();
        const QRect cell = option.rect.adjusted(1, 1, -1, -1);
        const bool selected = option.state & QStyle::State_Selected;
        if (selected)
            painter->fillRect(cell, option.palette.highlight());
        const QRect box(cell.left() + (cell.width() - PictureGrid::PictureBox().width()) / 2, cell.top() + 2,
                        PictureGrid::PictureBox().width(), PictureGrid::PictureBox().height());
        const std::optional<QImage> picture = m_grid.PictureOf(index.row());
        QFont small = option.font;
        // A font sized in pixels reports -1 points; the floor then gives 5, as a point size must
        // be above zero.
        small.setPointSizeF(qMax(5.0, small.pointSizeF() - 1));
        if (picture && !picture->isNull()) {
            // Centred without scaling: a 40 x 30 picture lands 12 right and 9 down in the 64 x 48
            // box. A larger one would spill over the edges, so the callback has to fit it first.
            const QPoint at(box.left() + (box.width() - picture->width()) / 2,
                            box.top() + (box.height() - picture->height()) / 2);
            painter->drawImage(at, *picture);
        } else if (picture) {
            painter->setFont(small);
            painter->setPen(option.palette.color(QPalette::Disabled, QPalette::Text));
            painter->drawText(box, Qt::AlignCenter | Qt::TextWordWrap, Msg::Text(Msg::FrmFileNotFound));
        }
        // A row's mark colour wins even over the text colour of a selected cell.
        const QVariant marked = index.data(Qt::ForegroundRole);
        painter->setPen(marked.isValid() ? marked.value<QBrush>().color()
                                         : option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(option.font);
        const QFontMetrics metrics(option.font);
        const int line = metrics.height();
        const QString name = index.siblingAtColumn(1).data().toString();
        const QRect nameRect(cell.left() + 1, cell.top() + TextTop, cell.width() - 2, line);
        painter->drawText(nameRect, Qt::AlignHCenter | Qt::AlignTop,
                          metrics.elidedText(name, Qt::ElideRight, nameRect.width()));
        const QRect fileRect = nameRect.translated(0, line);
        painter->drawText(fileRect, Qt::AlignHCenter | Qt::AlignTop,
                          metrics.elidedText(index.data().toString(), Qt::ElideMiddle, fileRect.width()));
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(option.palette.color(QPalette::Highlight), 1, Qt::DotLine));
            painter->drawRect(cell.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }

private:
    PictureGrid& m_grid;
};

} // namespace

PictureGrid::PictureGrid(QTreeWidget& list, const QString& objectName) : QListView(&list), m_list(list) {
    setObjectName(objectName);
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setWrapping(true);
    setUniformItemSizes(true);
    setGridSize(Cell);
    setSpacing(0);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true); // the rows' tooltips
    setItemDelegate(new PictureDelegate(*this));
    setFont(list.font());
    setStyleSheet(QStringLiteral("QListView { background-color: #FFFBF0; }"));
    // The model goes first: setModel gives the view a selection model of its own, which the next
    // call replaces with the list's.
    setModel(list.model());
    setSelectionModel(list.selectionModel());
    connect(list.selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (isVisible() && current.isValid())
            scrollTo(current);
    });
    list.installEventFilter(this);
    setGeometry(list.rect());
    hide();
}

void PictureGrid::SetShown(bool shown) {
    // isVisible() is also false while a parent is hidden; isHidden() tells the grid's own state.
    // Testing both lets SetShown(false) still hide a grid whose page is out of sight.
    if (shown == isVisible() && shown == !isHidden())
        return;
    m_list.setFocusProxy(shown ? this : nullptr);
    if (!shown) {
        hide();
        return;
    }
    setGeometry(m_list.rect());
    show();
    raise();
    // Only after show(), since SyncRows does nothing while the grid is hidden.
    SyncRows();
    if (m_list.hasFocus() || m_list.window()->focusWidget() == &m_list)
        setFocus();
    if (currentIndex().isValid())
        scrollTo(currentIndex());
}

void PictureGrid::SyncRows() {
    if (isHidden())
        return; // synced as it is shown
    const int rows = model()->rowCount();
    bool changed = false;
    for (int row = 0; row < rows; ++row) {
        const bool hidden = m_list.isRowHidden(row, QModelIndex());
        if (isRowHidden(row) != hidden) {
            setRowHidden(row, hidden);
            changed = true;
        }
    }
    // The prototype on view stays in sight as the search narrows or widens.
    if (changed && currentIndex().isValid() && !isRowHidden(currentIndex().row()))
        scrollTo(currentIndex());
}

void PictureGrid::PictureArrived(int row) {
    if (isVisible())
        update(model()->index(row, 0));
}

// Without a callback a row gets a null image, which paint() answers with the not-found text rather
// than an empty cell.
std::optional<QImage> PictureGrid::PictureOf(int row) const {
    return m_pictures ? m_pictures(row) : std::optional<QImage>(QImage());
}

bool PictureGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_list && event->type() == QEvent::Resize)
        setGeometry(m_list.rect());
    return QListView::eventFilter(watched, event);
}
