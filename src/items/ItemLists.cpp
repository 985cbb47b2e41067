#include "items/ItemLists.h"

#include "platform/Messages.h"

#include <numeric>

namespace {
// Rows are found whatever the letter case and the blanks around them (picture lists keep the
// trailing blanks of their lines).
QString ListKey(const QString& text) { return text.trimmed().toCaseFolded(); }
} // namespace

void ItemLists::SetRows(const QByteArray& listName, const QStringList& rows, const QList<qsizetype>& ownRows) {
    List list{rows, {}, {}, QList<bool>(rows.size(), false)};
    for (const qsizetype row : ownRows)
        if (row >= 0 && row < rows.size())
            list.own[row] = true;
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

void ItemLists::SetOwnRows(const QByteArray& listName, const QStringList& rows) {
    QList<qsizetype> every(rows.size());
    std::iota(every.begin(), every.end(), 0);
    SetRows(listName, rows, every);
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

// Translated when shown, not when set: the rows stay the source texts files name them by.
QStringList ItemLists::ShownRows(QByteArrayView listName) const {
    const List* list = Find(listName);
    if (!list)
        return {};
    QStringList shown = list->rows;
    for (qsizetype row = 0; row < shown.size(); ++row)
        if (list->own[row])
            shown[row] = Msg::Translated(list->rows[row]);
    return shown;
}

QString ItemLists::ShownRow(QByteArrayView listName, int row) const {
    const List* list = Find(listName);
    if (!list || row < 0 || row >= list->rows.size())
        return {};
    return list->own[row] ? Msg::Translated(list->rows[row]) : list->rows[row];
}

QString ItemLists::ShownCell(QByteArrayView listName, const QString& text) const {
    const List* list = Find(listName);
    if (!list || text.isEmpty())
        return text;
    const int row = list->firstRow.value(ListKey(text), -1);
    return row >= 0 && list->own[row] ? Msg::Translated(list->rows[row]).trimmed() : text;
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
    if (!list)
        return -1;
    const QString key = ListKey(text);
    if (const auto row = list->firstRow.constFind(key); row != list->firstRow.constEnd())
        return *row;
    // A source text wins over a translation that happens to read the same.
    for (qsizetype row = 0; row < list->rows.size(); ++row)
        if (list->own[row] && ListKey(Msg::Translated(list->rows[row])) == key)
            return int(row);
    return -1;
}
