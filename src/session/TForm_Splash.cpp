#include "session/TForm_Splash.h"

#include "session/SplashPicture.h"
#include "session/Version.h"
#include "ui_Form_Splash.h"

#include <QApplication>
#include <QScreen>

TForm_Splash::TForm_Splash(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowStaysOnTopHint),
      m_ui(std::make_unique<Ui::TForm_Splash>()) {
    m_ui->setupUi(this);
    setWindowTitle(CaptionText());
    m_ui->Image1->setPixmap(SplashPicture(m_ui->Image1->maximumSize()));
    // The picture's words are its only copy: a screen reader reads them from here.
    m_ui->Image1->setAccessibleName(ApplicationTitle());
    m_ui->Image1->setAccessibleDescription(SplashSubtitleText());
    setFixedSize(280, 220);
}

TForm_Splash::~TForm_Splash() {
    // Another splash window may be registered by now; its reference must survive this one's end.
    if (SplashReference == this)
        SplashReference = nullptr;
}

QLabel* TForm_Splash::Label1() const { return m_ui->Label1; }
QProgressBar* TForm_Splash::ProgressBar_splash() const { return m_ui->ProgressBar_splash; }

void TForm_Splash::SetStatus(const QString& text) {
    m_ui->Label1->setText(text);
    RepaintNow();
}

void TForm_Splash::RepaintNow() {
    repaint();
    // Lets the window system show what was painted (and map a new window) while keyboard and
    // mouse input waits until start-up has finished.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TForm_Splash::CentreOver(const QWidget* over) {
    QRect area;
    if (over && over->isVisible())
        area = over->frameGeometry();
    else if (const QScreen* screen = QApplication::primaryScreen())
        area = screen->availableGeometry();
    // With neither a visible window nor a screen the rectangle stays invalid and the window is not
    // moved.
    if (area.isValid())
        move(area.center() - rect().center());
}

void SetSplashStatus(const QString& text) {
    if (SplashReference)
        SplashReference->SetStatus(text);
}
