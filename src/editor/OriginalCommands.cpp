/*
 * Compares the prototype on view with the game's original and puts that original back on request.
 * Both commands hand over to the kind catalogue while it is on show; otherwise they fetch the
 * original's bytes and texts through one helper and stop when there is none. Reverting writes the
 * prototype first, then the texts that differ, then tells the edit history, and lists the items
 * again last.
 */
#include "editor/OriginalCommands.h"

#include "editor/CatalogueMarks.h"
#include "editor/EditTracking.h"
#include "editor/ItemCatalogue.h"
#include "editor/KindCatalogue.h"
#include "editor/TForm_Main.h"
#include "game/Catalogue.h"
#include "game/ItemOriginals.h"
#include "game/LayerWrite.h"
#include "game/MessageCache.h"
#include "items/ItemPrototype.h"
#include "platform/FolderLock.h"
#include "platform/GamePath.h"
#include "platform/Messages.h"
#include "session/AppContext.h"
#include "session/ProgramState.h"
#include "ui_Form_Main.h"

#include <QFileInfo>
#include <QTreeWidget>

namespace {

// NativePath comes first because the game's paths use backslashes, which QFileInfo does not split
// at on every platform.
QString FileOnView(TForm_Main& window) { return QFileInfo(NativePath(window.View().item.path)).fileName(); }

struct Original {
    QByteArray bytes;
    QByteArray name;
    QByteArray description;
};

// The item on view's original; nothing when the game has none.
std::optional<Original> OriginalOnView(TForm_Main& window) {
    const GameOriginals originals = GameOriginals::Read(SessionGame());
    const auto bytes = originals.Prototype(FileOnView(window));
    if (!bytes)
        return std::nullopt;
    // The description sits one number after the name: message number 100 gives the name at 100 and
    // the description at 101.
    const qint32 number = MessageNumberIn(*bytes).value_or(0);
    return Original{*bytes, originals.Text(number), originals.Text(number + 1)};
}

} // namespace

void UpdateOriginalCommands(TForm_Main& window) {
    Ui::TForm_Main& ui = window.Form();
    const auto mark = CatalogueMarks::MarkOf(ui.ListViewFiles->currentItem());
    const bool changed = window.Kinds().ShowsOtherKind() ? window.Kinds().OnViewChanged()
                                                         : window.View().item.IsOnView() && mark == ItemMark::Changed;
    ui.ChangesFromOriginal1->setEnabled(changed);
    ui.RevertToOriginal1->setEnabled(changed);
}

void ShowChangesFromOriginal(TForm_Main& window) {
    if (window.Kinds().ShowsOtherKind()) {
        window.Kinds().ShowChanges();
        return;
    }
    if (!window.View().item.IsOnView())
        return;
    const auto original = OriginalOnView(window);
    if (!original)
        return;
    // The present texts are read under the number the item holds now, which an edit may have moved
    // away from the original's.
    const qint32 number = window.View().item.item.MessageNumber();
    const QString cache = SessionItemTexts();
    const QList<FieldChange> changes =
        ChangedFields(original->bytes, original->name, original->description, window.View().item.item.bytes,
                      ReadMessageText(cache, number), ReadMessageText(cache, number + 1), window.Lists());
    QStringList lines;
    for (const FieldChange& change : changes)
        lines.append(ShownChangeLine(change, window.Lists()));
    // The two-argument arg fills both places in one pass, so a "%1" inside an item's text is not
    // taken for a placeholder.
    window.Messages().ShowMessage(changes.isEmpty() ? Msg::Text(Msg::NoChangesFromOriginal).arg(FileOnView(window))
                                                    : Msg::Text(Msg::ChangesFromOriginal)
                                                          .arg(FileOnView(window), lines.join(QLatin1Char('\n'))));
}

void RevertToOriginal(TForm_Main& window) {
    if (window.Kinds().ShowsOtherKind()) {
        window.Kinds().Revert();
        return;
    }
    if (!window.View().item.IsOnView())
        return;
    const auto original = OriginalOnView(window);
    if (!original || !window.Questions().Confirm(Msg::Text(Msg::RevertQuestion).arg(FileOnView(window))))
        return;
    const QString path = NativePath(window.View().item.path);
    // Taken only after the user has answered, then held to the end, so that the prototype, its
    // texts and the new listing fall under one lock.
    const FolderLock lock(NativePath(GameDirectory));
    const GameFolder game = SessionGame();
    // Comes before the first write, so a refusal leaves both the prototype and the texts
    // untouched.
    RefuseHiddenWrite(game, QStringLiteral("proto\\items\\"), FileOnView(window), window.Messages());
    WriteItemPrototype(game.WriteWithin(), path, original->bytes, ReadOnlyAttrSetting, window.Messages());
    // Only texts that differ are saved: one saved unchanged would still be rewritten at close.
    const QString cache = SessionItemTexts();
    // The original's number, not the edited one, since the restored prototype points there: with
    // 100 in the original and 200 in the edited copy, texts 100 and 101 are put back and 200 and
    // 201 stay as they are.
    const qint32 number = FieldValue(original->bytes, ProtoLayout::Common::MessageNumber);
    const auto differing = [](const QByteArray& now, const QByteArray& wanted) {
        return now == wanted ? std::nullopt : std::optional<QByteArray>(wanted);
    };
    const auto name = differing(ReadMessageText(cache, number), original->name);
    const auto description = differing(ReadMessageText(cache, number + 1), original->description);
    if (name || description)
        SaveItemTexts(cache, number, name, description);
    // The steps saved before name values the revert has put back otherwise.
    window.Edits().Reverted(FileOnView(window));
    RefreshItemListKeepingRow(window); // the row's name, the item shown again, the marks anew
}
