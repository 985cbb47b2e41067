#include "editor/TForm_Main.h"

#include "app/AppContext.h"
#include "app/LoadStartupData.h"
#include "app/Shutdown.h"
#include "app/TForm_Splash.h"
#include "app/Version.h"
#include "editor/BuiltInLists.h"
#include "editor/MessageLists.h"
#include "gamedata/AmmoTable.h"
#include "gamedata/MessageCache.h"
#include "gamedata/ProgramState.h"
#include "platform/GamePath.h"
#include "platform/ErrorGuard.h"
#include "platform/Messages.h"
#include "platform/SingleInstanceGuard.h"
#include "ui_Form_Main.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

namespace {
constexpr int ClientWidth = 780;
constexpr int ClientHeight = 538;
} // namespace

TForm_Main::TForm_Main(AppContext& context, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_context(context), m_ui(std::make_unique<Ui::TForm_Main>()) {
    m_ui->setupUi(this);
    FillBuiltInLists(*this);
    m_ui->Ustawienia1->setDefaultAction(m_ui->All1);
    FixClientSize();

    Wire("Exit1", &TForm_Main::Exit1Click);
    Wire("All1", &TForm_Main::RefreshItemList);
    Wire("Editprotomsg1", &TForm_Main::Editprotomsg1Click);
    Wire("Readme1", &TForm_Main::Readme1Click);
    Wire("About1", &TForm_Main::About1Click);

    FormCreate();
}

TForm_Main::~TForm_Main() = default;

void TForm_Main::Wire(const char* actionName, void (TForm_Main::*handler)()) {
    QAction* action = findChild<QAction*>(QLatin1String(actionName));
    Q_ASSERT(action);
    connect(action, &QAction::triggered, this, [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
}

void TForm_Main::Guarded(const std::function<void()>& handler) { RunGuarded(m_context.Ui(), handler); }

void TForm_Main::FixClientSize() {
    // The client area below the menu bar is 780 x 538; the window cannot be resized.
    const int menuHeight = menuBar()->sizeHint().height();
    setFixedSize(ClientWidth, ClientHeight + menuHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TForm_Main::FormCreate() {
    m_guard = std::make_unique<SingleInstanceGuard>(m_context.GuardName());
    if (!m_guard->Passed()) {
        m_context.Ui().ShowMessage(Msg::Text(Msg::AnotherSessionRunning));
        m_context.RequestTerminate();
        m_guard.reset();
        return;
    }
    m_started = true;

    Guarded([this] {
        setWindowTitle(CaptionText());
        show();
        repaint();
        if (SplashReference) {
            SplashReference->setWindowTitle(CaptionText());
            SplashReference->CentreOver(this);
            SplashReference->raise();
            SplashReference->SetStatus(Msg::Text(Msg::LoadingQuillon));
        }
        {
            struct CloseSplash {
                ~CloseSplash() {
                    // Hidden, not freed: the application owns the window. Also when loading
                    // failed, so that the error is not hidden behind it.
                    if (SplashReference) {
                        SplashReference->hide();
                        SplashReference = nullptr;
                    }
                }
            } closeSplash;
            LoadStartupData(m_context, *this);
        }
        RefreshItemList();
        RebuildAmmoTable();
        DrawItemPicture(1);
        DrawItemPicture(2);
        repaint();
    });
}

void TForm_Main::FormClose() { RunShutdown(m_context); }

void TForm_Main::closeEvent(QCloseEvent* event) {
    if (!m_started) {
        event->accept();
        return;
    }
    bool closed = false;
    Guarded([this, &closed] {
        FormClose();
        closed = true;
    });
    if (closed) {
        m_started = false; // FormClose runs once, however many close requests follow
        event->accept();
    } else {
        event->ignore(); // the item texts could not be written back: closing again tries again
    }
}

void TForm_Main::Exit1Click() {
    if (close())
        m_context.RequestTerminate();
}

void TForm_Main::RefreshItemList() {}

void TForm_Main::RebuildAmmoTable() {
    const QList<QByteArray> names =
        AmmoTable::Rebuild(m_context.ConfigPath(), GamePath(GameDirectory, QLatin1String(ItemTextCachePath)),
                           NativePath(ProtoItemsDirectory));
    FillGameList(m_ui->ComboBoxDefaultAmmo, names);
    m_ui->ComboBoxDefaultAmmo->setCurrentIndex(0);
}

void TForm_Main::DrawItemPicture(int) {}
