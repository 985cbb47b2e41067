/*
 * Lays a picture grid over each of the two catalogue lists and feeds it from a background queue. A
 * change of rows only raises a flag; the next time a grid asks for a picture, the queue is begun
 * anew with the current game and art lines, and then asked for that row. Finished pictures come
 * back through the queue's Arrived signal to the grid. Both queues draw into one cache, which must
 * outlive them.
 */
#include "editor/CatalogueGrids.h"

#include "editor/KindCatalogue.h"
#include "editor/TForm_Main.h"
#include "editor/ThumbnailQueue.h"
#include "game/MainSettings.h"
#include "platform/Errors.h"
#include "session/ProgramState.h"
#include "ui_Form_Main.h"
#include "windows/PictureGrid.h"

#include <QAction>
#include <QTreeWidget>

namespace {

// Any change of a list's rows starts a new listing of pictures.
void OnRowsChanged(QTreeWidget* list, QObject* context, const std::function<void()>& changed) {
    // These signals tell of rows added, removed, reset or reordered, not of changed contents;
    // ItemChanged and KindsChanged cover those.
    QAbstractItemModel* model = list->model();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, context, changed);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, context, changed);
    QObject::connect(model, &QAbstractItemModel::modelReset, context, changed);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, context, changed);
}

} // namespace

CatalogueGrids::CatalogueGrids(TForm_Main& window) : QObject(&window), m_window(window) {
    Ui::TForm_Main& ui = window.Form();
    m_items = new PictureGrid(*ui.ListViewFiles, QStringLiteral("GridViewFiles"));
    m_kinds = new PictureGrid(*ui.ListViewKind, QStringLiteral("GridViewKind"));
    m_itemPictures = new ThumbnailQueue(m_cache, PictureGrid::PictureBox(), this);
    m_kindPictures = new ThumbnailQueue(m_cache, PictureGrid::PictureBox(), this);
    m_items->SetPictures([this](int row) { return ItemPicture(row); });
    m_kinds->SetPictures([this](int row) { return KindPicture(row); });
    connect(m_itemPictures, &ThumbnailQueue::Arrived, m_items, &PictureGrid::PictureArrived);
    connect(m_kindPictures, &ThumbnailQueue::Arrived, m_kinds, &PictureGrid::PictureArrived);
    // The handler does no more than set the flag, so filling a list with 500 rows leads to one
    // Begin, not 500.
    OnRowsChanged(ui.ListViewFiles, this, [this] { m_itemsListed = true; });
    OnRowsChanged(ui.ListViewKind, this, [this] { m_kindsListed = true; });
    connect(ui.PictureGrid1, &QAction::toggled, this,
            [this](bool shown) { m_window.Guarded([this, shown] { SetShown(shown, true); }); });
    // A setting that cannot be read leaves the lists showing, and the window still opens.
    bool remembered = false;
    try {
        remembered = RememberedPictureGrid(window.ConfigPath());
    } catch (const QuillonError&) {
    }
    SetShown(remembered, false);
}

CatalogueGrids::~CatalogueGrids() {
    // The workers end before the cache they draw into goes, and the grids ask nothing more.
    delete m_itemPictures;
    delete m_kindPictures;
    // The grids are children of the lists and may be gone already, in which case the QPointer is
    // null. Emptying the callback matters because it captures `this`.
    for (PictureGrid* grid : {m_items.data(), m_kinds.data()})
        if (grid)
            grid->SetPictures({});
}

void CatalogueGrids::SetShown(bool shown, bool remember) {
    m_items->SetShown(shown);
    m_kinds->SetShown(shown);
    // When the menu itself was used, the action already has this state. Otherwise its signal is
    // blocked, as `toggled` would call SetShown again with `remember` set and store the value.
    if (m_window.Form().PictureGrid1->isChecked() != shown) {
        const QSignalBlocker quiet(m_window.Form().PictureGrid1);
        m_window.Form().PictureGrid1->setChecked(shown);
    }
    if (remember)
        RememberPictureGrid(m_window.ConfigPath(), shown);
}

std::optional<QImage> CatalogueGrids::ItemPicture(int row) {
    // Lowered before the listing is read, so an error there is not met again at every paint.
    if (m_itemsListed) {
        m_itemsListed = false;
        // Read as the grid paints, so without a word: the item view says what is wrong with it.
        const GameFolder game = SessionGame();
        const QStringList lines = CatalogueArtLines(game, ProtoKind::Items);
        m_itemPictures->Begin({game, ProtoKind::Items, lines});
    }
    const QTreeWidgetItem* item = m_window.Form().ListViewFiles->topLevelItem(row);
    return item ? m_itemPictures->Picture(row, item->text(0), {}) : std::optional<QImage>(QImage());
}

std::optional<QImage> CatalogueGrids::KindPicture(int row) {
    const KindCatalogue& kinds = m_window.Kinds();
    const ItemSheet* sheet = kinds.Sheet();
    // Checked before the flag is looked at: while there is no sheet the flag stays up, and Begin
    // waits for the first valid row. Rows of the list must run in the order of the sheet's items.
    if (!sheet || row < 0 || row >= sheet->Items().size())
        return QImage();
    if (m_kindsListed) {
        m_kindsListed = false;
        m_kindPictures->Begin({SessionGame(), kinds.Kind(), kinds.ArtLines()});
    }
    const GameItem& item = sheet->Items()[row];
    // The bytes come from the sheet in memory, while ItemPicture passes only the file name.
    return m_kindPictures->Picture(row, item.fileName, item.item.bytes);
}

void CatalogueGrids::ItemChanged(int row) {
    // Forgotten first, so that the grid, told to show the row again, is not handed the old
    // picture.
    m_itemPictures->Forget(row);
    m_items->PictureArrived(row);
}

void CatalogueGrids::KindsChanged() {
    // Raised by hand since edited contents need not change any rows; the repaint then asks for
    // pictures and begins the queue anew.
    m_kindsListed = true;
    m_kinds->viewport()->update();
}

void CatalogueGrids::WaitForPictures() {
    m_itemPictures->WaitForAll();
    m_kindPictures->WaitForAll();
}
