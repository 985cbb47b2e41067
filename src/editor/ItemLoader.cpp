#include "editor/ItemLoader.h"

#include "editor/TForm_Main.h"
#include "gamedata/AmmoTable.h"
#include "gamedata/Catalogue.h"
#include "gamedata/MessageCache.h"
#include "gamedata/ProgramState.h"
#include "gamedata/ProtoField.h"
#include "gamedata/ProtoLayout.h"
#include "gamedata/TextCodec.h"
#include "gamedata/ValueRules.h"
#include "gamedata/WeaponFlags.h"
#include "gamedata/unpack.h"
#include "platform/FileAttributes.h"
#include "platform/GamePath.h"
#include "ui_Form_Main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

using namespace ProtoLayout;

// One prototype being read into the view: every value through ReadProtoField, every control
// set with its signals blocked.
class Loader {
public:
    Loader(TForm_Main& window, QString path) : m_window(window), m_ui(window.Form()), m_path(std::move(path)) {}

    qint32 Read(const Field& field) const { return ReadProtoField(m_path, field.offset, field.width); }
    int High(const Field& field) const { return int(Read(HighHalf(field))); }
    int Low(const Field& field) const { return int(Read(LowHalf(field))); }

    void Number(QLineEdit* box, const Field& field) const {
        const QSignalBlocker quiet(box);
        box->setText(QString::number(Read(field)));
    }
    // A value with no row leaves the list without a selection.
    static void Row(QComboBox* list, int row) {
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(row >= 0 && row < list->count() ? row : -1);
    }

    void Common();
    void Armor();
    void Container() { Number(m_ui.Edit_max_size, ProtoLayout::Container::MaxSize); }
    void Drug();
    void Weapon();
    void Ammo();

private:
    TForm_Main& m_window;
    Ui::TForm_Main& m_ui;
    QString m_path;
};

void Loader::Common() {
    for (QWidget* control : std::initializer_list<QWidget*>{m_ui.Edit_ItemID, m_ui.EditWeight, m_ui.EditPrice,
                                                             m_ui.StaticTextWeight, m_ui.StaticTextPrice, m_ui.BitBtnSave})
        control->show();
    m_ui.Edit_item_name->setEnabled(true);
    m_ui.Editor->setEnabled(true);

    Number(m_ui.EditWeight, Common::Weight);
    Number(m_ui.EditPrice, Common::Cost);
    Row(m_ui.ComboBox_Material_Type, MaterialRowOf(Read(Common::MaterialCode)));
    CurrentMessageNumber = Read(Common::MessageNumber);
    const QString cache = GamePath(GameDirectory, QLatin1String(ItemTextCachePath));
    {
        const QSignalBlocker quietName(m_ui.Edit_item_name);
        const QSignalBlocker quietDescription(m_ui.Editor);
        m_ui.Edit_item_name->setText(DecodeGameText(ReadMessageText(cache, CurrentMessageNumber)));
        m_ui.Editor->setPlainText(DecodeGameText(ReadMessageText(cache, CurrentMessageNumber + 1)));
    }
    Number(m_ui.Edit_ItemID, Common::Pid);
    Row(m_ui.ComboBoxInventoryFrame, InventoryRowOf(int(Read(Common::InventoryRow))));
    m_window.DrawItemPicture(1);
    Row(m_ui.ComboBoxGroundFrame, GroundRowOf(Read(Common::GroundFid)));
    m_window.DrawItemPicture(2);
    Row(m_ui.ComboBox_Scripts, ScriptRowOf(int(Read(Common::ScriptNumber))));

    CurrentItemType = Read(Common::ItemTypeCode);
    if (CurrentItemType >= 0 && CurrentItemType < ItemTypeCount) {
        for (int page = 0; page < m_ui.PageControl1->count(); ++page)
            m_ui.PageControl1->setTabVisible(page, page == CurrentItemType);
        m_ui.PageControl1->setCurrentIndex(CurrentItemType);
    }
}

void Loader::Armor() {
    Number(m_ui.EditArmorClass, Armor::ArmorClass);
    QLineEdit* const resistance[] = {m_ui.EditDRnormal,     m_ui.EditDRlaser, m_ui.EditDRfire,     m_ui.EditDRplasma,
                                     m_ui.EditDRelectrical, m_ui.EditDREMP,   m_ui.EditDRexplosion};
    QLineEdit* const threshold[] = {m_ui.EditDTnormal,     m_ui.EditDTlaser, m_ui.EditDTfire,     m_ui.EditDTplasma,
                                    m_ui.EditDTelectrical, m_ui.EditDTEMP,   m_ui.EditDTexplosion};
    for (int d = 0; d < DamageTypeCount; ++d) {
        Number(resistance[d], {"DamageResistance", Armor::ArmorClass.End() + 4 * d, 4});
        Number(threshold[d], {"DamageThreshold", Armor::ArmorClass.End() + 4 * DamageTypeCount + 4 * d, 4});
    }
    Row(m_ui.ComboBox_Armor_Perk, PerkRowOf(High(Armor::Perk), Low(Armor::Perk)));
    Row(m_ui.ComboBox1, WornPictureRowOf(Read(Armor::MaleFidRow)));
    Row(m_ui.ComboBox2, WornPictureRowOf(Read(Armor::FemaleFidRow)));
    m_window.DrawItemPicture(3);
    m_window.DrawItemPicture(4);
}

void Loader::Drug() {
    Row(m_ui.ComboBox_WD_effect, PerkRowOf(High(Drug::WithdrawalEffect), Low(Drug::WithdrawalEffect)));
    Row(m_ui.ComboBox_Stat1, Stat1RowOf(Read(Drug::Stat1)));
    Row(m_ui.ComboBox_Stat2, Stat2RowOf(Read(Drug::Stat2)));
    Row(m_ui.ComboBox_Stat3, Stat2RowOf(Read(Drug::Stat3)));
    Number(m_ui.Edit_st1_imm, Drug::ImmediateAmount1);
    Number(m_ui.Edit_st2_imm, Drug::ImmediateAmount2);
    Number(m_ui.Edit_st3_imm, Drug::ImmediateAmount3);
    Number(m_ui.Edit_mid_begin, Drug::MidTimeBegin);
    Number(m_ui.Edit_st1_mid, Drug::MidAmount1);
    Number(m_ui.Edit_st2_mid, Drug::MidAmount2);
    Number(m_ui.Edit_st3_mid, Drug::MidAmount3);
    Number(m_ui.Edit_long_begin, Drug::LongTimeBegin);
    Number(m_ui.Edit_st1_long, Drug::LongAmount1);
    Number(m_ui.Edit_st2_long, Drug::LongAmount2);
    Number(m_ui.Edit_st3_long, Drug::LongAmount3);
    Number(m_ui.Edit_addict_begin, Drug::AddictionBegin);
    Number(m_ui.Edit_addict_rate, Drug::AddictionRateLow); // the low byte alone: 300 shows as 44
}

void Loader::Weapon() {
    WeaponFlagsDigits = FlagsDigitsOf(Read(Common::ItemFlags));
    Row(m_ui.ComboBoxATmode2, AttackMode2Row(WeaponFlagsDigits));
    Row(m_ui.ComboBoxATmode1, AttackMode1Row(WeaponFlagsDigits));
    if (const auto boxes = HandednessBoxesOf(HandednessDigit(WeaponFlagsDigits))) {
        const auto set = [](QCheckBox* box, bool on) {
            const QSignalBlocker quiet(box);
            box->setChecked(on);
        };
        set(m_ui.CheckBox_1Hand, boxes->oneHand);
        set(m_ui.CheckBox_2Hand, boxes->twoHand);
        set(m_ui.CheckBox_BigGun, boxes->bigGun);
        set(m_ui.CheckBox_Use, boxes->use);
    }
    Row(m_ui.ComboBoxHoldFrame, HoldFrameRowOf(Read(Weapon::HoldFrame)));
    Number(m_ui.EditMinDmg, Weapon::MinDamage);
    Number(m_ui.EditMaxDmg, Weapon::MaxDamage);
    Row(m_ui.ComboBoxDmgType, DamageTypeRowOf(Read(Weapon::DamageType)));
    Number(m_ui.EditRangeMode1, Weapon::Range1);
    Number(m_ui.EditRangeMode2, Weapon::Range2);
    Row(m_ui.ComboBoxFiringFrame, ProjectileRowOf(High(Weapon::ProjectilePid), Low(Weapon::ProjectilePid)));
    Number(m_ui.EditMinStrenght, Weapon::MinStrength);
    Number(m_ui.EditAPmode1, Weapon::ApCost1);
    Number(m_ui.EditAPmode2, Weapon::ApCost2);
    Number(m_ui.EditCriticalFail, Weapon::CriticalFail);
    Row(m_ui.ComboBox_Perk, PerkRowOf(High(Weapon::Perk), Low(Weapon::Perk)));
    Number(m_ui.EditBurstRound, Weapon::BurstRounds);
    Row(m_ui.ComboBoxAmmoType, CaliberRowOf(Read(Weapon::Caliber)));
    // A number the ammunition table lacks leaves the list on the row it showed.
    if (const auto row = AmmoTable::RowOfAmmoId(m_window.ConfigPath(), Read(Weapon::DefaultAmmoPid)))
        Row(m_ui.ComboBoxDefaultAmmo, *row);
    Number(m_ui.EditAmmoCapacity, Weapon::Magazine);
    Row(m_ui.ComboBox_FireSoundID, SoundRowOf(Read(Weapon::SoundChar)));
}

void Loader::Ammo() {
    Row(m_ui.ComboBoxCaliberType, CaliberRowOf(Read(Ammo::Caliber)));
    Number(m_ui.EditAmmoInMag, Ammo::AmmoInMagazine);
    Number(m_ui.EditACmod, Ammo::AcModifier);
    Number(m_ui.EditDRmod, Ammo::DrModifier);
    Number(m_ui.EditDmgmodA, Ammo::DamageModA);
    Number(m_ui.EditDmgmodB, Ammo::DamageModB);
}

} // namespace

void LoadItem(TForm_Main& window, const QString& fileName) {
    Ui::TForm_Main& ui = window.Form();
    CurrentItemPath = GameDirectory + QStringLiteral("\\data\\proto\\items\\") + fileName;
    QString path = NativePath(CurrentItemPath);
    if (!QFileInfo(path).isFile()) {
        ExtractFromGameArchives(GameDirectory + QStringLiteral("\\data\\"), QStringLiteral("proto\\items\\"), fileName,
                                window.Messages());
        path = NativePath(CurrentItemPath);
    }
    const bool present = !fileName.trimmed().isEmpty() && QFileInfo(path).isFile();
    ui.PageControl1->setVisible(present);
    ui.BitBtnSave->setVisible(present);
    if (!present)
        return;

    ui.Image1->repaint();
    ui.Image2->repaint();
    CurrentItemIndex = ui.ListViewFiles->indexOfTopLevelItem(ui.ListViewFiles->currentItem());
    FileAttributes::SetArchiveAlone(path);

    Loader loader(window, path);
    loader.Common();
    switch (CurrentItemType) {
    case int(ItemType::Armor):
        loader.Armor();
        break;
    case int(ItemType::Container):
        loader.Container();
        break;
    case int(ItemType::Drug):
        loader.Drug();
        break;
    case int(ItemType::Weapon):
        loader.Weapon();
        break;
    case int(ItemType::Ammo):
        loader.Ammo();
        break;
    default:
        break; // misc, key and unknown types have no fields of their own
    }
    if (ReadOnlyAttrSetting == QLatin1String("1"))
        FileAttributes::SetReadOnlyAlone(path);
    else if (ReadOnlyAttrSetting == QLatin1String("0"))
        FileAttributes::SetArchiveAlone(path);
}
