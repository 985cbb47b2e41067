#pragma once

#include <QTableView>

// A table whose first columns stay in view while it scrolls right. A second view over the same
// model and selection, laid over the left edge of this one's cells, shows those columns alone
// and follows its rows, row heights, column widths, sorting and vertical scrolling; the copies of
// those columns underneath scroll away unseen. The keys stay with this view, and a cell is edited
// in the view it shows in. Sorting, filtering and the current cell are the model's and the
// selection's, and so are the same in both.
class FrozenColumnsView : public QTableView {
    Q_OBJECT
public:
    explicit FrozenColumnsView(int frozenColumns, QWidget* parent = nullptr);
    ~FrozenColumnsView() override;

    // The view over the frozen columns: its delegate, edit triggers and context menu are set as
    // this one's are.
    QTableView* FrozenView() const;

    void setModel(QAbstractItemModel* model) override;
    void setSelectionModel(QItemSelectionModel* selectionModel) override;
    // A frozen column is always in view: only the rows scroll to it. Any other cell is brought out
    // from under the frozen columns.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void updateGeometries() override;

private:
    class Frozen;

    bool IsFrozen(int column) const { return column >= 0 && column < m_frozenColumns; }
    int FrozenWidth() const;
    void ShowFrozenColumnsOnly();
    void PlaceFrozenView();

    int m_frozenColumns;
    Frozen* m_frozen;
    QList<QMetaObject::Connection> m_modelConnections;
};
