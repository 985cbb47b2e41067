#include "app/WindowModule.h"
#include "cli/CommandLine.h"
#include "platform/AtomicWrite.h"
#include "platform/ConfigLocation.h"
#include "platform/Messages.h"
#include "platform/ProgramFile.h"
#include "platform/Translation.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QLocale>
#include <QStringList>

#include <cerrno>
#include <cstdio>

namespace {

void WriteError(const QString& text) {
    const QByteArray line = text.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}

// A command runs on Qt Core alone: no display is opened, no window library loaded.
int RunCommand(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    // Messages in the user's language; what the commands write into files never depends on it.
    InstallTranslation(QLocale::system());
    const CommandResult result = RunCommandLine(QCoreApplication::arguments(), ProgramConfigDirectory());
    std::fwrite(result.err.constData(), 1, size_t(result.err.size()), stderr);
    // What goes to standard output is checked like any file: a full disk, a closed pipe.
    errno = 0;
    std::fwrite(result.out.constData(), 1, size_t(result.out.size()), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        WriteError(Msg::Text(Msg::OutputNotWritten).arg(SystemReason(errno ? errno : EIO)));
        return ExitInputProblem;
    }
    return result.exitCode;
}

// The window's module beside the program (the build folder, a folder copied whole), else where
// the installation puts it: relative to the program, then where this build installs it.
int RunWindow(int& argc, char* argv[]) {
    const QString folder = ProgramFolder();
    QStringList reasons;
    for (const QString& place : {folder, folder + QStringLiteral("/" QUILLON_WINDOW_MODULE_DIR),
                                 QStringLiteral(QUILLON_WINDOW_INSTALLED_DIR)}) {
        QLibrary module(place + QLatin1Char('/') + QLatin1String(WindowModuleName));
        if (const auto entry = reinterpret_cast<WindowEntry>(module.resolve(WindowEntryName)))
            return entry(argc, argv); // the module stays loaded to the end of the process
        reasons.append(module.errorString());
    }
    WriteError(Msg::Text(Msg::WindowModuleMissing).arg(reasons.join(QStringLiteral("; "))));
    return ExitInputProblem;
}

} // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (IsCommandLineCall(arguments))
        return RunCommand(argc, argv);
    return RunWindow(argc, argv);
}
