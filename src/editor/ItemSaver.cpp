#include "editor/ItemSaver.h"

#include "editor/CatalogueMarks.h"
#include "editor/ItemCatalogue.h"
#include "editor/EditTracking.h"
#include "editor/ItemForm.h"
#include "editor/TForm_Main.h"
#include "formats/ItemTextCheck.h"
#include "formats/ListFile.h"
#include "game/Catalogue.h"
#include "game/MessageCache.h"
#include "game/LayerWrite.h"
#include "game/LayeredFiles.h"
#include "game/unpack.h"
#include "items/ItemPrototype.h"
#include "items/ItemPrototypeSave.h"
#include "platform/Errors.h"
#include "platform/FolderLock.h"
#include "platform/GamePath.h"
#include "platform/Messages.h"
#include "platform/UiServices.h"
#include "session/ProgramState.h"
#include "ui_Form_Main.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTextEdit>
#include <QTreeWidget>

#include <optional>

namespace {

// A picture list file that has gone since start-up: warned about, and its picture is not
// stored whatever the list shows. True when the file is there.
bool PictureListPresent(TForm_Main& window, const char* relative) {
    const GameFolder game = SessionGame();
    const QString list = game.Path(QLatin1String(relative));
    // "\data\art\items\items.lst": found through the load order, as the game finds it.
    const QString inner = QString::fromLatin1(relative).mid(QStringLiteral("\\data\\").size());
    const qsizetype split = inner.lastIndexOf(QLatin1Char('\\')) + 1;
    if (LocateGameFile(game, inner.left(split), inner.mid(split), window.Messages()))
        return true;
    window.Messages().ShowMessage(Msg::Text(Msg::NoFileWarning).arg(list));
    return false;
}

// The description as the message file will hold it: one line, in the game's code page.
QByteArray CheckedDescription(const QTextEdit* editor, const GameCodePage& codePage) {
    // The raw text keeps no-break spaces, which the plain text would turn into blanks.
    QString description = editor->document()->toRawText();
    for (const QChar separator : {QChar(QChar::ParagraphSeparator), QChar(QChar::LineSeparator)})
        description.replace(separator, QLatin1Char('\n'));
    return CheckedItemText(JoinedDescription(description), Msg::Text(Msg::DescriptionBox), codePage);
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
    if (!window.View().item.IsOnView())
        return; // nothing on view: nothing to write
    SaveItem(window, NativePath(window.View().item.path));
    // The catalogue names the item as saved, and the search finds it by that name at once.
    const QString fileName = QFileInfo(window.View().item.path).fileName();
    for (int i = 0; i < ui.ListViewFiles->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* row = ui.ListViewFiles->topLevelItem(i);
            row->text(0).compare(fileName, Qt::CaseInsensitive) == 0 && row->text(1) != ui.Edit_item_name->text())
            row->setText(1, ui.Edit_item_name->text());
    ShowRowsHolding(ui.ListViewFiles, ui.EditSearch->text());
    // The game loads the saved copy now: the layer written into.
    window.ShowLayer(SessionGame().Layers()->LooseLayerName());
    if (window.View().item.item.TypeCode() == int(ItemType::Ammo))
        window.RebuildAmmoTable(); // once more, as the save has already done: the list shows the new name

    window.SetEditPending(false);
    window.Marks().Start(); // the saved item may differ from the original now, or no more
    ui.Image1->repaint();
    ui.Image2->repaint();
    ui.ListViewFiles->setFocus();
}

void SaveItem(TForm_Main& window, const QString& path) {
    Ui::TForm_Main& ui = window.Form();
    const EditTracking& edits = window.Edits();

    // Another Quillon may not change the item or its texts while this one reads and writes them.
    const FolderLock lock(NativePath(GameDirectory));
    // Everything is checked before anything is written.
    const QString cache = SessionItemTexts();
    const int number = window.View().item.item.MessageNumber();
    // A text is saved when the user changed it; both are for an item the message file has no
    // name for yet (a new one), so that the game finds its description too.
    const bool newItem = !HasMessage(cache, number);
    std::optional<QByteArray> name;
    std::optional<QByteArray> description;
    const GameFolder game = SessionGame();
    const GameCodePage codePage = game.codePage;
    if (newItem || edits.Changed(ui.Edit_item_name))
        name = CheckedItemText(ui.Edit_item_name->text(), Msg::Text(Msg::ItemNameBox), codePage);
    if (newItem || edits.Changed(ui.Editor))
        description = CheckedDescription(ui.Editor, codePage);
    if (!QFileInfo(cache).isFile())
        throw IoError(Msg::Text(Msg::FileNotFound));
    const bool groundList = PictureListPresent(window, GroundPictureListPath);
    const bool inventoryList = PictureListPresent(window, InventoryPictureListPath);
    const auto stored = [&](const QWidget* control) {
        if ((control == ui.ComboBoxGroundFrame && !groundList) || (control == ui.ComboBoxInventoryFrame && !inventoryList))
            return false;
        return edits.Changed(control);
    };
    // A save the game would not see, as a layer above the one written into holds the file, is none.
    RefuseHiddenWrite(game, QStringLiteral("proto\\items\\"), QFileInfo(path).fileName(), window.Messages());
    if (name || description)
        RefuseHiddenWrite(game, game.ArchivedTextFolder(), QStringLiteral("pro_item.msg"), window.Messages());
    const QByteArray& loaded = window.View().item.item.bytes;
    const QByteArray edited = window.Fields().Stored(loaded, stored, window.Lists().ammo);

    // The prototype first, whole: the texts follow only once it is safely written. What another
    // program changed in it since the load stays; only the user's changes are stored on top.
    window.View().item.item.bytes =
        SaveItemPrototype(game.WriteWithin(), path, loaded, edited, ReadOnlyAttrSetting, window.Messages());
    if (name || description)
        SaveItemTexts(cache, number, name, description);
    window.Edits().ItemSaved();
    if (window.View().item.item.TypeCode() == int(ItemType::Ammo))
        window.RebuildAmmoTable();
}
