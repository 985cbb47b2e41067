#include "app/QtUiServices.h"
#include "app/Startup.h"
#include "app/WidgetMap.h"
#include "cli/CommandLine.h"
#include "platform/AtomicWrite.h"
#include "platform/ConfigLocation.h"
#include "platform/Messages.h"
#include "session/AppContext.h"

#include <QApplication>

#include <cerrno>
#include <cstdio>

namespace {

// A command runs on Qt Core alone: no display is opened.
int RunCommand(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const CommandResult result = RunCommandLine(QCoreApplication::arguments(), ProgramConfigDirectory());
    std::fwrite(result.err.constData(), 1, size_t(result.err.size()), stderr);
    // What goes to standard output is checked like any file: a full disk, a closed pipe.
    errno = 0;
    std::fwrite(result.out.constData(), 1, size_t(result.out.size()), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const QByteArray reason = Msg::Text(Msg::OutputNotWritten).arg(SystemReason(errno ? errno : EIO)).toUtf8() + '\n';
        std::fwrite(reason.constData(), 1, size_t(reason.size()), stderr);
        return ExitInputProblem;
    }
    return result.exitCode;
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
