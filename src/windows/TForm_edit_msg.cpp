#include "windows/TForm_edit_msg.h"

#include "formats/MessageFileCheck.h"
#include "game/LayerWrite.h"
#include "game/unpack.h"
#include "platform/ErrorGuard.h"
#include "platform/Errors.h"
#include "platform/FolderLock.h"
#include "platform/GamePath.h"
#include "platform/Messages.h"
#include "platform/UiServices.h"
#include "session/ProgramState.h"
#include "session/Version.h"
#include "ui_Form_edit_msg.h"
#include "windows/PlainTextFile.h"

#include <QFile>
#include <QKeyEvent>
#include <QStyle>

namespace {

constexpr int ClientWidth = 774;
constexpr int ClientHeight = 509;
constexpr int ListedProblems = 10; // a box taller than the screen helps no one

QString UnloadableLinesQuestion(const QList<MessageLineProblem>& problems) {
    QStringList lines;
    for (const MessageLineProblem& problem : problems.mid(0, ListedProblems))
        lines.append(Msg::Text(Msg::MessageLineProblem).arg(QString::number(problem.line), problem.reason));
    if (problems.size() > ListedProblems)
        lines.append(Msg::Text(Msg::MoreUnloadableLines).arg(problems.size() - ListedProblems));
    return Msg::Text(Msg::UnloadableLinesQuestion).arg(lines.join(QLatin1Char('\n')));
}

} // namespace

std::optional<QByteArray> ReadProtoMessage(MessageSink& messages) {
    const GameFolder game = SessionGame();
    return ReadGameFile(game, game.ArchivedTextFolder(), QStringLiteral("proto.msg"), messages);
}

TForm_edit_msg::TForm_edit_msg(CatalogueHost& host, UiServices& ui)
    : AuxiliaryWindow(host.HostWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_host(host),
      m_ui(ui), m_form(std::make_unique<Ui::TForm_edit_msg>()) {
    m_form->setupUi(this);
    setFixedSize(ClientWidth, ClientHeight);

    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(13);
    // Where Courier New is missing, another fixed-width font: the file's columns must line up.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    m_form->RichEdit_msg->setFont(font);

    m_form->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    m_form->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

    connect(m_form->BitBtn1, &QPushButton::clicked, this, &TForm_edit_msg::BitBtn1Click);
    connect(m_form->BitBtn2, &QPushButton::clicked, this, &TForm_edit_msg::BitBtn2Click);

    FormCreate();
}

TForm_edit_msg::~TForm_edit_msg() {
    if (EditMsgReference == this)
        EditMsgReference = nullptr;
}

QPlainTextEdit* TForm_edit_msg::RichEdit_msg() const {
    return m_form->RichEdit_msg;
}
QPushButton* TForm_edit_msg::BitBtn1() const {
    return m_form->BitBtn1;
}
QPushButton* TForm_edit_msg::BitBtn2() const {
    return m_form->BitBtn2;
}

void TForm_edit_msg::FormCreate() {
    setWindowTitle(Msg::Text(Msg::EditMsgCaption).arg(CaptionText()));
    try {
        // The copy the game loads, wherever it lies; a save writes it into the layer written into.
        const auto bytes = ReadProtoMessage(m_ui);
        if (!bytes) {
            m_ui.ShowMessage(Msg::Text(Msg::ProtoMsgNotExists));
            return;
        }
        m_form->RichEdit_msg->setPlainText(PlainTextFile::FromBytes(*bytes, SessionGame().codePage));
        m_loaded = true;
    } catch (const QuillonError& e) {
        // Opens without the text, as when the file is gone.
        m_ui.ShowMessage(e.Text());
    }
}

void TForm_edit_msg::BitBtn1Click() {
    RunGuarded(m_ui, [this] {
        if (!m_loaded) {
            // Saving would replace the file with whatever this empty window holds.
            m_ui.ShowMessage(Msg::Text(Msg::ProtoMsgNotLoaded));
            return;
        }
        const QString text = PlainTextFile::TextOf(*m_form->RichEdit_msg->document());
        // It is the user's file: a line the game cannot load is pointed out, not refused.
        const QList<MessageLineProblem> problems = UnloadableMessageLines(PlainTextFile::ToBytes(text, SessionGame().codePage), SessionGame().codePage);
        if (!problems.isEmpty() && !m_ui.Confirm(UnloadableLinesQuestion(problems)))
            return;
        // A failed save throws before anything else: the window stays open with the main window
        // disabled, and "Cancel" still closes it.
        const GameFolder game = SessionGame();
        const QByteArray bytes = PlainTextFile::ToBytes(text, game.codePage);
        {
            const FolderLock lock(NativePath(game.LockFolder()));
            WriteLayerFile(game, game.ArchivedTextFolder(), QStringLiteral("proto.msg"), bytes, m_ui);
        }
        m_host.RebuildMessageLists();
        close();
        ReleaseMainWindow();
        m_host.RefreshCatalogue();
    });
}

void TForm_edit_msg::BitBtn2Click() {
    close();
}

void TForm_edit_msg::keyPressEvent(QKeyEvent* event) {
    // "Cancel" is the window's cancel button: Esc, wherever the focus is, presses it. The text box
    // and the buttons leave Esc to their window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_form->BitBtn2->click();
        return;
    }
    AuxiliaryWindow::keyPressEvent(event);
}
