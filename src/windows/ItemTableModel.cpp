/*
 * Presents one type's items of a sheet as table rows and passes typed values back to the sheet.
 * ShowSheet picks the rows and columns, and m_rows then translates a table row into the item's
 * index in the sheet, which the other methods work with. An edit goes from setData, through the
 * recorder if one is set, to SetCell, which stores the text and announces the row. The values
 * themselves stay in the sheet, so whoever changes it elsewhere must call SheetChanged or
 * ItemChanged for the views to repaint. The filter at the end narrows the rows by text and sorts
 * by SortRole.
 */
#include "windows/ItemTableModel.h"

#include "formats/TextCodec.h"
#include "items/KindFields.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

#include <QColor>

#include <algorithm>

namespace {

const QColor ChangedCell(255, 230, 150);
const QColor WrongCaliber(170, 0, 0);

} // namespace

// The table is empty until ShowType or ShowSheet runs. The sheet is kept by address, so it must
// live until another takes its place.
ItemTableModel::ItemTableModel(ItemSheet& sheet, QObject* parent) : QAbstractTableModel(parent), m_sheet(&sheet) {}

void ItemTableModel::ShowType(int typeCode) { ShowSheet(*m_sheet, typeCode); }

// Rows and columns both change with the type, so the views are told of a full reset. Items are
// walked in sheet order, which leaves m_rows ascending; RowOf's binary search depends on that.
void ItemTableModel::ShowSheet(ItemSheet& sheet, int typeCode) {
    beginResetModel();
    m_sheet = &sheet;
    m_type = typeCode;
    m_rows.clear();
    const QList<GameItem>& items = m_sheet->Items();
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i].TypeCode() == typeCode)
            m_rows.append(i);
    m_columns = KindFieldsOf(m_sheet->Kind(), typeCode);
    endResetModel();
}

// Repaints the rows on show without choosing them again. With no rows the last row would be -1, so
// nothing is announced.
void ItemTableModel::SheetChanged() {
    if (!m_rows.isEmpty())
        RowsChanged(0, rowCount() - 1);
}

// A change to another sheet, or to an item of another type, has no row here and is ignored.
void ItemTableModel::ItemChanged(const ItemSheet* sheet, qsizetype item) {
    if (const int row = sheet == m_sheet ? RowOf(item) : -1; row >= 0)
        RowsChanged(row, row);
}

void ItemTableModel::RowsChanged(int first, int last) {
    emit dataChanged(index(first, 0), index(last, columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, first, last); // the rows' marks
}

// With m_rows {2, 5, 9}, item 5 is row 1. For item 6 the search stops at 9, which is not equal, so
// the answer is -1.
int ItemTableModel::RowOf(qsizetype item) const {
    const auto row = std::lower_bound(m_rows.cbegin(), m_rows.cend(), item); // rows in list order
    return row != m_rows.cend() && *row == item ? int(row - m_rows.cbegin()) : -1;
}

// With ten fields, columns 3 to 12 map to m_columns[0] to m_columns[9], and column 13 is the
// layer.
const ItemField* ItemTableModel::FieldAt(int column) const {
    return column >= FirstFieldColumn && column < LayerColumn() ? m_columns[column - FirstFieldColumn] : nullptr;
}

int ItemTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

// A valid parent has no children, as a flat table must answer. The count is one more than the
// layer's index because the layer comes last.
int ItemTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : LayerColumn() + 1;
}

bool ItemTableModel::Changed(qsizetype item, int column) const {
    if (column == NameColumn)
        return m_sheet->NameChanged(item);
    if (column == DescriptionColumn)
        return m_sheet->DescriptionChanged(item);
    const ItemField* field = FieldAt(column);
    return field && m_sheet->ValueChanged(item, *field);
}

// The file and layer columns are left out, as they cannot be edited.
bool ItemTableModel::RowChanged(qsizetype item) const {
    for (int column = NameColumn; column < LayerColumn(); ++column)
        if (Changed(item, column))
            return true;
    return false;
}

// Has a value just for the default ammunition field, so the colour and the tooltip stay in that
// one cell.
std::optional<CaliberClash> ItemTableModel::CaliberClashAt(qsizetype item, const ItemField* field) const {
    if (!field || qstrcmp(field->name, "DefaultAmmoPid") != 0)
        return std::nullopt;
    return m_sheet->AmmoCaliberClash(item);
}

// The text before the unsaved edits, read from the item itself rather than through the sheet's
// Name, Description and Bytes. Called once Changed is true, which rules out the file and layer
// columns, so FieldAt is not null here.
QString ItemTableModel::SavedText(qsizetype item, int column) const {
    const GameItem& saved = m_sheet->Items()[item];
    if (column == NameColumn)
        return m_sheet->Lists().codePage.Decode(saved.name);
    if (column == DescriptionColumn)
        return m_sheet->Lists().codePage.Decode(saved.description);
    return ShownColumnText(*FieldAt(column), saved.item.bytes, m_sheet->Lists());
}

QVariant ItemTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const qsizetype item = m_rows[index.row()];
    const int column = index.column();
    const ItemField* field = FieldAt(column);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (column == FileColumn)
            return m_sheet->Items()[item].fileName;
        if (column == NameColumn)
            return m_sheet->Name(item);
        if (column == DescriptionColumn)
            return m_sheet->Description(item);
        if (column == LayerColumn())
            return m_sheet->Items()[item].layer;
        // The four columns without a field have returned above, so `field` is set.
        return ShownColumnText(*field, m_sheet->Bytes(item), m_sheet->Lists());
    // Numbers are compared by value, so 9 comes before 10. List fields sort by the text they show,
    // with letter case folded, like the columns without a field.
    case SortRole:
        if (field && field->kind != FieldKind::List)
            return m_sheet->Value(item, *field).text.toLongLong();
        return data(index, Qt::DisplayRole).toString().toCaseFolded();
    case Qt::TextAlignmentRole:
        if (field && field->kind != FieldKind::List)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::BackgroundRole:
        return Changed(item, column) ? QVariant(ChangedCell) : QVariant();
    case Qt::ForegroundRole:
        return CaliberClashAt(item, field) ? QVariant(WrongCaliber) : QVariant();
    case Qt::ToolTipRole: {
        QStringList tips;
        if (Changed(item, column))
            tips.append(Msg::Text(Msg::SavedValue).arg(SavedText(item, column)));
        if (const auto clash = CaliberClashAt(item, field))
            tips.append(Msg::Text(Msg::TableAmmoCaliber).arg(clash->ammo, clash->weapon));
        return tips.isEmpty() ? QVariant() : QVariant(tips.join(QLatin1Char('\n')));
    }
    default:
        return {};
    }
}

bool ItemTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.column() == FileColumn || index.column() == LayerColumn())
        return false;
    // The text is copied but `index` is held by reference, so a recorder must run the edit before
    // it returns.
    const auto edit = [this, &index, text = value.toString()] { SetCell(index, text); };
    try {
        if (m_recorder)
            m_recorder(*m_sheet, m_rows[index.row()], edit);
        else
            edit();
    } catch (const ConversionError& error) {
        emit Refused(error.Text());
        return false;
    }
    // Reached when the value was taken; a refusal emits Refused and returns false instead.
    emit Edited();
    return true;
}

void ItemTableModel::SetCell(const QModelIndex& index, const QString& text) {
    const qsizetype item = m_rows[index.row()];
    const ItemField* field = FieldAt(index.column());
    try {
        if (index.column() == NameColumn)
            m_sheet->SetName(item, text);
        else if (index.column() == DescriptionColumn)
            m_sheet->SetDescription(item, text);
        else if (field)
            m_sheet->SetValue(item, *field, text);
        else
            return;
    } catch (const ConversionError& error) {
        // The sheet's reason does not say which cell it is about, so the file and the column's
        // caption are put before it. Throwing also skips the repaint below, as for a refused
        // value.
        throw ConversionError(QStringLiteral("%1, %2: %3")
                                  .arg(m_sheet->Items()[item].fileName,
                                       headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString(),
                                       error.Text()));
    }
    // A field may share its bytes with others (the attack modes and the handedness flags).
    RowsChanged(index.row(), index.row());
}

Qt::ItemFlags ItemTableModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    return index.column() == FileColumn || index.column() == LayerColumn() ? flags : flags | Qt::ItemIsEditable;
}

QVariant ItemTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // A row with a changed cell is marked in its header as the cell is.
    if (orientation == Qt::Vertical && role == Qt::BackgroundRole)
        return section >= 0 && section < m_rows.size() && RowChanged(m_rows[section]) ? QVariant(ChangedCell)
                                                                                      : QVariant();
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case FileColumn:
        return Msg::Text(Msg::FileHeader);
    case NameColumn:
        return Msg::Text(Msg::NameHeader);
    case DescriptionColumn:
        return Msg::Text(Msg::DescriptionHeader);
    default:
        // The layer's position depends on the number of fields, so it cannot be a case label. What
        // remains below columnCount() is a field's column.
        if (section == LayerColumn())
            return Msg::Text(Msg::LayerHeader);
        return section < columnCount() ? QString::fromUtf8(FieldAt(section)->caption) : QVariant();
    }
}

// Sorting through SortRole rather than the displayed text is what orders numbers by value.
ItemTableFilter::ItemTableFilter(QObject* parent) : QSortFilterProxyModel(parent) {
    setSortRole(ItemTableModel::SortRole);
}

void ItemTableFilter::SetText(const QString& text) {
    m_text = text.trimmed();
    invalidateFilter();
}

// An empty text accepts every row; otherwise a match in the file name or the name is enough.
// Descriptions and field values are not searched.
bool ItemTableFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (m_text.isEmpty())
        return true;
    for (const int column : {ItemTableModel::FileColumn, ItemTableModel::NameColumn}) {
        const QModelIndex cell = sourceModel()->index(sourceRow, column, sourceParent);
        if (cell.data(Qt::DisplayRole).toString().contains(m_text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}
