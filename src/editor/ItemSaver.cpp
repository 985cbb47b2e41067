#include "editor/ItemSaver.h"

#include "editor/EditTracking.h"
#include "editor/TForm_Main.h"
#include "gamedata/AmmoTable.h"
#include "gamedata/Catalogue.h"
#include "gamedata/ItemTextCheck.h"
#include "gamedata/ListFile.h"
#include "gamedata/MessageCache.h"
#include "gamedata/ProgramState.h"
#include "gamedata/ProtoField.h"
#include "gamedata/ProtoLayout.h"
#include "gamedata/ValueRules.h"
#include "gamedata/WeaponFlags.h"
#include "platform/Errors.h"
#include "platform/FileAttributes.h"
#include "platform/GamePath.h"
#include "platform/IniProfile.h"
#include "platform/Messages.h"
#include "platform/UiServices.h"
#include "ui_Form_Main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

using namespace ProtoLayout;

// Every field is its own WriteProtoField: one open and close of the file each, so a save
// stopped by a bad box leaves the fields before it written and those after it untouched.
void Write(const QString& path, const Field& field, const QString& text) {
    WriteProtoField(path, field.offset, field.width, text);
}
void Write(const QString& path, const Field& field, qint64 value) { Write(path, field, QString::number(value)); }
void Box(const QString& path, const Field& field, const QLineEdit* box) { Write(path, field, box->text()); }

// A list that shows no selection stands for a stored value that none of its rows shows (a
// hold frame beyond the list, an attack mode 9, a script the list lacks ...): that value is
// kept as it was loaded instead of being replaced by the rule's value for "no row".
template <typename Rule>
void List(const QString& path, const Field& field, const QComboBox* list, Rule rule) {
    const int row = list->currentIndex();
    if (row >= 0)
        Write(path, field, qint64(rule(row)));
}

QString ItemTextCache() { return GamePath(GameDirectory, QLatin1String(ItemTextCachePath)); }

void WarnMissing(TForm_Main& window, const QString& path) {
    window.Messages().ShowMessage(Msg::Text(Msg::NoFileWarning).arg(path));
}

} // namespace

QString JoinedDescription(const QString& text) {
    QString joined;
    for (const QString& line : text.split(QLatin1Char('\n')))
        joined += line.left(line.indexOf(QLatin1Char('\r')));
    return joined;
}

void SaveItemOnView(TForm_Main& window) {
    Ui::TForm_Main& ui = window.Form();
    if (CurrentItemPath.isEmpty())
        return; // nothing on view: nothing to write, and the edit stays pending
    SaveItem(window, NativePath(CurrentItemPath));
    if (CurrentItemType == int(ItemType::Ammo))
        window.RebuildAmmoTable(); // once more, as the save has already done: the list shows the new name

    ui.BitBtnSave->setEnabled(false);
    ui.Save1->setEnabled(false);
    ui.ListViewFiles->setEnabled(true);
    for (QMenu* menu : {ui.New1, ui.Ustawienia1, ui.Ustawienia2, ui.Help1})
        menu->menuAction()->setEnabled(true);
    ui.Image1->repaint();
    ui.Image2->repaint();
    ui.ListViewFiles->setFocus();
}

void SaveItem(TForm_Main& window, const QString& path) {
    Ui::TForm_Main& ui = window.Form();
    // Both texts are checked before anything is written.
    const QByteArray name = CheckedItemText(ui.Edit_item_name->text(), Msg::Text(Msg::ItemNameBox));
    // The raw text keeps no-break spaces, which the plain text would turn into blanks.
    QString description = ui.Editor->document()->toRawText();
    for (const QChar separator : {QChar(QChar::ParagraphSeparator), QChar(QChar::LineSeparator)})
        description.replace(separator, QLatin1Char('\n'));
    const QByteArray oneLine = CheckedItemText(JoinedDescription(description), Msg::Text(Msg::DescriptionBox));

    const QString cache = ItemTextCache();
    if (!QFileInfo(cache).isFile())
        throw IoError(Msg::Text(Msg::FileNotFound));
    {
        IniProfile::WriteBatch batch(cache); // the name and the description in one rewrite
        WriteMessageText(cache, CurrentMessageNumber, name);
        WriteMessageText(cache, CurrentMessageNumber + 1, oneLine);
        batch.Commit();
    }

    FileAttributes::SetArchiveAlone(path);
    SaveCommonFields(window, path);
    switch (CurrentItemType) {
    case int(ItemType::Armor):
        SaveArmorFields(window, path);
        break;
    case int(ItemType::Container):
        SaveContainerFields(window, path);
        break;
    case int(ItemType::Drug):
        SaveDrugFields(window, path);
        break;
    case int(ItemType::Weapon):
        SaveWeaponFields(window, path);
        break;
    case int(ItemType::Ammo):
        SaveAmmoFields(window, path);
        window.RebuildAmmoTable();
        break;
    default:
        break; // misc and key items have no fields of their own
    }
    ApplyAttributePolicy(path, ReadOnlyAttrSetting);
}

void SaveCommonFields(TForm_Main& window, const QString& path) {
    Ui::TForm_Main& ui = window.Form();
    Box(path, Common::Weight, ui.EditWeight);
    Box(path, Common::Cost, ui.EditPrice);
    List(path, Common::MaterialCode, ui.ComboBox_Material_Type, MaterialCodeOfRow);

    const QString groundList = GamePath(GameDirectory, QLatin1String(GroundPictureListPath));
    if (QFileInfo::exists(groundList))
        List(path, Common::GroundFid, ui.ComboBoxGroundFrame, GroundFidOfRow);
    else
        WarnMissing(window, groundList);
    const QString inventoryList = GamePath(GameDirectory, QLatin1String(InventoryPictureListPath));
    if (QFileInfo::exists(inventoryList))
        List(path, Common::InventoryRow, ui.ComboBoxInventoryFrame, [](int row) { return row; });
    else
        WarnMissing(window, inventoryList);
    // The picture kind is written in every case: 07 00, an inventory picture.
    Write(path, Common::InventoryKind, InventoryPictureKind);
    Write(path, Common::InventoryZero, 0);

    List(path, Common::ScriptId, ui.ComboBox_Scripts, ScriptIdOfRow);
}

void SaveArmorFields(TForm_Main& window, const QString& path) {
    Ui::TForm_Main& ui = window.Form();
    Box(path, Armor::ArmorClass, ui.EditArmorClass);
    const QLineEdit* const resistance[] = {ui.EditDRnormal,     ui.EditDRlaser, ui.EditDRfire,     ui.EditDRplasma,
                                           ui.EditDRelectrical, ui.EditDREMP,   ui.EditDRexplosion};
    const QLineEdit* const threshold[] = {ui.EditDTnormal,     ui.EditDTlaser, ui.EditDTfire,     ui.EditDTplasma,
                                          ui.EditDTelectrical, ui.EditDTEMP,   ui.EditDTexplosion};
    for (int d = 0; d < DamageTypeCount; ++d) {
        Box(path, Armor::DamageResistance(d), resistance[d]);
        Box(path, Armor::DamageThreshold(d), threshold[d]);
    }
    List(path, Armor::Perk, ui.ComboBox_Armor_Perk, PerkFieldOfRow);
    List(path, Armor::MaleFid, ui.ComboBox1, WornPictureFidOfRow);
    List(path, Armor::FemaleFid, ui.ComboBox2, WornPictureFidOfRow);
}

void SaveContainerFields(TForm_Main& window, const QString& path) {
    Box(path, Container::MaxSize, window.Form().Edit_max_size);
}

void SaveDrugFields(TForm_Main& window, const QString& path) {
    Ui::TForm_Main& ui = window.Form();
    List(path, Drug::WithdrawalEffect, ui.ComboBox_WD_effect, PerkFieldOfRow);
    List(path, Drug::Stat1, ui.ComboBox_Stat1, Stat1OfRow);
    List(path, Drug::Stat2, ui.ComboBox_Stat2, Stat2OfRow);
    List(path, Drug::Stat3, ui.ComboBox_Stat3, Stat2OfRow);
    Box(path, Drug::ImmediateAmount1, ui.Edit_st1_imm);
    Box(path, Drug::ImmediateAmount2, ui.Edit_st2_imm);
    Box(path, Drug::ImmediateAmount3, ui.Edit_st3_imm);
    Box(path, Drug::MidAmount1, ui.Edit_st1_mid);
    Box(path, Drug::MidAmount2, ui.Edit_st2_mid);
    Box(path, Drug::MidAmount3, ui.Edit_st3_mid);
    Box(path, Drug::LongAmount1, ui.Edit_st1_long);
    Box(path, Drug::LongAmount2, ui.Edit_st2_long);
    Box(path, Drug::LongAmount3, ui.Edit_st3_long);
    Box(path, Drug::MidTimeBegin, ui.Edit_mid_begin);
    Box(path, Drug::LongTimeBegin, ui.Edit_long_begin);
    Box(path, Drug::AddictionBegin, ui.Edit_addict_begin);
    // The box shows the rate's last byte only. While it still shows that byte, the stored
    // rate is kept whole: 300 shows as 44, and an unchanged 44 must not replace it.
    const qint32 typed = StrToProtoValue(ui.Edit_addict_rate->text());
    const qint32 stored = ReadProtoField(path, Drug::AddictionRate.offset, Drug::AddictionRate.width);
    if (typed != (stored & 0xFF))
        Write(path, Drug::AddictionRate, typed);
}

void SaveWeaponFields(TForm_Main& window, const QString& path) {
    Ui::TForm_Main& ui = window.Form();
    const HandednessBoxes boxes{ui.CheckBox_1Hand->isChecked(), ui.CheckBox_2Hand->isChecked(),
                                ui.CheckBox_BigGun->isChecked(), ui.CheckBox_Use->isChecked()};
    WeaponFlagsDigits = SavedWeaponFlagsDigits(WeaponFlagsDigits, ui.ComboBoxATmode1->currentIndex(),
                                               ui.ComboBoxATmode2->currentIndex(), boxes);
    Write(path, Common::ItemFlags, qint64(WeaponFlagsValue(WeaponFlagsDigits)));

    List(path, Weapon::HoldFrame, ui.ComboBoxHoldFrame, HoldFrameOfRow);
    Box(path, Weapon::MinDamage, ui.EditMinDmg);
    Box(path, Weapon::MaxDamage, ui.EditMaxDmg);
    List(path, Weapon::DamageType, ui.ComboBoxDmgType, DamageTypeOfRow);
    Box(path, Weapon::Range1, ui.EditRangeMode1);
    Box(path, Weapon::Range2, ui.EditRangeMode2);
    List(path, Weapon::ProjectilePid, ui.ComboBoxFiringFrame, ProjectileFieldOfRow);
    Box(path, Weapon::MinStrength, ui.EditMinStrenght);
    Box(path, Weapon::ApCost1, ui.EditAPmode1);
    Box(path, Weapon::ApCost2, ui.EditAPmode2);
    Box(path, Weapon::CriticalFail, ui.EditCriticalFail);
    List(path, Weapon::Perk, ui.ComboBox_Perk, PerkFieldOfRow);
    Box(path, Weapon::BurstRounds, ui.EditBurstRound);
    List(path, Weapon::Caliber, ui.ComboBoxAmmoType, CaliberOfRow);

    // A stored number the ammunition table lacks left the list on the previous weapon's row:
    // it is kept unless the user chose a row.
    const QString config = window.ConfigPath();
    const qint32 storedAmmo = ReadProtoField(path, Weapon::DefaultAmmoPid.offset, Weapon::DefaultAmmoPid.width);
    if (window.Edits().DefaultAmmoChosen() || AmmoTable::RowOfAmmoId(config, storedAmmo))
        List(path, Weapon::DefaultAmmoPid, ui.ComboBoxDefaultAmmo,
             [&config](int row) { return AmmoTable::AmmoIdOfRow(config, row); });

    Box(path, Weapon::Magazine, ui.EditAmmoCapacity);
    List(path, Weapon::SoundChar, ui.ComboBox_FireSoundID, SoundCodeOfRow);
}

void SaveAmmoFields(TForm_Main& window, const QString& path) {
    Ui::TForm_Main& ui = window.Form();
    Box(path, Ammo::AcModifier, ui.EditACmod);
    Box(path, Ammo::DrModifier, ui.EditDRmod);
    Box(path, Ammo::DamageModA, ui.EditDmgmodA);
    Box(path, Ammo::DamageModB, ui.EditDmgmodB);
    List(path, Ammo::Caliber, ui.ComboBoxCaliberType, CaliberOfRow);
    Box(path, Ammo::AmmoInMagazine, ui.EditAmmoInMag);
}
