#pragma once

#include <QImage>
#include <QListView>

#include <functional>
#include <optional>

class QTreeWidget;

// A catalogue's rows as a grid of pictures with the name and file under each, laid over its list
// in the same place. It shows the list's own model through the list's own selection, so
// choosing a picture chooses the row (and loads it) as a click on the row does, the marks'
// colours and tooltips are the rows', the keys move among the pictures, and a disabled list
// disables it. Rows the search hides are hidden here too (SyncRows).
class PictureGrid : public QListView {
    Q_OBJECT
public:
    // A row's picture: a null image where the game has none, nothing while it is still to come.
    using Pictures = std::function<std::optional<QImage>(int row)>;

    PictureGrid(QTreeWidget& list, const QString& objectName);

    void SetPictures(Pictures pictures) { m_pictures = std::move(pictures); }
    // Shows the grid over the list, or the list alone again.
    void SetShown(bool shown);
    // Draws the row's picture again (it has come, or changed).
    void PictureArrived(int row);
    // The rows the list hides are hidden here too.
    void SyncRows();
    // The space a picture is fitted in.
    static QSize PictureBox() { return {64, 48}; }

    std::optional<QImage> PictureOf(int row) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidget& m_list;
    Pictures m_pictures;
};
