// export -o names where its table goes: a regular file is replaced as one step, a pipe, a
// device or the program's own standard output is written straight through, and a write that
// fails there ends with the system's reason and exit code 1.
#include "CommandLineFixture.h"
#include "support/FifoReader.h"
#include "support/RealFaults.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

class ExportOutputTest : public CommandLineTest {
protected:
    struct Ran {
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };
    // The built program, its standard output a pipe or, when given, the file named.
    Ran Program(const QStringList& more, const QString& out = {}) const {
        QProcess process;
        if (!out.isEmpty())
            process.setStandardOutputFile(out);
        process.start(QStringLiteral(QUILLON_BINARY),
                      QStringList{QStringLiteral("export"), QStringLiteral("--game"), m_game} + more);
        process.waitForFinished(60000);
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
                process.readAllStandardError()};
    }
    QByteArray Table() { return Export().out; }
};

TEST_F(ExportOutputTest, StandardOutputNamedAsAFileGetsTheTable) {
    const QByteArray table = Table();
    ASSERT_TRUE(table.startsWith("file,type,name,")) << table.left(200).toStdString();
    const Ran ran = Program({QStringLiteral("-o"), QStringLiteral("/dev/stdout")});
    EXPECT_EQ(ran.err, QByteArray());
    EXPECT_EQ(ran.exitCode, ExitDone);
    EXPECT_EQ(ran.out, table);
}

TEST_F(ExportOutputTest, APipeGetsTheTableAndStaysAPipe) {
    const QByteArray table = Table();
    const QString fifo = m_folder.File(QStringLiteral("items.csv"));
    FifoReader reader(fifo);
    ASSERT_TRUE(reader.Made());
    const CommandResult exported = Export({QStringLiteral("-o"), fifo});
    EXPECT_EQ(exported.err, QByteArray());
    EXPECT_EQ(exported.exitCode, ExitDone);
    EXPECT_TRUE(reader.StillThePipe());
    EXPECT_EQ(reader.Finish(), table);
}

// A full device, named itself or as the program's standard output: never a success.
TEST_F(ExportOutputTest, AFailedWriteThroughSaysWhyAndEndsWithOne) {
    const QString full = OwnDevice(m_folder.File(QStringLiteral("devices")), QStringLiteral("full"));
    if (full.isEmpty())
        GTEST_SKIP() << "no device node of our own can be made";
    const CommandResult named = Export({QStringLiteral("-o"), full});
    EXPECT_EQ(named.exitCode, ExitInputProblem);
    EXPECT_EQ(named.err, QStringLiteral("Unable to write to %1: No space left on device\n").arg(full).toUtf8());
    EXPECT_EQ(named.out, QByteArray());

    const Ran asStandardOutput = Program({QStringLiteral("-o"), QStringLiteral("/dev/stdout")}, full);
    EXPECT_EQ(asStandardOutput.exitCode, ExitInputProblem);
    EXPECT_EQ(asStandardOutput.err, QByteArray("Unable to write to /dev/stdout: No space left on device\n"));
}

// A regular file, standard output sent to it or named itself, is replaced whole.
TEST_F(ExportOutputTest, ARegularFileIsReplacedWhole) {
    const QByteArray table = Table();
    const QString earlier = m_folder.Write(QStringLiteral("items.csv"), QByteArray(table.size() * 2, 'x'));
    const CommandResult exported = Export({QStringLiteral("-o"), earlier});
    EXPECT_EQ(exported.exitCode, ExitDone) << exported.err.toStdString();
    EXPECT_EQ(ReadWholeFile(earlier), table);

    const QString redirected = m_folder.Write(QStringLiteral("redirected.csv"), "an earlier table");
    const Ran ran = Program({QStringLiteral("-o"), QStringLiteral("/dev/stdout")}, redirected);
    EXPECT_EQ(ran.exitCode, ExitDone) << ran.err.toStdString();
    EXPECT_EQ(ReadWholeFile(redirected), table);
}

} // namespace
