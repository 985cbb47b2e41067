#pragma once

#include "exchange/ItemSheet.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <functional>

// The item table's rows and columns over an ItemSheet: one row per prototype of the type on
// show (an item type, a scenery subtype, the one subtype of the other kinds), the columns file,
// name, description, the fields of that type's page and the layer. Cells are edited
// through the sheet, with its checks; a refused value changes nothing and is reported. A cell the
// user commits runs through the recorder when there is one (the window's history). A changed
// cell is highlighted, and so is its row's header; a weapon's default ammunition of another
// caliber than its own is written in red, the two calibers in its tooltip.
class ItemTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Numbers sort as numbers, texts as texts.
    static constexpr int SortRole = Qt::UserRole + 1;
    static constexpr int FileColumn = 0;
    static constexpr int NameColumn = 1;
    static constexpr int DescriptionColumn = 2;
    static constexpr int FirstFieldColumn = 3;

    // Runs `edit`, which changes the sheet's `item`.
    using EditRecorder = std::function<void(ItemSheet& sheet, qsizetype item, const std::function<void()>& edit)>;

    explicit ItemTableModel(ItemSheet& sheet, QObject* parent = nullptr);

    void SetEditRecorder(EditRecorder recorder) { m_recorder = std::move(recorder); }

    // Shows the items of type code `typeCode` (as the type filters order the types).
    void ShowType(int typeCode);
    // Shows another sheet (another kind), its items of type code `typeCode`.
    void ShowSheet(ItemSheet& sheet, int typeCode);
    int TypeShown() const { return m_type; }
    // After the sheet changed under the model (saved, reverted, imported).
    void SheetChanged();
    // After one item of `sheet` changed under the model (a step put its values back).
    void ItemChanged(const ItemSheet* sheet, qsizetype item);
    // The sheet's item in row `row`.
    qsizetype ItemAt(int row) const { return m_rows[row]; }
    // The row of the sheet's item, -1 when it is not of the type on show.
    int RowOf(qsizetype item) const;
    // Sets a cell as typing it would, not recorded; the file and layer columns take nothing.
    // Throws ConversionError "<file>, <caption>: <reason>" for a refused value.
    void SetCell(const QModelIndex& index, const QString& text);

    // The field of a column, or null for file, name, description and layer.
    const ItemField* FieldAt(int column) const;
    // The last column, read-only: the layer of the load order each prototype comes from.
    int LayerColumn() const { return FirstFieldColumn + int(m_columns.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // A value was refused: "<file>, <caption>: <reason>".
    void Refused(const QString& why);
    void Edited();

private:
    bool Changed(qsizetype item, int column) const;
    bool RowChanged(qsizetype item) const;
    // A weapon's default ammunition of another caliber, in that field's cell.
    std::optional<CaliberClash> CaliberClashAt(qsizetype item, const ItemField* field) const;
    void RowsChanged(int first, int last);
    QString SavedText(qsizetype item, int column) const;

    ItemSheet* m_sheet;
    EditRecorder m_recorder;
    int m_type = -1;
    QList<qsizetype> m_rows;
    QList<const ItemField*> m_columns;
};

// The rows whose file name or item name holds a text, whatever the letter case.
class ItemTableFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit ItemTableFilter(QObject* parent = nullptr);
    void SetText(const QString& text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QString m_text;
};
