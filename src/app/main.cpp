#include "app/AppContext.h"
#include "app/QtUiServices.h"
#include "app/Startup.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QtUiServices ui;
    AppContext context(QApplication::applicationDirPath(), AppContext::DefaultGuardName(), ui);
    return RunQuillon(context);
}
