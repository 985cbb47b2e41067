#pragma once

#include <QStyledItemDelegate>

class ItemLists;
class ItemTableModel;
class ItemTableFilter;

// Cells of list fields are edited in a list of the rows' texts that also takes a typed number;
// every other cell in a line box. An open editor keeps the keys of its own undo, redo, copy and
// paste: the table's take them only while no cell is being edited.
class ItemTableDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ItemTableDelegate(const ItemTableModel& model, const ItemTableFilter& filter, const ItemLists& lists,
                      QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    const ItemTableModel& m_model;
    const ItemTableFilter& m_filter;
    const ItemLists& m_lists;
};
