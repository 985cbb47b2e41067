/*
 * Builds the input widgets of a page from field descriptions: the kind picks the widget, and the
 * control name becomes its object name, by which it can be found later. AddFlagWord arranges a
 * group of fields in a grid and takes each widget from the caller's function.
 */
#include "windows/FieldControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
constexpr int BoxWidth = 84; // four-byte numbers in full
} // namespace

QLabel* FieldCaption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QGridLayout* PageGrid(QWidget* widget) {
    auto* grid = new QGridLayout(widget);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    return grid;
}

QWidget* NewFieldControl(const ItemField& field, QWidget* parent) {
    QWidget* widget = nullptr;
    if (field.kind == FieldKind::Flag) {
        widget = new QCheckBox(QLatin1String(field.caption), parent);
    } else if (field.kind == FieldKind::List) {
        auto* list = new QComboBox(parent);
        list->setMaxVisibleItems(20);
        // The width follows the minimum length set below, not the longest entry, so long names
        // cannot widen the page.
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(16);
        widget = list;
    } else {
        auto* box = new QLineEdit(parent);
        box->setFixedWidth(BoxWidth);
        widget = box;
    }
    widget->setObjectName(QLatin1String(field.control));
    return widget;
}

// Places check boxes two to a row, then the other fields below with a caption each. Rows count
// from 0, so the grid should hold nothing there yet.
void AddFlagWord(QGridLayout& grid, const QList<const ItemField*>& fields,
                 const std::function<QWidget*(const ItemField&)>& control) {
    QWidget* parent = grid.parentWidget();
    int at = 0;
    for (const ItemField* field : fields)
        if (field->kind == FieldKind::Flag) {
            grid.addWidget(control(*field), at / 2, at % 2);
            ++at;
        }
    // Rounds up to the first free row: three flags fill (0,0), (0,1) and (1,0), and (3 + 1) / 2
    // gives row 2.
    int row = (at + 1) / 2;
    for (const ItemField* field : fields)
        if (field->kind != FieldKind::Flag) {
            grid.addWidget(FieldCaption(QLatin1String(field->caption), parent), row, 0);
            grid.addWidget(control(*field), row++, 1, Qt::AlignLeft);
        }
}
