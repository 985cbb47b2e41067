#pragma once

#include "windows/AuxiliaryWindow.h"

#include <memory>

namespace Ui {
class TAboutBox;
}
class QLabel;
class QPushButton;
class ShellOpener;

// The About window: name, version, build date, author and a line of description. The author
// line is a mail link. Not modal: the main window stays usable while it is open.
class TAboutBox : public AuxiliaryWindow {
    Q_OBJECT
public:
    TAboutBox(QWidget& mainWindow, ShellOpener& shell);
    ~TAboutBox() override;

    QLabel* Label3() const;
    QPushButton* BitBtn_OK() const;

    void FormCreate();
    void BitBtn_OKClick();
    void Label3Click();
    // The author line lights up under the mouse and goes back to navy only when the mouse
    // crosses the window's own margin, not when it leaves over the panel.
    void Label3MouseMove();
    void FormMouseMove();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ShellOpener& m_shell;
    std::unique_ptr<Ui::TAboutBox> m_form;
};

// The one About window there is, or null.
inline TAboutBox* AboutBoxReference = nullptr;

// The date the program was built, "2025-01-31".
QString BuildDateText();
