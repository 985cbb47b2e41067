#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;
class TForm_Main;

// The main window grows from its form's 780 x 538: the catalogue (its lists, their picture
// grids, the search box) takes the extra width and height, the item form keeps its layout
// beside it, and the other kinds' page takes the extra height. The place and size are kept in
// quillon.ini at the close and given back at the next start where they still fit a screen.
class WindowGrowth : public QObject {
public:
    // `client`: the form's client area, its children where the form places them.
    explicit WindowGrowth(QWidget& client);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place();

    QWidget& m_client;
    QSize m_designed;
    struct Designed {
        QPointer<QWidget> widget;
        QRect place;
    };
    QList<Designed> m_designedPlaces;
};

// The window's place as quillon.ini keeps it, put back where it fits a screen (else the
// window is centred on the primary screen at its own size); and kept at the close (throws
// IoError as IniProfile::WriteString does).
void RestoreWindowPlace(TForm_Main& window);
void KeepWindowPlace(TForm_Main& window);
