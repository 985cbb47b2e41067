#pragma once

#include "exchange/ItemSheet.h"
#include "game/ItemOriginals.h"
#include "game/ObjectArt.h"
#include "items/NewItemFile.h"
#include "windows/KindPage.h"

#include <QFutureWatcher>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <optional>

class SheetHistory;
class TForm_Main;

// The main window's other kinds: the chooser above the catalogue ("ComboBoxKind"), and while a
// kind beside the items is chosen, its catalogue ("ListViewKind": every line of its list, named
// from its message file, marked as changed or new) in place of the items' and its page
// ("PanelKind") in place of the item view. Items stay as they are, and are the default.
class KindCatalogue : public QObject {
    Q_OBJECT
public:
    explicit KindCatalogue(TForm_Main& window);
    ~KindCatalogue() override;

    // The kind on show.
    ProtoKind Kind() const { return m_kind; }
    bool ShowsOtherKind() const { return m_kind != ProtoKind::Items; }
    // Shows the kind: its catalogue read anew with its first row on view, or the items again.
    void ChooseKind(ProtoKind kind);
    // Reads the kind on show again, keeping the row on view (its files were written elsewhere).
    void Reload();
    // The game's files changed under both catalogues (a save elsewhere, the code page, the
    // attribute policy): the kind on show is read again, the items are listed when they come back.
    void CatalogueChanged();
    // File > "New prototype": a prototype of the kind on show, appended to its list (taken out
    // of the archives first when it is not loose) and shown.
    void NewPrototype();
    // File > "Duplicate": a new prototype of the kind from the one on view, every byte copied but
    // its PID and message number (its list line appended, as New has it); its name and
    // description copied as an edit that the save writes to its own message numbers.
    void DuplicatePrototype();
    // "Save": writes the edits of the prototype on view.
    void Save();
    // Whether the prototype on view holds edits not saved yet, or typing not taken yet.
    bool HasEdits() const;
    // Item > "Changes from the original..." and "Revert to the original..." for the prototype on
    // view, enabled while its row is marked as changed.
    bool OnViewChanged() const;
    void ShowChanges();
    void Revert();
    // The steps of the edits on the kinds' pages this session (Edit > Undo / Redo); a saved
    // step of a prototype not on view brings it on view, its kind chosen. Typing not taken yet
    // is taken first, as a step of its own.
    SheetHistory& History() { return *m_history; }
    void Undo();
    void Redo();
    // Waits until the rows' marks are shown (tests).
    void WaitForMarks();
    // The prototypes listed, nothing while the items are on show, and the art list their
    // catalogue pictures are named in.
    const ItemSheet* Sheet() const { return m_sheet; }
    const QStringList& ArtLines() const { return m_art; }

private:
    // Writes a new prototype of the kind on show into the layer written into, with its list
    // line, by `create` (given the kind's folder there and the list the game loads).
    CreatedItem WriteNewPrototype(
        const std::function<CreatedItem(const QString& folder, const std::optional<QByteArray>& list)>& create);
    void ShowRows(int keepRow);
    // Reads the kind's prototypes anew into its sheet; the steps not saved go with the old one.
    void ReadSheet(ProtoKind kind, std::optional<ItemSheet> read = std::nullopt);
    // Chooses the kind and the row of `item` of `sheet`, for a saved step to be taken there.
    bool Bring(const ItemSheet& sheet, qsizetype item);
    // A step put values back into `item`: it is shown, named in its row, and the state follows.
    void Restored(qsizetype item);
    // The saved prototypes' names in their rows, the page and the marks anew.
    void ShowSaved();
    void SelectRow();
    void StartMarks();
    void ShowItemView(bool shown);
    int RowOnView() const;
    // A critter's standing picture by its art FID (critters.lst, out of critter.dat) and its
    // talking head by its head FID (heads.lst, out of the archives), each the not-found picture
    // where the game has none; nothing for the other kinds.
    QList<KindPage::Picture> Pictures(ProtoKind kind, const QByteArray& bytes) const;
    // The prototype on view as the game's archives hold it, with their texts; nothing when none
    // is on view or the game has no original of it.
    std::optional<GameItem> OriginalOnView() const;

    TForm_Main& m_window;
    KindPage* m_page = nullptr;
    SheetHistory* m_history = nullptr;
    ProtoKind m_kind = ProtoKind::Items;
    // Each kind's prototypes as last listed, kept for the session: the history's steps name them.
    std::array<std::optional<ItemSheet>, ProtoKinds.size()> m_sheets;
    ItemSheet* m_sheet = nullptr; // the kind's on show, none while the items are
    QList<QPointer<QWidget>> m_hiddenItemView; // the item view's widgets hidden while a kind is on show
    QFutureWatcher<QList<ItemMark>> m_marks;
    QList<QFuture<QList<ItemMark>>> m_droppedMarks; // runs replaced by a newer one, waited for at the end
    // The art list of the kind's catalogue pictures (CatalogueArtListOf), and for the critters
    // art\heads\heads.lst, read when the kind is chosen.
    QStringList m_art;
    QStringList m_heads;
    bool m_itemsStale = false;
    int m_generation = 0; // listings so far: marks worked out for an earlier one are not shown
};
