#pragma once

#include "game/CatalogueThumbnails.h"
#include "windows/PictureGrid.h"

#include <QObject>
#include <QPointer>

class TForm_Main;
class ThumbnailQueue;

// View > "Picture grid": the items' catalogue and the other kinds' shown as grids of pictures
// in place of their lists (items by their inventory picture, critters standing, the other kinds
// as the game draws them), switched for both at once and remembered in quillon.ini. Pictures
// come from worker threads and share one cache.
class CatalogueGrids : public QObject {
    Q_OBJECT
public:
    explicit CatalogueGrids(TForm_Main& window);
    ~CatalogueGrids() override;

    // Shows the grids or the lists; `remember`: says so in quillon.ini.
    void SetShown(bool shown, bool remember);
    // The row's prototype changed (saved): its picture is drawn anew.
    void ItemChanged(int row);
    void KindsChanged();
    // Waits until the pictures asked for so far are drawn (tests).
    void WaitForPictures();

private:
    std::optional<QImage> ItemPicture(int row);
    std::optional<QImage> KindPicture(int row);

    TForm_Main& m_window;
    ThumbnailCache m_cache;
    QPointer<PictureGrid> m_items; // children of the lists
    QPointer<PictureGrid> m_kinds;
    ThumbnailQueue* m_itemPictures = nullptr;
    ThumbnailQueue* m_kindPictures = nullptr;
    // A listing since the pictures were last asked for: the next asks anew.
    bool m_itemsListed = true;
    bool m_kindsListed = true;
};
