#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TForm_Splash;
}
class QLabel;
class QProgressBar;

// The splash window: a status line, a picture and a progress bar. Start-up reports its steps
// on it; the catalogue fill uses a fresh one for its progress bar.
class TForm_Splash : public QWidget {
    Q_OBJECT
public:
    explicit TForm_Splash(QWidget* parent = nullptr);
    ~TForm_Splash() override;

    QLabel* Label1() const;
    QProgressBar* ProgressBar_splash() const;

    // Sets the status line and paints it at once: no events are processed while the program
    // loads, so nothing else would paint it.
    void SetStatus(const QString& text);
    // Paints the window now, user input left waiting.
    void RepaintNow();
    // Centres the window over `over`, or over the screen when there is none.
    void CentreOver(const QWidget* over);

private:
    std::unique_ptr<Ui::TForm_Splash> m_ui;
};

// The one program-wide reference to the splash window; null when there is none.
inline TForm_Splash* SplashReference = nullptr;

// The status line of the splash window in SplashReference, when there is one.
void SetSplashStatus(const QString& text);
