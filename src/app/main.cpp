#include "app/AppContext.h"
#include "app/QtUiServices.h"
#include "app/Startup.h"
#include "app/WidgetMap.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    InstallWidgetMapIfAsked(application);
    QtUiServices ui;
    const QString configDirectory = AppContext::ConfigDirectoryFor(
        QApplication::applicationDirPath(), QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    AppContext context(configDirectory, AppContext::DefaultGuardName(), ui);
    return RunQuillon(context);
}
