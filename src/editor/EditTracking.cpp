#include "editor/EditTracking.h"

#include "editor/TForm_Main.h"
#include "ui_Form_Main.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>

namespace {

// The boxes whose typed characters count as edits, besides the name and the description.
constexpr const char* NumberBoxes[] = {
    "EditWeight",       "EditPrice",       "EditDRnormal",   "EditDTnormal",     "EditDTexplosion", "EditDTEMP",
    "EditDTelectrical", "EditDTplasma",    "EditDTfire",     "EditDTlaser",      "EditDRlaser",     "EditDRfire",
    "EditDRplasma",     "EditDRelectrical", "EditDREMP",     "EditDRexplosion",  "EditArmorClass",  "Edit_max_size",
    "Edit_mid_begin",   "Edit_long_begin", "Edit_st1_imm",   "Edit_st2_imm",     "Edit_st3_imm",    "Edit_st1_mid",
    "Edit_st2_mid",     "Edit_st3_mid",    "Edit_st1_long",  "Edit_st2_long",    "Edit_st3_long",   "Edit_addict_begin",
    "Edit_addict_rate", "EditAmmoCapacity", "EditBurstRound", "EditRangeMode1",  "EditRangeMode2",  "EditAPmode1",
    "EditAPmode2",      "EditMaxDmg",      "EditMinDmg",     "EditMinStrenght",  "EditCriticalFail", "EditDmgmodA",
    "EditDmgmodB",      "EditAmmoInMag",   "EditACmod",      "EditDRmod"};

// The value lists; the four picture lists are wired with their previews.
constexpr const char* ValueLists[] = {
    "ComboBox_Armor_Perk", "ComboBox_Stat1",      "ComboBox_Stat2",      "ComboBox_Stat3",   "ComboBox_WD_effect",
    "ComboBoxAmmoType",    "ComboBoxDefaultAmmo", "ComboBoxATmode1",     "ComboBoxATmode2",  "ComboBoxDmgType",
    "ComboBoxFiringFrame", "ComboBoxHoldFrame",   "ComboBox_Perk",       "ComboBox_FireSoundID",
    "ComboBoxCaliberType", "ComboBox_Scripts",    "ComboBox_Material_Type"};

} // namespace

EditTracking::EditTracking(TForm_Main& window) : QObject(&window), m_window(window) {
    Ui::TForm_Main& ui = window.Form();
    m_name = ui.Edit_item_name;
    m_description = ui.Editor;
    ui.Edit_item_name->installEventFilter(this);
    ui.Editor->installEventFilter(this);
    // The name too: a paste with the mouse is an edit that no key announces.
    connect(ui.Edit_item_name, &QLineEdit::textEdited, this, [this] { m_window.MarkItemEdited(); });
    for (const char* name : NumberBoxes) {
        auto* box = window.findChild<QLineEdit*>(QLatin1String(name));
        Q_ASSERT(box);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, [this] { m_window.MarkItemEdited(); });
    }
    for (const char* name : ValueLists) {
        auto* list = window.findChild<QComboBox*>(QLatin1String(name));
        Q_ASSERT(list);
        connect(list, &QComboBox::activated, this, [this] { m_window.MarkItemEdited(); });
    }
    connect(ui.ComboBoxDefaultAmmo, &QComboBox::activated, this, [this] { m_defaultAmmoChosen = true; });
}

bool EditTracking::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // The name and the description react to any key going down, a bare arrow or shift
        // key included; the number boxes to a typed character only.
        const bool anyKey = watched == m_name || watched == m_description;
        if (anyKey || !static_cast<QKeyEvent*>(event)->text().isEmpty())
            m_window.MarkItemEdited();
    }
    return false; // every key reaches its box as typed
}
