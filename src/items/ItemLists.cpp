#include "items/ItemLists.h"

namespace {
// Rows are found whatever the letter case and the blanks around them (picture lists keep the
// trailing blanks of their lines).
QString ListKey(const QString& text) { return text.trimmed().toCaseFolded(); }
} // namespace

void ItemLists::SetRows(const QByteArray& listName, const QStringList& rows) {
    List list{rows, {}, {}};
    list.firstRow.reserve(rows.size());
    // Backwards: a later insert replaces, so the first row of a text is the one kept.
    for (qsizetype row = rows.size() - 1; row >= 0; --row)
        list.firstRow.insert(ListKey(rows[row]), int(row));
    list.namingTexts.reserve(rows.size());
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const QString text = rows[row].trimmed();
        list.namingTexts.append(!text.isEmpty() && list.firstRow.value(ListKey(text)) == row ? text : QString());
    }
    m_lists.insert(listName, list);
}

// Looked up once per cell: the name is not copied to find it.
const ItemLists::List* ItemLists::Find(QByteArrayView listName) const {
    const auto list = m_lists.constFind(QByteArray::fromRawData(listName.data(), listName.size()));
    return list == m_lists.constEnd() ? nullptr : &*list;
}

QStringList ItemLists::Rows(QByteArrayView listName) const {
    const List* list = Find(listName);
    return list ? list->rows : QStringList();
}

const QString& ItemLists::TextNamingRow(QByteArrayView listName, int row) const {
    static const QString none;
    const List* list = Find(listName);
    if (!list || row < 0 || row >= list->namingTexts.size())
        return none;
    return list->namingTexts[row];
}

int ItemLists::RowNamed(QByteArrayView listName, const QString& text) const {
    const List* list = Find(listName);
    return list ? list->firstRow.value(ListKey(text), -1) : -1;
}
