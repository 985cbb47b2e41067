/*
 * An event filter over the whole application notices windows being shown or resized, waits for
 * control to return to the event loop, and then writes one text map per window with the rectangles
 * of its named widgets and menu entries. A map replaces the previous one of the same name as a
 * whole, through QSaveFile, so a test that polls the folder sees no half-written one. Both entry
 * points read the same environment variable and do nothing unless it names a folder that exists.
 */
#include "app/WidgetMap.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <QWidget>

namespace {

// Left, top, width, height, then 1 or 0 for visible: a control "ok" at 10,20 of 80 by 25 gives "ok
// 10 20 80 25 1".
QString Line(const QString& name, const QRect& r, bool visible) {
    return QStringLiteral("%1 %2 %3 %4 %5 %6\n")
        .arg(name)
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .arg(visible ? 1 : 0);
}

// Rectangles are relative to the window's own client area, which does not depend on where the
// window manager puts the window.
void WriteMap(const QString& folder, QWidget* window) {
    QString text = QStringLiteral("window %1\n").arg(window->winId());
    const auto add = [&](const QString& name, QWidget* owner, const QRect& rect) {
        // Controls on a hidden page are listed too, with a 0: isVisibleTo goes by the hidden state
        // of the widgets up to the window.
        const bool visible = owner == window || owner->isVisibleTo(window);
        text += Line(name, QRect(owner->mapTo(window, rect.topLeft()), rect.size()), visible);
    };
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->objectName().isEmpty() && !child->objectName().startsWith(QLatin1String("qt_")))
            add(child->objectName(), child, child->rect());
        // The entries of a menu bar are no widgets of their own, so findChildren misses them;
        // their place comes from the bar.
        if (auto* bar = qobject_cast<QMenuBar*>(child))
            for (QAction* action : bar->actions())
                if (action->menu())
                    add(QStringLiteral("menu:") + action->menu()->objectName(), bar, bar->actionGeometry(action));
    }
    if (auto* menu = qobject_cast<QMenu*>(window))
        for (QAction* action : menu->actions()) {
            const QString name = action->menu() ? action->menu()->objectName() : action->objectName();
            if (!name.isEmpty())
                text += Line(QStringLiteral("action:") + name, menu->actionGeometry(action), action->isVisible());
        }
    const QString name = window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                        : window->objectName();
    QSaveFile file(QDir(folder).filePath(name + QStringLiteral(".map")));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text.toUtf8());
        file.commit();
    }
}

class WidgetMapWriter : public QObject {
public:
    WidgetMapWriter(QString folder, QObject* parent) : QObject(parent), m_folder(std::move(folder)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A window resized (maximized) moves its controls: written again too.
        const bool resized = event->type() == QEvent::Resize && watched->isWidgetType() &&
                             static_cast<QWidget*>(watched)->isWindow() && static_cast<QWidget*>(watched)->isVisible();
        if ((event->type() == QEvent::Show || resized) && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            // Written once the window is laid out and shown, and again when a part of it comes
            // on show later (a page built for the prototype chosen, a tab chosen): once for all
            // the parts shown at one go.
            QPointer<QWidget> window = widget->window();
            if ((widget->isWindow() || window->isVisible()) && !m_pending.contains(window)) {
                m_pending.append(window);
                // A window destroyed before the timer fires turns the captured pointer and its
                // list entry null alike, so the entry still matches and is removed, and no map is
                // written.
                QTimer::singleShot(0, this, [this, window] {
                    m_pending.removeAll(window);
                    if (window)
                        WriteMap(m_folder, window);
                });
            }
        }
        // The event is only watched; returning true would keep it from its receiver.
        return false;
    }

private:
    QString m_folder;
    QList<QPointer<QWidget>> m_pending;
};

} // namespace

void NoteStartedIfAsked() {
    const QString folder = qEnvironmentVariable("QUILLON_WIDGET_MAP");
    if (folder.isEmpty() || !QDir(folder).exists())
        return;
    // Nothing is written into it: that the file exists is the whole signal.
    QSaveFile file(QDir(folder).filePath(QStringLiteral("started")));
    if (file.open(QIODevice::WriteOnly))
        file.commit();
}

void InstallWidgetMapIfAsked(QApplication& application) {
    const QString folder = qEnvironmentVariable("QUILLON_WIDGET_MAP");
    if (folder.isEmpty() || !QDir(folder).exists())
        return;
    // The application is the parent and so deletes the filter.
    application.installEventFilter(new WidgetMapWriter(folder, &application));
}
