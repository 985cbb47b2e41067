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

QStringList ItemLists::Rows(const QByteArray& listName) const { return m_lists.value(listName).rows; }

QString ItemLists::TextNamingRow(const QByteArray& listName, int row) const {
    const auto list = m_lists.constFind(listName);
    if (list == m_lists.constEnd() || row < 0 || row >= list->namingTexts.size())
        return {};
    return list->namingTexts[row];
}

int ItemLists::RowNamed(const QByteArray& listName, const QString& text) const {
    const auto list = m_lists.constFind(listName);
    return list == m_lists.constEnd() ? -1 : list->firstRow.value(ListKey(text), -1);
}
