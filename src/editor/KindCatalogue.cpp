#include "editor/KindCatalogue.h"

#include "editor/CatalogueMarks.h"
#include "editor/HiddenCopyOffer.h"
#include "editor/ItemCatalogue.h"
#include "editor/ItemTableData.h"
#include "editor/OriginalCommands.h"
#include "editor/PicturePreviews.h"
#include "editor/TForm_Main.h"
#include "exchange/ItemSheetSave.h"
#include "formats/FrmPicture.h"
#include "formats/ListFile.h"
#include "game/CatalogueThumbnails.h"
#include "game/ObjectArt.h"
#include "game/LayerWrite.h"
#include "game/unpack.h"
#include "items/ItemPrototype.h"
#include "items/NewItemFile.h"
#include "items/KindFields.h"
#include "items/KindLists.h"
#include "platform/Errors.h"
#include "platform/FileAttributes.h"
#include "platform/FolderLock.h"
#include "platform/GamePath.h"
#include "platform/Messages.h"
#include "platform/UiServices.h"
#include "session/ProgramState.h"
#include "ui_Form_Main.h"
#include "windows/KindPage.h"
#include "windows/SheetHistory.h"

#include <QComboBox>
#include <QLineEdit>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QtConcurrent/QtConcurrentRun>

KindCatalogue::KindCatalogue(TForm_Main& window) : QObject(&window), m_window(window) {
    Ui::TForm_Main& ui = window.Form();
    for (const ProtoKindInfo& kind : ProtoKinds)
        ui.ComboBoxKind->addItem(KindCaption(kind.kind));
    m_page = new KindPage(*ui.PanelKind, window.Messages());
    m_page->SetPictures([this](ProtoKind kind, const QByteArray& bytes) { return Pictures(kind, bytes); });
    m_history = new SheetHistory(
        [this](ItemSheet& sheet) {
            const QStringList failures = SaveItemSheet(SessionGame(), sheet, m_window.Messages());
            ShowSaved();
            return failures;
        },
        [this] { return HasEdits(); }, this);
    m_page->SetHistory(*m_history);
    m_history->SetBring([this](ItemSheet& sheet, qsizetype item) { return Bring(sheet, item); });
    connect(m_history, &SheetHistory::Restored, this, [this](ItemSheet* sheet, qsizetype item) {
        if (sheet == m_sheet) // a saved step's kind is brought on show before it is taken
            Restored(item);
    });
    connect(m_page, &KindPage::Edited, this, [this] { m_window.SetEditPending(true); });
    connect(m_page, &KindPage::Refused, this, [this] { m_window.SetEditPending(HasEdits()); });
    connect(m_page, &KindPage::SaveClicked, this, [this] { m_window.BitBtnSaveClick(); });
    connect(ui.ListViewKind, &QTreeWidget::currentItemChanged, this, [this] { SelectRow(); });
    connect(&m_marks, &QFutureWatcher<QList<ItemMark>>::finished, this, [this] {
        if (m_marks.future().resultCount() == 0 || m_marks.property("generation").toInt() != m_generation)
            return;
        const QList<ItemMark> marks = m_marks.result();
        QTreeWidget* list = m_window.Form().ListViewKind;
        const QSignalBlocker quiet(list->model());
        for (int i = 0; i < list->topLevelItemCount() && i < marks.size(); ++i)
            CatalogueMarks::SetMark(list->topLevelItem(i), marks[i]);
        list->viewport()->update();
        UpdateOriginalCommands(m_window);
    });
}

KindCatalogue::~KindCatalogue() {
    m_marks.waitForFinished();
    for (QFuture<QList<ItemMark>>& run : m_droppedMarks)
        run.waitForFinished();
}

void KindCatalogue::ChooseKind(ProtoKind kind) {
    Ui::TForm_Main& ui = m_window.Form();
    if (kind == ProtoKind::Items) {
        m_kind = kind;
        m_sheet = nullptr;
        ++m_generation;
        m_page->Show(nullptr, -1);
        ShowItemView(true);
        m_window.ShowLayer(m_window.View().layer); // the item's again, not the kind's
        ShowRowsHolding(ui.ListViewFiles, ui.EditSearch->text());
        if (m_itemsStale) {
            m_itemsStale = false;
            RefreshItemListKeepingRow(m_window);
        }
        return;
    }
    // Read before anything changes: a kind that cannot be read leaves the window as it was.
    ItemSheet sheet = ReadKindSheet(m_window, kind);
    // The art lists of the kind's pictures, as the game loads them: those its FIDs are chosen from.
    m_art = sheet.Lists().Rows(KindLists::Art);
    m_heads = sheet.Lists().Rows(KindLists::Heads).mid(1); // after "None"
    ReadSheet(kind, std::move(sheet));
    m_kind = kind;
    ShowItemView(false);
    ShowRows(0);
}

void KindCatalogue::Reload() {
    if (!ShowsOtherKind())
        return;
    QTreeWidget* list = m_window.Form().ListViewKind;
    const int row = list->indexOfTopLevelItem(list->currentItem());
    ReadSheet(m_kind);
    ShowRows(row);
}

void KindCatalogue::ReadSheet(ProtoKind kind, std::optional<ItemSheet> read) {
    if (!read)
        read.emplace(ReadKindSheet(m_window, kind));
    m_history->DropUnsaved(); // on the sheet they were taken on
    // In the same place: the steps keep naming the kind's sheet.
    m_sheets[size_t(kind)].emplace(std::move(*read));
    m_sheet = &*m_sheets[size_t(kind)];
}

bool KindCatalogue::Bring(const ItemSheet& sheet, qsizetype item) {
    const auto kind = std::find_if(m_sheets.begin(), m_sheets.end(),
                                   [&sheet](const std::optional<ItemSheet>& kept) { return kept && &*kept == &sheet; });
    if (kind == m_sheets.end())
        return false;
    const ProtoKind wanted = ProtoKind(kind - m_sheets.begin());
    if (wanted != m_kind) {
        m_window.ChooseKind(wanted);
        const QSignalBlocker quiet(m_window.Form().ComboBoxKind);
        m_window.Form().ComboBoxKind->setCurrentIndex(int(m_kind));
    }
    QTreeWidget* list = m_window.Form().ListViewKind;
    QTreeWidgetItem* row = list->topLevelItem(int(item));
    if (m_kind != wanted || !row)
        return false;
    if (row->isHidden())
        m_window.Form().EditSearch->clear(); // a row the search hides cannot be on view
    if (list->currentItem() != row) {
        const QSignalBlocker quiet(list);
        list->setCurrentItem(row);
        SelectRow();
    }
    list->scrollToItem(row);
    return true;
}

void KindCatalogue::CatalogueChanged() {
    m_itemsStale = true;
    Reload();
}

void KindCatalogue::ShowItemView(bool shown) {
    Ui::TForm_Main& ui = m_window.Form();
    if (!shown) {
        // Everything of the item view goes; what was hidden already stays hidden on the way back.
        if (m_hiddenItemView.isEmpty())
            for (QWidget* child : ui.ClientArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (!child->isHidden() && child != ui.ComboBoxKind && child != ui.EditSearch &&
                    child != ui.ListViewKind && child != ui.PanelKind) {
                    m_hiddenItemView.append(child);
                    child->hide();
                }
        ui.ListViewKind->show();
        ui.PanelKind->show();
        ui.PanelKind->raise();
        return;
    }
    ui.ListViewKind->hide();
    ui.PanelKind->hide();
    for (const QPointer<QWidget>& child : m_hiddenItemView)
        if (child)
            child->show();
    m_hiddenItemView.clear();
}

void KindCatalogue::ShowRows(int keepRow) {
    Ui::TForm_Main& ui = m_window.Form();
    QTreeWidget* list = ui.ListViewKind;
    ++m_generation;
    {
        const QSignalBlocker quiet(list);
        list->setUpdatesEnabled(false);
        list->clear();
        QList<QTreeWidgetItem*> rows;
        rows.reserve(m_sheet->Items().size());
        for (qsizetype i = 0; i < m_sheet->Items().size(); ++i)
            rows.append(new QTreeWidgetItem(QStringList{m_sheet->Items()[i].fileName, m_sheet->Name(i)}));
        list->addTopLevelItems(rows);
        ShowRowsHolding(list, ui.EditSearch->text());
        list->setUpdatesEnabled(true);
    }
    QTreeWidgetItem* row = list->topLevelItem(keepRow >= 0 ? keepRow : 0);
    if (!row)
        row = list->topLevelItem(0);
    {
        const QSignalBlocker quiet(list);
        list->setCurrentItem(row);
    }
    SelectRow();
    StartMarks();
}

int KindCatalogue::RowOnView() const {
    QTreeWidget* list = m_window.Form().ListViewKind;
    return m_sheet ? list->indexOfTopLevelItem(list->currentItem()) : -1;
}

void KindCatalogue::SelectRow() {
    const int row = RowOnView();
    m_page->Show(m_sheet, row);
    m_window.ShowLayer(m_sheet && row >= 0 ? m_sheet->Items()[row].layer : QString());
    UpdateOriginalCommands(m_window);
}

bool KindCatalogue::OnViewChanged() const {
    return RowOnView() >= 0 && CatalogueMarks::MarkOf(m_window.Form().ListViewKind->currentItem()) == ItemMark::Changed;
}

std::optional<GameItem> KindCatalogue::OriginalOnView() const {
    const int row = RowOnView();
    if (row < 0 || m_sheet->Items()[row].path.isEmpty())
        return std::nullopt;
    const GameOriginals originals = GameOriginals::Read(SessionGame(), m_kind);
    GameItem original = m_sheet->Items()[row];
    const auto bytes = originals.Prototype(original.fileName);
    if (!bytes)
        return std::nullopt;
    const qint32 number = MessageNumberIn(*bytes).value_or(0);
    original.item.bytes = *bytes;
    original.name = originals.Text(number);
    original.description = originals.Text(number + 1);
    return original;
}

void KindCatalogue::ShowChanges() {
    const auto original = OriginalOnView();
    if (!original)
        return;
    const GameItem& now = m_sheet->Items()[RowOnView()];
    const QList<FieldChange> changes = ChangedFields(original->item.bytes, original->name, original->description,
                                                     now.item.bytes, now.name, now.description, m_sheet->Lists(), m_kind);
    QStringList lines;
    for (const FieldChange& change : changes)
        lines.append(ShownChangeLine(change, m_sheet->Lists()));
    m_window.Messages().ShowMessage(changes.isEmpty()
                                        ? Msg::Text(Msg::NoChangesFromOriginal).arg(now.fileName)
                                        : Msg::Text(Msg::ChangesFromOriginal).arg(now.fileName, lines.join(QLatin1Char('\n'))));
}

void KindCatalogue::Revert() {
    const auto original = OriginalOnView();
    if (!original || !m_window.Questions().Confirm(Msg::Text(Msg::RevertQuestion).arg(original->fileName)))
        return;
    const GameItem& now = m_sheet->Items()[RowOnView()];
    const GameFolder game = SessionGame();
    {
        const FolderLock lock(NativePath(game.directory));
        RefuseHiddenWrite(game, QStringLiteral("proto\\") + QLatin1String(InfoOf(m_kind).folder) + QLatin1Char('\\'),
                          original->fileName, m_window.Messages());
        WriteItemPrototype(game.WriteWithin(), original->path, original->item.bytes, game.attributePolicy,
                           m_window.Messages());
        // Only texts that differ: the message file is rewritten only when one does.
        ItemChange texts;
        if (now.name != original->name)
            texts.name = original->name;
        if (now.description != original->description)
            texts.description = original->description;
        if (texts.name || texts.description)
            WriteKindMessageTexts(game, m_kind, {*original}, {&texts}, m_window.Messages());
    }
    Reload(); // the page, the row's name and the marks anew
}

namespace {

// A head FID's picture in art\heads\, as the game names it: the line's name, the reaction of
// the FID's animation code and, for a fidget, its number; empty for a code the game has none for.
QString HeadFileName(const QString& base, qint32 fid) {
    static constexpr char Reaction[] = "gggnnnbbbgnb";
    static constexpr char Kind[] = "vfngfbnfvppp";
    const int code = (fid >> 16) & 0xFF;
    if (base.isEmpty() || code >= int(sizeof(Kind) - 1))
        return {};
    const QString suffix = Kind[code] == 'f' ? QStringLiteral("f%1").arg((fid >> 12) & 0xF) : QString(QLatin1Char(Kind[code]));
    return base + QLatin1Char(Reaction[code]) + suffix + QStringLiteral(".frm");
}

constexpr QSize HeadFrame(388, 200); // a talking head's frame
constexpr QSize ObjectPreview(220, 160); // a scenery, wall, tile or misc object's first frame
constexpr QSize HeadPreview(137, 71);

} // namespace

QList<KindPage::Picture> KindCatalogue::Pictures(ProtoKind kind, const QByteArray& bytes) const {
    const auto field = [kind, &bytes](const char* name) {
        return bytes.isEmpty() ? -1 : FieldValue(bytes, KindFieldOfType(kind, QLatin1String(name), 0)->field);
    };
    const auto line = [](const QStringList& rows, qint32 fid) {
        const qint32 index = fid & 0xFFF;
        return fid != -1 && index < rows.size() ? ArtBaseName(rows[index]) : QString();
    };
    if (ObjectArtOf(kind)) {
        // The object as the game draws it, its picture read through the load order in memory
        // (nothing is taken out into the loose files).
        QImage picture = NewPreviewImage(ObjectPreview);
        const ArtFile art = CataloguePictureOf(kind, bytes, m_art);
        // Art the game lacks shows as not found, a damaged picture as far as it could be drawn.
        try {
            const auto frm = IsPlainFileName(art.name)
                                 ? ReadGamePicture(SessionGame(), art.folder, art.name, m_window.Messages())
                                 : std::nullopt;
            if (frm)
                DrawFrmFrame(picture, *frm, FramePlacement::AtOffsets);
            else
                DrawNotFoundPreview(picture);
        } catch (const QuillonError&) {
        }
        return {{"ImageKindArt", picture}};
    }
    if (kind != ProtoKind::Critters)
        return {};
    // The picture `fileName` of `folder` drawn into `picture`; the not-found picture for none.
    const auto draw = [this](QImage picture, const QString& folder, const QString& fileName, bool critterArchive) {
        // Art the game lacks shows as not found, a damaged picture as far as it could be drawn,
        // without a word on every row.
        std::optional<QByteArray> bytes;
        try {
            bytes = GamePicture(m_window, folder, fileName, critterArchive);
        } catch (const QuillonError&) {
        }
        try {
            if (bytes)
                DrawFrmFrame(picture, *bytes);
            else
                DrawNotFoundPreview(picture);
        } catch (const QuillonError&) {
        }
        return picture;
    };
    // The standing picture of the art's line ("hmjmps" -> hmjmpsaa.frm), out of critter.dat.
    const ArtFile art = CataloguePictureOf(kind, bytes, m_art);
    const QImage artPicture =
        draw(NewPreviewImage(PreviewSize(PicturePreview::MaleWorn)), art.folder, art.name, true);
    // The talking head, drawn whole and shown smaller; none for a critter without one (-1).
    const qint32 headFid = field("HeadFid");
    const QImage headPicture = draw(NewPreviewImage(HeadFrame), QStringLiteral("art\\heads\\"),
                                    HeadFileName(line(m_heads, headFid), headFid), false);
    return {{"ImageKindArt", artPicture},
            {"ImageKindHead", headPicture.scaled(HeadPreview, Qt::KeepAspectRatio, Qt::SmoothTransformation)}};
}

CreatedItem KindCatalogue::WriteNewPrototype(
    const std::function<CreatedItem(const QString& folder, const std::optional<QByteArray>& list)>& create) {
    const GameFolder game = SessionGame();
    const QString kindFolder = QLatin1String(InfoOf(m_kind).folder);
    const QString archived = QStringLiteral("proto\\") + kindFolder + QLatin1Char('\\');
    const FolderLock lock(NativePath(game.directory));
    const QString list = kindFolder + QStringLiteral(".lst");
    RefuseHiddenWrite(game, archived, list, m_window.Messages());
    // A fresh game keeps the other kinds in master.dat alone: the new line goes into the list
    // the game loads, copied into the layer with it.
    const CreatedItem created =
        create(LayerPathOf(game, archived), LayerFileOf(game, archived, list, m_window.Messages()).bytes);
    ApplyAttributePolicy(created.path, game.attributePolicy); // as every saved prototype gets
    return created;
}

void KindCatalogue::NewPrototype() {
    if (!ShowsOtherKind())
        return;
    const CreatedItem created = WriteNewPrototype([this](const QString& folder, const std::optional<QByteArray>& list) {
        return CreateNewKindFiles(folder, m_kind, list);
    });
    ReadSheet(m_kind);
    ShowRows(created.number - 1); // its line of the list
}

void KindCatalogue::DuplicatePrototype() {
    const int onView = RowOnView();
    if (!ShowsOtherKind() || onView < 0 || !m_sheet->Items()[onView].IsLoaded())
        return;
    const QByteArray source = m_sheet->Bytes(onView);
    const QString name = m_sheet->Name(onView);
    const QString description = m_sheet->Description(onView);
    const CreatedItem created = WriteNewPrototype([&](const QString& folder, const std::optional<QByteArray>& list) {
        return CreateKindCopyFiles(folder, m_kind, source, list);
    });
    ReadSheet(m_kind);
    ShowRows(created.number - 1);
    // Its texts go to its own message numbers with the save, as a step of their own.
    const qsizetype copy = created.number - 1;
    const QString sourceName = name.trimmed().isEmpty() ? m_sheet->Items()[onView].fileName : name.trimmed();
    m_history->Record(*m_sheet, {copy}, Msg::Text(Msg::DuplicateStep).arg(sourceName), [&] {
        m_sheet->SetName(copy, name);
        m_sheet->SetDescription(copy, description);
    });
    m_page->Show(m_sheet, copy);
    m_window.SetEditPending(true);
    if (auto* box = m_window.Form().PanelKind->findChild<QLineEdit*>(QStringLiteral("EditKindName"))) {
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    }
}

void KindCatalogue::StartMarks() {
    if (!m_sheet || GameDirectory.isEmpty())
        return;
    // A run still going is left to end on its own (the window does not wait for it); its marks,
    // of an earlier listing, are not shown.
    if (m_marks.isRunning())
        m_droppedMarks.append(m_marks.future());
    m_droppedMarks.removeIf([](const QFuture<QList<ItemMark>>& run) { return run.isFinished(); });
    m_marks.setProperty("generation", m_generation);
    const GameFolder game = SessionGame();
    const ProtoKind kind = m_kind;
    const QList<GameItem> items = m_sheet->Items();
    m_marks.setFuture(QtConcurrent::run([game, kind, items] {
        try {
            return KindMarks(game, kind, items);
        } catch (const QuillonError&) {
            return QList<ItemMark>(); // an archive that cannot be read leaves the rows unmarked
        }
    }));
}

void KindCatalogue::WaitForMarks() {
    m_marks.waitForFinished();
    QCoreApplication::sendPostedEvents(&m_marks);
    QCoreApplication::processEvents();
}

bool KindCatalogue::HasEdits() const {
    return m_sheet && (!m_sheet->Changes().isEmpty() || m_page->HasUntakenText());
}

void KindCatalogue::Save() {
    if (!m_sheet || !m_page->TakeTexts())
        return;
    if (RowOnView() >= 0)
        OfferToRemoveHiddenCopy(m_window,
                                QStringLiteral("proto\\") + QLatin1String(InfoOf(m_kind).folder) + QLatin1Char('\\'),
                                m_sheet->Items()[RowOnView()].fileName);
    const QStringList failures = SaveItemSheet(SessionGame(), *m_sheet, m_window.Messages());
    m_history->Saved();
    ShowSaved();
    if (!failures.isEmpty())
        m_window.Messages().ShowMessage(Msg::Text(Msg::KindNotSaved).arg(failures.join(QLatin1Char('\n'))));
}

void KindCatalogue::ShowSaved() {
    QTreeWidget* list = m_window.Form().ListViewKind;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(1) != m_sheet->Name(i))
            list->topLevelItem(i)->setText(1, m_sheet->Name(i));
    SelectRow();
    m_window.SetEditPending(HasEdits());
    ++m_generation;
    StartMarks();
}

void KindCatalogue::Undo() {
    // Typing not taken yet is a step of its own first; typing that cannot be taken is said, and
    // nothing undone.
    if (m_page->HasUntakenText() && !m_page->TakeTexts())
        return;
    m_history->Undo();
    m_window.SetEditPending(HasEdits());
}

void KindCatalogue::Redo() {
    if (m_page->HasUntakenText() && !m_page->TakeTexts())
        return;
    m_history->Redo();
    m_window.SetEditPending(HasEdits());
}

void KindCatalogue::Restored(qsizetype item) {
    QTreeWidget* list = m_window.Form().ListViewKind;
    QTreeWidgetItem* row = list->topLevelItem(int(item));
    if (!row)
        return;
    row->setText(1, m_sheet->Name(item));
    // The step's prototype on view, as the list's choice shows it.
    if (RowOnView() != item) {
        const QSignalBlocker quiet(list);
        list->setCurrentItem(row);
    }
    SelectRow();
    m_window.SetEditPending(HasEdits());
}
