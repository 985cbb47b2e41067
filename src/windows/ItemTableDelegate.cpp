/*
 * Makes the editors for the item table's cells and carries text between them and the model.
 * createEditor gives a list field's cell an editable drop-down list and other cells the base
 * class's editor. setEditorData and setModelData then tell the two apart by the editor's type, not
 * by the field. eventFilter keeps an open editor's typing keys from the window's shortcuts.
 */
#include "windows/ItemTableDelegate.h"

#include "windows/HistoryRules.h"
#include "windows/ItemTableModel.h"

#include <QComboBox>
#include <QKeyEvent>

ItemTableDelegate::ItemTableDelegate(const ItemTableModel& model, const ItemTableFilter& filter,
                                     const ItemLists& lists, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model), m_filter(filter), m_lists(lists) {}

QWidget* ItemTableDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    // The index is the filter's, while FieldAt counts the model's own columns, so it is mapped
    // back first.
    const ItemField* field = m_model.FieldAt(m_filter.mapToSource(index).column());
    if (!field || field->kind != FieldKind::List)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("ComboBoxTableCell"));
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    // Blank rows are left out, and so are repeats whatever their letter case: "Knife", " knife"
    // and "" give one entry.
    for (const QString& row : m_lists.ShownRows(ListName(*field)))
        if (!row.trimmed().isEmpty() && list->findText(row.trimmed(), Qt::MatchFixedString) < 0)
            list->addItem(row.trimmed());
    return list;
}

void ItemTableDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        list->setCurrentText(index.data(Qt::EditRole).toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void ItemTableDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        // The text is stored, not the row number: with rows left out, the box's numbers need not
        // match the list's.
        model->setData(index, list->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

bool ItemTableDelegate::eventFilter(QObject* editor, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // The line box takes most of these itself, but Ctrl+Y is its redo on Windows alone:
        // on Linux desktops the table's redo would take it in the middle of the typing.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsUndoOrRedoKey(*key) || key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste)) {
            // An accepted ShortcutOverride makes Qt send the key to the editor as an ordinary key
            // press instead of starting a shortcut.
            event->accept();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}
