/*
 * Stretches the main window's contents as it grows, and carries its place from one run to the
 * next. An event filter on the client area recomputes the children's rectangles at each resize,
 * starting from those recorded at construction, so repeated resizes never add up. Two free
 * functions restore and store the window's geometry through the configuration file.
 */
#include "editor/WindowGrowth.h"

#include "editor/TForm_Main.h"
#include "game/MainSettings.h"
#include "platform/Errors.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
// Where the form's catalogue ends and the item form begins.
constexpr int FormLeft = 244;

bool IsCatalogue(const QWidget& widget) {
    static const QStringList names = {QStringLiteral("ListViewFiles"), QStringLiteral("ListViewKind"),
                                      QStringLiteral("EditSearch")};
    return names.contains(widget.objectName());
}
} // namespace

// Must run once the children stand at their designed places: these rectangles and the client's
// size are the base of later layouts. Children added afterwards are not moved.
WindowGrowth::WindowGrowth(QWidget& client) : QObject(&client), m_client(client), m_designed(client.size()) {
    for (QObject* child : client.children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            m_designedPlaces.append({widget, widget->geometry()});
    client.installEventFilter(this);
}

bool WindowGrowth::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_client && event->type() == QEvent::Resize)
        Place();
    return QObject::eventFilter(watched, event);
}

// With a 780 x 538 design and a 1000 x 638 client, dx is 220 and dy 100: a control at x = 300
// moves to 520. A client smaller than the design gives 0, leaving the designed places.
void WindowGrowth::Place() {
    const int dx = std::max(0, m_client.width() - m_designed.width());
    const int dy = std::max(0, m_client.height() - m_designed.height());
    for (const auto& [widget, designed] : m_designedPlaces) {
        if (!widget)
            continue;
        QRect place = designed;
        if (place.x() < FormLeft) {
            if (IsCatalogue(*widget))
                place.setWidth(place.width() + dx);
            // QRect::bottom() is the last row inside, so in a height of 538 a control reaching row
            // 537 touches the edge and grows.
            if (place.bottom() >= m_designed.height() - 1)
                place.setHeight(place.height() + dy);
        } else {
            place.translate(dx, 0);
            if (widget->objectName() == QLatin1String("PanelKind"))
                place.setHeight(place.height() + dy); // a page of layouts: it takes the height
        }
        widget->setGeometry(place);
    }
}

void RestoreWindowPlace(TForm_Main& window) {
    std::optional<WindowPlace> kept;
    // An error here leaves `kept` empty, so the window is centred instead.
    try {
        kept = RememberedWindowPlace(window.ConfigPath());
    } catch (const QuillonError&) {
    }
    const QRect wanted = kept ? QRect(kept->x, kept->y, kept->width, kept->height) : QRect();
    const QScreen* fits = nullptr;
    // One screen must contain the whole rectangle; a place spanning two screens counts as not
    // fitting.
    if (kept)
        for (const QScreen* screen : QGuiApplication::screens())
            if (screen->availableGeometry().contains(wanted))
                fits = screen;
    if (fits) {
        window.setGeometry(QRect(wanted.topLeft(), wanted.size().expandedTo(window.minimumSize())));
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), window.size());
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
    // Applied even when the kept place fits no screen.
    if (kept && kept->maximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void KeepWindowPlace(TForm_Main& window) {
    // While maximized, geometry() is the maximized rectangle; the normal one is kept so that
    // un-maximizing after a restart can return to it.
    const QRect normal = window.isMaximized() ? window.normalGeometry() : window.geometry();
    RememberWindowPlace(window.ConfigPath(),
                        {normal.x(), normal.y(), normal.width(), normal.height(), window.isMaximized()});
}
