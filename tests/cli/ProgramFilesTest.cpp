// The program's own files: a command needs the program alone, and a window whose library is
// missing is said at once, with the system's reason, instead of hanging or crashing.
#include "cli/CommandLine.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// An exit code of -1 stands for a program that did not end by itself: it ran out of time or
// crashed.
struct Ran {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The settings folder is redirected so that the user's own configuration plays no part, and the
// offscreen platform lets the program start without a display.
Ran Start(const QString& program, const QStringList& arguments, const QString& configRoot) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configRoot);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // The limit is 30 seconds. After the kill a second wait lets the process end before its
    // QProcess is destroyed.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // After a crash exitCode() means nothing, so -1 is given in its place and cannot pass for
    // ExitDone.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

TEST(ProgramFilesTest, ACommandNeedsTheProgramAloneAndAMissingWindowLibraryIsSaid) {
    const TempFolder folder;
    const QString program = folder.File(QStringLiteral("quillon"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLON_BINARY), program)); // without the window's library

    const Ran version = Start(program, {QStringLiteral("--version")}, folder.Path());
    EXPECT_EQ(version.exitCode, ExitDone) << version.err.toStdString();
    EXPECT_TRUE(version.out.startsWith("quillon ")) << version.out.toStdString();

    const Ran window = Start(program, {}, folder.Path());
    EXPECT_EQ(window.exitCode, ExitInputProblem) << window.err.toStdString();
    EXPECT_TRUE(window.err.startsWith("quillon: the window cannot open, its library is missing or damaged: "))
        << window.err.toStdString();
    // The system's own words for the missing file have to follow the program's sentence.
    EXPECT_TRUE(window.err.contains("No such file or directory")) << window.err.toStdString();
}

} // namespace
