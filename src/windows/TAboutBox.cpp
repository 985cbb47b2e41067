/*
 * Sets up the About window and handles its few events. The constructor builds the form and ends
 * with FormCreate, which fills in the texts. The author line is a label made to act as a link: an
 * event filter on it turns mouse moves into the red highlight and a left click into opening the
 * mail link, while moves over the window's margin bring the navy look back. AboutBoxReference is
 * cleared both by the OK button and by the destructor, whichever comes first.
 */
#include "windows/TAboutBox.h"

#include "platform/Messages.h"
#include "platform/UiServices.h"
#include "session/SplashPicture.h"
#include "session/Version.h"
#include "ui_AboutBox.h"

#include <QDate>
#include <QMouseEvent>
#include <QStyle>

namespace {

constexpr int ClientWidth = 298;
constexpr int ClientHeight = 213;

void SetColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

void SetAuthorLook(QLabel* label, const QColor& colour, bool underline) {
    SetColour(label, colour);
    QFont font = label->font();
    font.setBold(true);
    font.setUnderline(underline);
    label->setFont(font);
}

} // namespace

// Folding the double blank makes "Jan  5 2025" into "Jan 5 2025", which the one-digit "d" in the
// format accepts, giving "2025-01-05". If the text cannot be parsed it is returned as the compiler
// gave it.
QString BuildDateText() {
    // __DATE__ is "Jan 31 2025", a day below 10 padded with a blank.
    const QDate date = QDate::fromString(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    return date.isValid() ? date.toString(Qt::ISODate) : QString::fromLatin1(__DATE__);
}

TAboutBox::TAboutBox(QWidget& mainWindow, ShellOpener& shell)
    : AuxiliaryWindow(mainWindow,
                      Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      m_shell(shell), m_form(std::make_unique<Ui::TAboutBox>()) {
    m_form->setupUi(this);
    setFixedSize(ClientWidth, ClientHeight);
    setWindowTitle(Msg::Text(Msg::AboutCaption));

    const QSize iconSize = m_form->ProgramIcon->size();
    // Keeping the aspect ratio means the scaled picture may fill the label in one direction only.
    m_form->ProgramIcon->setPixmap(
        SplashPicture(QSize(280, 180)).scaled(iconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_form->BitBtn_OK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    m_form->Label3->setCursor(Qt::PointingHandCursor);

    // Mouse moves without a button reach only widgets that track them; the panel keeps those over
    // it from reaching the window, so only the window's own margin counts as "left".
    m_form->Label3->setMouseTracking(true);
    m_form->Label3->installEventFilter(this);
    m_form->Panel->setAttribute(Qt::WA_NoMousePropagation);
    setMouseTracking(true);

    connect(m_form->BitBtn_OK, &QPushButton::clicked, this, &TAboutBox::BitBtn_OKClick);

    FormCreate();
}

TAboutBox::~TAboutBox() {
    // Compared first, so that a reference already naming another window is left alone.
    if (AboutBoxReference == this)
        AboutBoxReference = nullptr;
}

QLabel* TAboutBox::Label3() const {
    return m_form->Label3;
}
QPushButton* TAboutBox::BitBtn_OK() const {
    return m_form->BitBtn_OK;
}

void TAboutBox::FormCreate() {
    m_form->Label1->setText(ApplicationTitle());
    m_form->Label2->setText(VersionText());
    SetColour(m_form->Label2, Qt::darkBlue);
    m_form->Label2a->setText(BuildDateText());
    m_form->Label3->setText(Msg::Text(Msg::AboutAuthor));
    m_form->Label4->setText(Msg::Text(Msg::AboutComments));
    SetAuthorLook(m_form->Label3, Qt::darkBlue, false);
}

void TAboutBox::BitBtn_OKClick() {
    close();
    if (AboutBoxReference == this)
        AboutBoxReference = nullptr;
}

void TAboutBox::Label3Click() {
    m_shell.OpenUrl(Msg::Text(Msg::AboutMailLink));
}

void TAboutBox::Label3MouseMove() {
    SetAuthorLook(m_form->Label3, Qt::red, true);
}

void TAboutBox::FormMouseMove() {
    SetAuthorLook(m_form->Label3, Qt::darkBlue, false);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_form->Label3) {
        if (event->type() == QEvent::MouseMove) {
            Label3MouseMove();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // While the button is held the label keeps getting the mouse events, so a release can
            // come from outside it. Pressing on the line and letting go elsewhere therefore opens
            // nothing.
            if (mouse->button() == Qt::LeftButton && m_form->Label3->rect().contains(mouse->position().toPoint()))
                Label3Click();
        }
    }
    // Passed on in every case, so the label still gets the events acted on here.
    return AuxiliaryWindow::eventFilter(watched, event);
}

void TAboutBox::mouseMoveEvent(QMouseEvent* event) {
    FormMouseMove();
    AuxiliaryWindow::mouseMoveEvent(event);
}

void TAboutBox::closeEvent(QCloseEvent* event) {
    AuxiliaryWindow::closeEvent(event);
    if (QWidget* main = MainWindow())
        main->update();
}
