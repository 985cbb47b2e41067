#include "editor/ItemFieldPages.h"

#include "items/FlagFields.h"
#include "items/ItemFields.h"
#include "platform/Messages.h"
#include "ui_Form_Main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int BoxWidth = 84;

const ItemField* FieldNamed(const char* name, int type) {
    const ItemField* field = FieldOfType(QLatin1String(name), type);
    Q_ASSERT_X(field, "BuildItemFieldPages", name);
    return field;
}

QWidget* ControlOf(const ItemField& field, QWidget* parent) {
    QWidget* widget = nullptr;
    if (field.kind == FieldKind::Flag) {
        widget = new QCheckBox(QLatin1String(field.caption), parent);
    } else if (field.kind == FieldKind::List) {
        auto* list = new QComboBox(parent);
        list->setMaxVisibleItems(20);
        list->setMinimumWidth(150);
        widget = list;
    } else {
        auto* box = new QLineEdit(parent);
        box->setFixedWidth(BoxWidth);
        widget = box;
    }
    widget->setObjectName(QLatin1String(field.control));
    return widget;
}

QLabel* Caption(const ItemField& field, QWidget* parent) {
    auto* label = new QLabel(QLatin1String(field.caption), parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QGridLayout* Grid(QWidget* widget) {
    auto* grid = new QGridLayout(widget);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(1);
    return grid;
}

// Captioned controls, one a row, from `row` of `grid`.
void AddRows(QGridLayout& grid, QWidget* parent, const QList<const ItemField*>& fields, int row = 0) {
    for (const ItemField* field : fields) {
        grid.addWidget(Caption(*field, parent), row, 0);
        grid.addWidget(ControlOf(*field, parent), row++, 1, Qt::AlignLeft);
    }
}

// A flag word's fields of every item (`type` any), in a box: its bits two by two, then its
// choices and other bits.
QGroupBox* WordBox(const char* group, int type, QWidget* parent) {
    auto* box = new QGroupBox(QLatin1String(group), parent);
    box->setObjectName(QStringLiteral("GroupBoxItem") + QString::fromLatin1(group).remove(QLatin1Char(' ')));
    auto* grid = Grid(box);
    QList<const ItemField*> rest;
    int at = 0;
    for (const ItemField* field : ItemFieldsOf(type)) {
        if (!field->group || qstrcmp(field->group, group) != 0 || !IsFieldOfType(*field, type))
            continue;
        if (field->kind == FieldKind::Flag)
            grid->addWidget(ControlOf(*field, box), at / 2, at % 2), ++at;
        else
            rest.append(field);
    }
    const int row = (at + 1) / 2;
    for (qsizetype k = 0; k < rest.size(); ++k) {
        grid->addWidget(Caption(*rest[k], box), row + int(k), 0);
        grid->addWidget(ControlOf(*rest[k], box), row + int(k), 1, Qt::AlignLeft);
    }
    return box;
}

} // namespace

void BuildItemFieldPages(Ui::TForm_Main& ui) {
    constexpr int Misc = int(ItemType::Misc);
    constexpr int Key = int(ItemType::Key);
    constexpr int Container = int(ItemType::Container);

    delete ui.PanelMisc;
    ui.PanelMisc = nullptr;
    AddRows(*Grid(ui.TabSheetMisc), ui.TabSheetMisc,
            {FieldNamed("PowerPid", Misc), FieldNamed("PowerType", Misc), FieldNamed("Charges", Misc)});
    static_cast<QGridLayout*>(ui.TabSheetMisc->layout())->setRowStretch(3, 1);
    static_cast<QGridLayout*>(ui.TabSheetMisc->layout())->setColumnStretch(2, 1);
    delete ui.PanelKey;
    ui.PanelKey = nullptr;
    AddRows(*Grid(ui.TabSheetKey), ui.TabSheetKey, {FieldNamed("KeyCode", Key)});
    static_cast<QGridLayout*>(ui.TabSheetKey->layout())->setRowStretch(1, 1);
    static_cast<QGridLayout*>(ui.TabSheetKey->layout())->setColumnStretch(2, 1);

    // Below the form's own box for the maximum size.
    QGroupBox* open = WordBox(FlagFields::OpenFlagsGroup, Container, ui.TabSheetContainer);
    open->move(8, 40);
    open->adjustSize();

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetItemFlags"));
    auto* grid = Grid(page);
    auto* light = new QWidget(page);
    auto* lightGrid = Grid(light);
    lightGrid->setContentsMargins(0, 0, 0, 0);
    AddRows(*lightGrid, light,
            {FieldNamed("LightRadius", AnyItemType), FieldNamed("LightIntensity", AnyItemType),
             FieldNamed("Size", AnyItemType), FieldNamed("SoundId", AnyItemType)});
    // The intensity as the share of full light it is (65536).
    auto* percent = new QLabel(light);
    percent->setObjectName(QStringLiteral("LabelItemLightPercent"));
    lightGrid->addWidget(percent, 1, 2);
    auto* intensity = light->findChild<QLineEdit*>(QStringLiteral("EditItemLightIntensity"));
    QObject::connect(intensity, &QLineEdit::textChanged, percent, [&ui] { ShowLightPercent(ui); });
    grid->addWidget(light, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    // The extended flags' other bits are each type's own (a weapon's page names its low bits):
    // the armor's field stands for them all, as their control is one.
    grid->addWidget(WordBox(FlagFields::ExtendedFlagsGroup, int(ItemType::Armor), page), 1, 0, Qt::AlignTop);
    grid->addWidget(WordBox(FlagFields::ObjectFlagsGroup, AnyItemType, page), 0, 1, 2, 1, Qt::AlignTop);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    ui.PageControl1->insertTab(ItemFlagsPageIndex, page, Msg::Text(Msg::ItemFlagsPage));
}

void ShowLightPercent(Ui::TForm_Main& ui) {
    auto* intensity = ui.PageControl1->findChild<QLineEdit*>(QStringLiteral("EditItemLightIntensity"));
    auto* percent = ui.PageControl1->findChild<QLabel*>(QStringLiteral("LabelItemLightPercent"));
    bool number = false;
    const qint64 value = intensity->text().trimmed().toLongLong(&number);
    percent->setText(number ? Msg::Text(Msg::LightPercent).arg(double(value) * 100.0 / 65536.0, 0, 'f', 0) : QString());
}
