#include "windows/AuxiliaryWindow.h"

#include <QCloseEvent>
#include <QWindow>

AuxiliaryWindow::AuxiliaryWindow(QWidget& mainWindow, Qt::WindowFlags flags)
    : QWidget(nullptr, flags), m_mainWindow(&mainWindow) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing the main window ends the program even while this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Freed with the main window. By the time this runs the main window is half destroyed: it
    // must not be touched any more.
    connect(&mainWindow, &QObject::destroyed, this, [this] {
        m_mainWindow = nullptr;
        delete this;
    });
}

AuxiliaryWindow::~AuxiliaryWindow() {
    ReleaseMainWindow();
}

void AuxiliaryWindow::ShowOverMainWindow() {
    if (!isVisible()) {
        if (m_mainWindow) {
            // The window manager keeps a window above the one it is transient for.
            winId();
            if (QWindow* own = windowHandle(); own && m_mainWindow->windowHandle())
                own->setTransientParent(m_mainWindow->windowHandle());
            QRect frame = frameGeometry();
            frame.moveCenter(m_mainWindow->frameGeometry().center());
            move(frame.topLeft());
        }
        show();
    }
    raise();
    activateWindow();
}

void AuxiliaryWindow::ShowLockingMainWindow() {
    ShowOverMainWindow();
    if (m_mainWindow) {
        m_mainWindow->setEnabled(false);
        m_locksMainWindow = true;
    }
}

void AuxiliaryWindow::ReleaseMainWindow() {
    if (m_locksMainWindow && m_mainWindow)
        m_mainWindow->setEnabled(true);
    m_locksMainWindow = false;
}

void AuxiliaryWindow::closeEvent(QCloseEvent* event) {
    ReleaseMainWindow();
    QWidget::closeEvent(event);
}
