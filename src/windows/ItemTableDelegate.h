#pragma once

#include <QStyledItemDelegate>

class ItemLists;
class ItemTableModel;
class ItemTableFilter;

// Cells of list fields are edited in a list of the rows' texts that also takes a typed number;
// every other cell in a line box.
class ItemTableDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ItemTableDelegate(const ItemTableModel& model, const ItemTableFilter& filter, const ItemLists& lists,
                      QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    const ItemTableModel& m_model;
    const ItemTableFilter& m_filter;
    const ItemLists& m_lists;
};
