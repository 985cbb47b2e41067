#include "editor/ItemLoader.h"

#include "editor/EditTracking.h"
#include "editor/ItemFieldPages.h"
#include "editor/ItemForm.h"
#include "editor/TForm_Main.h"
#include "formats/TextCodec.h"
#include "game/Catalogue.h"
#include "game/LayerWrite.h"
#include "game/LayeredFiles.h"
#include "game/MessageCache.h"
#include "game/unpack.h"
#include "items/ItemPrototype.h"
#include "items/WeaponFlags.h"
#include "platform/Errors.h"
#include "platform/FileAttributes.h"
#include "platform/GamePath.h"
#include "platform/Messages.h"
#include "platform/UiServices.h"
#include "session/ProgramState.h"
#include "ui_Form_Main.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

using namespace ProtoLayout;

void SetItemControlsEnabled(Ui::TForm_Main& ui, bool enabled) {
    for (QWidget* control : std::initializer_list<QWidget*>{
             ui.Edit_item_name, ui.Editor, ui.EditWeight, ui.EditPrice, ui.ComboBox_Material_Type, ui.ComboBox_Scripts,
             ui.ComboBoxInventoryFrame, ui.ComboBoxGroundFrame, ui.PageControl1})
        control->setEnabled(enabled);
    if (!enabled) {
        ui.BitBtnSave->setEnabled(false);
        ui.Save1->setEnabled(false);
    }
}

// The controls outside the value lists and boxes: the texts, the item number, the page of the
// type and the handedness boxes.
void ShowRest(Ui::TForm_Main& ui, const ItemPrototype& item) {
    for (QWidget* control : std::initializer_list<QWidget*>{ui.Edit_ItemID, ui.EditWeight, ui.EditPrice,
                                                             ui.StaticTextWeight, ui.StaticTextPrice, ui.BitBtnSave})
        control->show();
    const QString cache = SessionItemTexts();
    {
        const QSignalBlocker quietName(ui.Edit_item_name);
        const QSignalBlocker quietDescription(ui.Editor);
        const GameCodePage codePage = SessionGame().codePage;
        ui.Edit_item_name->setText(codePage.Decode(ReadMessageText(cache, item.MessageNumber())));
        ui.Editor->setPlainText(codePage.Decode(ReadMessageText(cache, item.MessageNumber() + 1)));
    }
    ui.Edit_ItemID->setText(QString::number(FieldValue(item.bytes, Common::Pid)));

    const int type = item.TypeCode();
    if (type >= 0 && type < ItemTypeCount) {
        // The type's page, and the flags and light of every item beside it.
        for (int page = 0; page < ui.PageControl1->count(); ++page)
            ui.PageControl1->setTabVisible(page, page == type || page == ItemFlagsPageIndex);
        ui.PageControl1->setCurrentIndex(type);
    }
    // A digit outside the table leaves the boxes as they were.
    if (type == int(ItemType::Weapon))
        if (const auto boxes = HandednessBoxesOf(HandednessDigit(FlagsDigitsOf(FieldValue(item.bytes, Common::ItemFlags))))) {
            const std::pair<QCheckBox*, bool> states[] = {{ui.CheckBox_1Hand, boxes->oneHand},
                                                          {ui.CheckBox_2Hand, boxes->twoHand},
                                                          {ui.CheckBox_BigGun, boxes->bigGun},
                                                          {ui.CheckBox_Use, boxes->use}};
            for (const auto& [box, on] : states) {
                const QSignalBlocker quiet(box);
                box->setChecked(on);
            }
        }
}

// A picture that cannot be shown is no reason to refuse the item: its message, and the item
// stays on view.
void DrawPictureOfLoad(TForm_Main& window, int which) {
    try {
        window.DrawItemPicture(which);
    } catch (const QuillonError& e) {
        window.Messages().ShowMessage(e.Text());
    }
}

// Reads and shows the item; false when there is none to show (an empty line, a file that is
// not there).
bool ShowItem(TForm_Main& window, const QString& fileName) {
    Ui::TForm_Main& ui = window.Form();
    // A line of items.lst that is no plain file name ("..\..\x") would lead outside the items
    // folder: nothing is extracted, read or changed for it.
    const bool plain = IsPlainFileName(fileName) && !fileName.trimmed().isEmpty();
    const GameFolder game = SessionGame();
    // Where a save puts it: the loose files of the layer written into.
    const QString gamePath = LayerPathOf(game, QStringLiteral("proto\\items\\"), fileName);
    // The copy the game loads, read in memory wherever it lies: nothing is copied into the
    // loose files until the user saves a change.
    const auto origin = plain ? LocateGameFile(game, QStringLiteral("proto\\items\\"), fileName, window.Messages())
                              : std::nullopt;
    // A line no layer has a prototype for is the mod's fault, not the program's: said, and
    // nothing on view, as for a damaged prototype.
    if (plain && !origin)
        throw IoError(Msg::Text(Msg::CannotUnpackFromMaster).arg(QStringLiteral("proto\\items\\") + fileName));
    const bool present = origin.has_value();
    ui.PageControl1->setVisible(present);
    ui.BitBtnSave->setVisible(present);
    if (!present)
        return false;

    ui.Image1->repaint();
    ui.Image2->repaint();
    window.View().row = ui.ListViewFiles->indexOfTopLevelItem(ui.ListViewFiles->currentItem());
    const std::shared_ptr<LayeredFiles> layers = game.Layers();
    const bool loose = origin->entry.layer == layers->Order().LooseLayer();
    if (loose)
        FileAttributes::SetArchiveAlone(origin->entry.path);
    const ItemPrototype item = ItemPrototypeOf(ReadGameFileAt(game, *origin, PrototypeSizeLimit + 1), fileName);
    if (loose)
        ApplyAttributePolicy(origin->entry.path, ReadOnlyAttrSetting);

    window.Fields().Show(item.bytes, window.Lists().ammo);
    ShowLightPercent(ui);
    ShowRest(ui, item);
    window.View().item = {gamePath, item};
    window.ShowLayer(layers->Order().Layers()[origin->entry.layer].name);
    window.Edits().ItemLoaded();
    SetItemControlsEnabled(ui, true);

    DrawPictureOfLoad(window, 1);
    DrawPictureOfLoad(window, 2);
    if (item.TypeCode() == int(ItemType::Armor)) {
        DrawPictureOfLoad(window, 3);
        DrawPictureOfLoad(window, 4);
    }
    return true;
}

} // namespace

void ForgetItemOnView(TForm_Main& window) {
    window.View().item = {};
    window.Edits().Forget();
    window.ShowLayer({});
    SetItemControlsEnabled(window.Form(), false);
}

void LoadItem(TForm_Main& window, const QString& fileName) {
    // Nothing is on view until the load completes; the controls are disabled only when it does
    // not (switching a hundred widgets off and on again would cost more than the load).
    window.View().item = {};
    try {
        if (!ShowItem(window, fileName))
            ForgetItemOnView(window);
    } catch (...) {
        ForgetItemOnView(window);
        throw;
    }
}
