/*
 * Shows the splash window, builds the main window and runs the event loop. Building the form does
 * the start-up work, so a request to terminate is looked at right after it, before the started
 * mark is written.
 */
#include "app/Startup.h"

#include "app/WidgetMap.h"
#include "editor/TForm_Main.h"
#include "session/AppContext.h"
#include "session/TForm_Splash.h"

#include <QApplication>

#include <memory>

int RunQuillon(AppContext& context) {
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    QApplication::setApplicationDisplayName(QString());

    // Owned here, not by the main window: it outlives the start-up.
    std::unique_ptr<TForm_Splash> splash;
    // A splash window that exists already is reused and stays with its owner.
    if (!SplashReference) {
        splash = std::make_unique<TForm_Splash>();
        SplashReference = splash.get();
    }
    SplashReference->CentreOver(nullptr);
    SplashReference->show();
    SplashReference->RepaintNow();

    TForm_Main form(context);
    if (context.TerminateRequested())
        return 0;
    NoteStartedIfAsked();
    return QApplication::exec();
}
