#include "app/AppContext.h"
#include "app/QtUiServices.h"
#include "app/Startup.h"
#include "app/WidgetMap.h"
#include "cli/CommandLine.h"
#include "platform/ConfigLocation.h"

#include <QApplication>

#include <cstdio>

namespace {

// A command runs on Qt Core alone: no display is opened.
int RunCommand(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const CommandResult result = RunCommandLine(QCoreApplication::arguments(), ProgramConfigDirectory());
    std::fwrite(result.out.constData(), 1, size_t(result.out.size()), stdout);
    std::fwrite(result.err.constData(), 1, size_t(result.err.size()), stderr);
    return std::fflush(stdout) == 0 ? result.exitCode : ExitInputProblem;
}

} // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (IsCommandLineCall(arguments))
        return RunCommand(argc, argv);

    QApplication application(argc, argv);
    InstallWidgetMapIfAsked(application);
    QtUiServices ui;
    AppContext context(ProgramConfigDirectory(), AppContext::DefaultGuardName(), ui);
    return RunQuillon(context);
}
