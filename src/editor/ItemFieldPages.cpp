/*
 * Builds the item view's extra controls from the field table and keeps the light percentage label
 * in step with its box. FieldNamed picks single fields, AddRows lays them out in a grid, and
 * WordBox gathers the flags of one group; BuildItemFieldPages places the results on the form's
 * tabs and on one new tab. ItemForm finds controls by object name, so the build has to come before
 * an ItemForm is constructed.
 */
#include "editor/ItemFieldPages.h"

#include "items/FlagFields.h"
#include "items/ItemFields.h"
#include "platform/Messages.h"
#include "ui_Form_Main.h"
#include "windows/FieldControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

const ItemField* FieldNamed(const char* name, int type) {
    const ItemField* field = FieldOfType(QLatin1String(name), type);
    Q_ASSERT_X(field, "BuildItemFieldPages", name);
    return field;
}

// Captioned controls, one a row, from `row` of `grid`.
void AddRows(QGridLayout& grid, QWidget* parent, const QList<const ItemField*>& fields, int row = 0) {
    for (const ItemField* field : fields) {
        grid.addWidget(FieldCaption(QLatin1String(field->caption), parent), row, 0);
        // The row advances only here, so the caption and its control share one.
        grid.addWidget(NewFieldControl(*field, parent), row++, 1, Qt::AlignLeft);
    }
}

// A flag word's fields of items of `type` (AnyItemType: every item's) in a box.
QGroupBox* WordBox(const char* group, int type, QWidget* parent) {
    auto* box = new QGroupBox(QLatin1String(group), parent);
    box->setObjectName(QStringLiteral("GroupBoxItem") + QString::fromLatin1(group).remove(QLatin1Char(' ')));
    QList<const ItemField*> fields;
    // Fields without a group are passed over; the names are compared by content, not by pointer.
    for (const ItemField* field : ItemFieldsOf(type))
        if (field->group && qstrcmp(field->group, group) == 0)
            fields.append(field);
    AddFlagWord(*PageGrid(box), fields, [box](const ItemField& field) { return NewFieldControl(field, box); });
    return box;
}

} // namespace

void BuildItemFieldPages(Ui::TForm_Main& ui) {
    constexpr int Misc = int(ItemType::Misc);
    constexpr int Key = int(ItemType::Key);
    constexpr int Container = int(ItemType::Container);

    delete ui.PanelMisc;
    // The delete leaves the form's pointer dangling, so it is cleared at once.
    ui.PanelMisc = nullptr;
    AddRows(*PageGrid(ui.TabSheetMisc), ui.TabSheetMisc,
            {FieldNamed("PowerPid", Misc), FieldNamed("PowerType", Misc), FieldNamed("Charges", Misc)});
    // The three fields fill rows 0 to 2, so the empty row 3 takes the spare height; another field
    // would move this number.
    static_cast<QGridLayout*>(ui.TabSheetMisc->layout())->setRowStretch(3, 1);
    static_cast<QGridLayout*>(ui.TabSheetMisc->layout())->setColumnStretch(2, 1);
    delete ui.PanelKey;
    ui.PanelKey = nullptr;
    AddRows(*PageGrid(ui.TabSheetKey), ui.TabSheetKey, {FieldNamed("KeyCode", Key)});
    static_cast<QGridLayout*>(ui.TabSheetKey->layout())->setRowStretch(1, 1);
    static_cast<QGridLayout*>(ui.TabSheetKey->layout())->setColumnStretch(2, 1);

    // Below the form's own box for the maximum size.
    QGroupBox* open = WordBox(FlagFields::OpenFlagsGroup, Container, ui.TabSheetContainer);
    open->move(8, 40);
    // The box is placed by coordinates, so it is given the size its contents ask for here.
    open->adjustSize();

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetItemFlags"));
    auto* grid = PageGrid(page);
    auto* light = new QWidget(page);
    auto* lightGrid = PageGrid(light);
    lightGrid->setContentsMargins(0, 0, 0, 0);
    AddRows(*lightGrid, light,
            {FieldNamed("LightRadius", AnyItemType), FieldNamed("LightIntensity", AnyItemType),
             FieldNamed("Size", AnyItemType), FieldNamed("SoundId", AnyItemType)});
    // The intensity as the share of full light it is (65536).
    auto* percent = new QLabel(light);
    percent->setObjectName(QStringLiteral("LabelItemLightPercent"));
    // Row 1 is that of LightIntensity, second in the list above; the two must move together.
    lightGrid->addWidget(percent, 1, 2);
    auto* intensity = light->findChild<QLineEdit*>(QStringLiteral("EditItemLightIntensity"));
    // The label is the connection's context, so the connection ends with it; the form is held by
    // reference and must outlive it.
    QObject::connect(intensity, &QLineEdit::textChanged, percent, [&ui] { ShowLightPercent(ui); });
    grid->addWidget(light, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    // The extended flags' other bits are each type's own (a weapon's page names its low bits):
    // the armor's field stands for them all, as their control is one.
    grid->addWidget(WordBox(FlagFields::ExtendedFlagsGroup, int(ItemType::Armor), page), 1, 0, Qt::AlignTop);
    grid->addWidget(WordBox(FlagFields::ObjectFlagsGroup, AnyItemType, page), 0, 1, 2, 1, Qt::AlignTop);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    // ShowLightPercent searches below PageControl1, so it finds the box and label only once the
    // page is inserted. ShowRest shows this tab by the same index.
    ui.PageControl1->insertTab(ItemFlagsPageIndex, page, Msg::Text(Msg::ItemFlagsPage));
}

void ShowLightPercent(Ui::TForm_Main& ui) {
    auto* intensity = ui.PageControl1->findChild<QLineEdit*>(QStringLiteral("EditItemLightIntensity"));
    auto* percent = ui.PageControl1->findChild<QLabel*>(QStringLiteral("LabelItemLightPercent"));
    bool number = false;
    const qint64 value = intensity->text().trimmed().toLongLong(&number);
    // 32768 gives 50 and 65536 gives 100, rounded to a whole number; an empty or non-numeric box
    // clears the label.
    percent->setText(number ? Msg::Text(Msg::LightPercent).arg(double(value) * 100.0 / 65536.0, 0, 'f', 0) : QString());
}
