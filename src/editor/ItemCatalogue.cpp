#include "editor/ItemCatalogue.h"

#include "editor/CatalogueMarks.h"
#include "editor/ItemLoader.h"
#include "editor/KindCatalogue.h"
#include "editor/TForm_Main.h"
#include "windows/PictureGrid.h"
#include "exchange/GameFolderItems.h"
#include "formats/ProtoLayout.h"
#include "formats/TextCodec.h"
#include "game/AmmoTable.h"
#include "formats/ListFile.h"
#include "game/Catalogue.h"
#include "game/GameItems.h"
#include "game/MessageCache.h"
#include "game/unpack.h"
#include "platform/Errors.h"
#include "platform/FileAttributes.h"
#include "platform/GamePath.h"
#include "platform/Messages.h"
#include "session/ProgramState.h"
#include "session/TForm_Splash.h"
#include "ui_Form_Main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QTreeWidget>

#include <memory>

namespace {

// The progress splash of a listing, and the hourglass, for as long as it lives.
class ListingProgressWindow {
public:
    explicit ListingProgressWindow(int maximum) {
        if (!SplashReference) {
            m_own = std::make_unique<TForm_Splash>();
            SplashReference = m_own.get();
            SplashReference->CentreOver(SplashReference->parentWidget());
            SplashReference->show();
            SplashReference->RepaintNow();
        }
        m_bar = SplashReference->ProgressBar_splash();
        m_bar->setRange(0, qMax(maximum, 1));
        m_bar->setValue(0);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~ListingProgressWindow() {
        QApplication::restoreOverrideCursor();
        if (SplashReference) {
            SplashReference->hide();
            SplashReference = nullptr;
        }
    }
    void Step() {
        const int value = qMin(++m_steps, m_bar->maximum());
        // Setting and painting each of ten thousand steps would cost more than the listing
        // itself: the bar moves by whole percents, painted at most 25 times a second.
        const int percent = int(qint64(value) * 100 / m_bar->maximum());
        if (percent == m_setPercent)
            return;
        m_setPercent = percent;
        m_bar->setValue(value);
        if (percent != m_shownPercent && (!m_painted.isValid() || m_painted.elapsed() >= 40)) {
            m_shownPercent = percent;
            SplashReference->RepaintNow();
            m_painted.start();
        }
    }

private:
    std::unique_ptr<TForm_Splash> m_own;
    QProgressBar* m_bar = nullptr;
    int m_steps = 0;
    int m_setPercent = 0;
    int m_shownPercent = 0;
    QElapsedTimer m_painted;
};


// Replaces the catalogue's rows, drawing suspended while they are added.
void FillCatalogue(QTreeWidget* list, const QList<CatalogueRow>& rows, const QString& searchText) {
    const GameCodePage codePage = SessionGame().codePage;
    list->setUpdatesEnabled(false);
    const QSignalBlocker quiet(list); // emptying the list is no user's unselection
    list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const CatalogueRow& row : rows)
        items.append(new QTreeWidgetItem(QStringList{row.fileName, codePage.Decode(row.itemName)}));
    list->addTopLevelItems(items);
    if (!searchText.trimmed().isEmpty()) // new rows are shown: an empty box has nothing to hide
        ShowRowsHolding(list, searchText);
    list->setUpdatesEnabled(true);
}

// The first row the search leaves in view, or -1.
int FirstShownRow(const QTreeWidget& list) {
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (!list.topLevelItem(i)->isHidden())
            return i;
    return -1;
}

// Selects row `index`, which loads its item; false when there is no such row.
bool SelectRow(TForm_Main& window, int index) {
    QTreeWidget* list = window.Form().ListViewFiles;
    QTreeWidgetItem* row = list->topLevelItem(index);
    if (!row)
        return false;
    {
        const QSignalBlocker quiet(list);
        list->setCurrentItem(row);
    }
    // Loaded here rather than by the selection event, which does not come when the row was
    // already the current one: selecting a row always loads it.
    window.ListViewFilesSelectItem();
    return true;
}

} // namespace

void ShowRowsHolding(QTreeWidget* list, const QString& text) {
    const QString wanted = text.trimmed();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list->topLevelItem(i);
        const bool hidden = !wanted.isEmpty() && !row->text(0).contains(wanted, Qt::CaseInsensitive) &&
                            !row->text(1).contains(wanted, Qt::CaseInsensitive);
        if (row->isHidden() != hidden) // telling the view costs far more than asking it
            row->setHidden(hidden);
    }
    if (auto* grid = list->findChild<PictureGrid*>(QString(), Qt::FindDirectChildrenOnly))
        grid->SyncRows();
}

namespace {
class EscapeClears : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            !box->text().isEmpty()) {
            box->clear();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

void ClearOnEscape(QLineEdit* searchBox) { searchBox->installEventFilter(new EscapeClears(searchBox)); }

int CatalogueRowOf(const QTreeWidget& list, const QString& fileName, Qt::CaseSensitivity cs) {
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->text(0).compare(fileName, cs) == 0)
            return i;
    return -1;
}

void RefreshItemListKeepingRow(TForm_Main& window) {
    if (window.Kinds().ShowsOtherKind()) {
        window.Kinds().CatalogueChanged();
        return;
    }
    QTreeWidget* list = window.Form().ListViewFiles;
    const int onView = list->currentItem() ? list->indexOfTopLevelItem(list->currentItem()) : -1;
    const QString caption = list->currentItem() ? list->currentItem()->text(0) : QString();
    RefreshItemList(window);
    // The same line of items.lst when it still lists that file (a type filter's rows are not
    // the lines), else the file's first line.
    int row = list->topLevelItem(onView) && list->topLevelItem(onView)->text(0) == caption ? onView : -1;
    if (row < 0 && !caption.isEmpty())
        row = CatalogueRowOf(*list, caption);
    if (row >= 0 && list->currentItem() != list->topLevelItem(row))
        SelectRow(window, row);
}

void ShowEmptyState(TForm_Main& window) {
    Ui::TForm_Main& ui = window.Form();
    ForgetItemOnView(window); // nothing listed: nothing to edit or save, whatever the pages show
    for (int page = 0; page < ui.PageControl1->count(); ++page)
        ui.PageControl1->setTabVisible(page, false);
    for (QWidget* control : std::initializer_list<QWidget*>{ui.EditWeight, ui.EditPrice, ui.StaticTextWeight,
                                                             ui.StaticTextPrice, ui.BitBtnSave, ui.Edit_ItemID})
        control->hide();
    const QSignalBlocker quietName(ui.Edit_item_name);
    const QSignalBlocker quietDescription(ui.Editor);
    ui.Edit_item_name->setText(QString(33, QLatin1Char(' ')) + Msg::Text(Msg::ItemFileNotFound));
    ui.Edit_item_name->setEnabled(false);
    ui.Editor->setPlainText(Msg::Text(Msg::ItemNothingFound));
    ui.Editor->setEnabled(false);
}

namespace {

// Every line of items.lst as the game loads it, each row named from the copy the game loads:
// the loose prototype, else the one below read in memory. An archive that fails once is not
// asked again in this listing: those rows keep their line's name, and the failure shows when
// the row is selected.
QList<CatalogueRow> ListedRows(TForm_Main& window, const QString& folder, const QList<ListedFile>& prototypes,
                               std::optional<qint64> onlySize = std::nullopt) {
    ListingProgressWindow progress(ItemCount);
    bool archivesFailed = false;
    const GameFolder game = SessionGame();
    const QString items = QStringLiteral("proto\\items\\");
    const auto archived = [&window, &archivesFailed, &game, &items](const QString& fileName) -> ArchivedHead {
        if (archivesFailed)
            return {};
        try {
            if (auto copy = ReadLowerCopy(game, items, fileName, ProtoLayout::Common::MessageNumber.End(),
                                          window.Messages()))
                return {std::move(copy->bytes), copy->size};
        } catch (const QuillonError&) {
            archivesFailed = true;
        }
        return {};
    };
    // With a mod written into, data\ and the mods above it may hold a copy the game loads instead.
    ArchivedStart above;
    if (game.Layers()->Order().LooseLayer() > 0)
        above = [&window, &game, &items](const QString& fileName) -> ArchivedHead {
            try {
                if (auto copy = ReadAboveCopy(game, items, fileName, ProtoLayout::Common::MessageNumber.End(),
                                              window.Messages()))
                    return {std::move(copy->bytes), copy->size};
            } catch (const QuillonError&) {
                // The row keeps the name of the copy below; the failure shows when it is selected.
            }
            return {};
        };
    std::optional<QList<QByteArray>> lines;
    if (const auto list = ReadGameFile(game, items, QStringLiteral("items.lst"), window.Messages()))
        lines = ListLinesOf(*list, ListedNameLength);
    return ListAllItems(folder, lines, prototypes, SessionItemTexts(), ReadOnlyAttrSetting, archived,
                        [&progress] { progress.Step(); }, onlySize, above);
}

// "All"; returns the listing of the prototypes folder it made.
QList<ListedFile> ListAll(TForm_Main& window) {
    // One scan of the folder for both, as for a type filter.
    const QString folder = NativePath(ProtoItemsDirectory);
    const QList<ListedFile> prototypes = ListFilesEndingIn(folder, QStringLiteral(".pro"));
    window.RebuildAmmoTable(prototypes);
    const QList<CatalogueRow> rows = ListedRows(window, folder, prototypes);
    FillCatalogue(window.Form().ListViewFiles, rows, window.Form().EditSearch->text());
    QList<QByteArray> listed;
    listed.reserve(rows.size());
    for (const CatalogueRow& row : rows)
        listed.append(row.fileName.toLatin1());
    ReportCaseTwins(prototypes, listed, window.Messages(), &window.ReportedCaseTwins());
    window.Marks().Start();
    // The first row in view: one the search hides is no row to show.
    window.View().row = FirstShownRow(*window.Form().ListViewFiles);
    if (!SelectRow(window, window.View().row))
        ShowEmptyState(window);
    return prototypes;
}
} // namespace

void RefreshItemList(TForm_Main& window) {
    // The item view is away while another kind is on show: it is listed when it comes back.
    if (window.Kinds().ShowsOtherKind()) {
        window.Kinds().CatalogueChanged();
        return;
    }
    ListAll(window);
}

void StartItemList(TForm_Main& window) { AmmoTable::ProtectAmmoPrototypes(ListAll(window)); }

void FilterItemList(TForm_Main& window, qint64 size) {
    // One scan of the folder for both: the rebuild changes attributes, never names or sizes.
    const QString folder = NativePath(ProtoItemsDirectory);
    const QList<ListedFile> prototypes = ListFilesEndingIn(folder, QStringLiteral(".pro"));
    window.RebuildAmmoTable(prototypes);
    // The item on view, whatever its type, ends with the attribute the policy says.
    if (window.View().item.IsOnView() && QFileInfo(NativePath(window.View().item.path)).isFile())
        ApplyAttributePolicy(NativePath(window.View().item.path), ReadOnlyAttrSetting);
    // Every listed prototype of the type wherever the game loads it from, in the list's order,
    // so that a new item (its last line) comes last.
    const QList<CatalogueRow> rows = ListedRows(window, folder, prototypes, size);
    FillCatalogue(window.Form().ListViewFiles, rows, window.Form().EditSearch->text());
    window.Marks().Start();
    Ui::TForm_Main& ui = window.Form();
    if (window.View().selectNewItem) {
        // A new item has no name the search could find: the search makes way for it.
        window.View().row = int(rows.size()) - 1;
        if (QTreeWidgetItem* added = ui.ListViewFiles->topLevelItem(window.View().row); added && added->isHidden())
            ui.EditSearch->clear();
    } else {
        window.View().row = FirstShownRow(*ui.ListViewFiles);
    }
    window.View().selectNewItem = false;
    if (SelectRow(window, window.View().row)) {
        ui.ListViewFiles->setFocus();
    } else {
        ShowEmptyState(window);
        const QSignalBlocker quietInventory(ui.ComboBoxInventoryFrame);
        const QSignalBlocker quietGround(ui.ComboBoxGroundFrame);
        ui.ComboBoxInventoryFrame->setCurrentIndex(ui.ComboBoxInventoryFrame->count() > 0 ? 0 : -1);
        ui.ComboBoxGroundFrame->setCurrentIndex(ui.ComboBoxGroundFrame->count() > 0 ? 0 : -1);
        window.DrawItemPicture(1);
        window.DrawItemPicture(2);
    }
}
