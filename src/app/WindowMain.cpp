/*
 * Sets up the application object, the translation, the widget map and the dialogs in that order,
 * then hands the context to RunQuillon for the whole session.
 */
#include "app/QtUiServices.h"
#include "app/Startup.h"
#include "app/WidgetMap.h"
#include "app/WindowModule.h"
#include "platform/ConfigLocation.h"
#include "platform/Translation.h"
#include "session/AppContext.h"

#include <QApplication>
#include <QLocale>

#include <type_traits>

extern "C" Q_DECL_EXPORT int QuillonWindowMain(int& argc, char** argv) {
    // The caller casts the resolved symbol to WindowEntry unchecked, so the signature is compared
    // here at compile time.
    static_assert(std::is_same_v<decltype(&QuillonWindowMain), WindowEntry>);
    QApplication application(argc, argv);
    // Before the first window: its layouts take their texts as they are made.
    InstallTranslation(QLocale::system());
    InstallWidgetMapIfAsked(application);
    QtUiServices ui;
    AppContext context(ProgramConfigDirectory(), AppContext::DefaultGuardName(), ui);
    return RunQuillon(context);
}
