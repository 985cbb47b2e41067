#pragma once

#include <QPointer>
#include <QWidget>

// What the editor's small windows share. Each is a window of its own (not a child of the main
// window, so disabling the main window leaves it usable), kept above the main window, freed
// when it closes and freed with the main window at the latest. A window that locks the main
// window turns it off while shown, as a modal dialog would without running a modal loop, and
// turns it on again however it goes: closed by a button, by the window manager, or destroyed.
class AuxiliaryWindow : public QWidget {
    Q_OBJECT
public:
    ~AuxiliaryWindow() override;

    // Shows the window centred on the main window, or raises it when it is shown already.
    void ShowOverMainWindow();
    // Shows it as ShowOverMainWindow does and disables the main window until it closes.
    void ShowLockingMainWindow();

protected:
    AuxiliaryWindow(QWidget& mainWindow, Qt::WindowFlags flags);

    QWidget* MainWindow() const { return m_mainWindow; }
    // Enables the main window again when this window had disabled it.
    void ReleaseMainWindow();
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<QWidget> m_mainWindow;
    bool m_locksMainWindow = false;
};
