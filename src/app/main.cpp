#include "app/AppContext.h"
#include "app/QtUiServices.h"
#include "app/Startup.h"
#include "app/WidgetMap.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    InstallWidgetMapIfAsked(application);
    QtUiServices ui;
    AppContext context(QApplication::applicationDirPath(), AppContext::DefaultGuardName(), ui);
    return RunQuillon(context);
}
