/*
 * Builds the read-me window in one go: the constructor sets up, sizes and styles the form, then
 * FormCreate sets the caption and fills in the text. ReadmePath picks the file, and a missing or
 * unreadable one is reported through the message sink while the window still opens, empty. The
 * button closes the window, and the destructor drops the global reference.
 */
#include "windows/TForm_Readme.h"

#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/UiServices.h"
#include "session/ProgramState.h"
#include "session/Version.h"
#include "ui_Form_Readme.h"
#include "windows/PlainTextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStyle>

namespace {

constexpr int ClientWidth = 742;
constexpr int ClientHeight = 513;

} // namespace

TForm_Readme::TForm_Readme(QWidget& mainWindow, MessageSink& messages)
    : AuxiliaryWindow(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                      Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                      Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      m_messages(messages), m_form(std::make_unique<Ui::TForm_Readme>()) {
    m_form->setupUi(this);
    setFixedSize(ClientWidth, ClientHeight);

    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    m_form->RichEdit1->setFont(font);
    QPalette cream = m_form->RichEdit1->palette();
    cream.setColor(QPalette::Base, QColor(0xff, 0xfb, 0xf0));
    cream.setColor(QPalette::Text, Qt::black);
    m_form->RichEdit1->setPalette(cream);
    m_form->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));

    connect(m_form->BitBtn1, &QPushButton::clicked, this, &TForm_Readme::BitBtn1Click);

    // Comes last because it writes into RichEdit1, which exists only after setupUi.
    FormCreate();
}

TForm_Readme::~TForm_Readme() {
    // Cleared only while it still names this window, so a reference to another one survives.
    if (ReadmeReference == this)
        ReadmeReference = nullptr;
}

QPlainTextEdit* TForm_Readme::RichEdit1() const {
    return m_form->RichEdit1;
}
QPushButton* TForm_Readme::BitBtn1() const {
    return m_form->BitBtn1;
}

QString ReadmePath() {
    const QString here = QLatin1String(ReadmeFileName);
    if (QFile::exists(here))
        return here;
    // With the program in /opt/q/bin this gives /opt/q/bin/../share/quillon/readme.txt, which
    // cleanPath below shortens to /opt/q/share/quillon/readme.txt.
    const QString installed = QDir(QCoreApplication::applicationDirPath())
                                  .filePath(QStringLiteral("../share/quillon/") + QLatin1String(ReadmeFileName));
    return QFile::exists(installed) ? QDir::cleanPath(installed) : QString();
}

void TForm_Readme::FormCreate() {
    setWindowTitle(Msg::Text(Msg::ReadmeCaption).arg(CaptionText()));
    const QString path = ReadmePath();
    if (path.isEmpty()) {
        m_messages.ShowMessage(Msg::Text(Msg::ReadmeNotFound));
        return;
    }
    // The bytes are read by the session game's code page. Only a QuillonError is handled here;
    // another exception would leave the constructor.
    try {
        m_form->RichEdit1->setPlainText(PlainTextFile::Read(path, SessionGame().codePage));
    } catch (const QuillonError& e) {
        // The window opens without the text.
        m_messages.ShowMessage(e.Text());
    }
}

void TForm_Readme::BitBtn1Click() {
    close();
}
