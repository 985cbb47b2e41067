// What the commands do when a write fails or another writer is there: full disks, a full
// standard output, an ordinary user, two imports at once, a link out of the game folder, the
// leftovers of a killed run. Real faults where the machine allows them.
#include "CommandLineFixture.h"
#include "GameFolderSnapshot.h"
#include "formats/DatDirectory.h"
#include "formats/ProtoLayout.h"
#include "game/GameFolder.h"
#include "game/unpack.h"
#include "items/ItemPrototype.h"
#include "support/DatBuilder.h"
#include "support/OlderCopies.h"
#include "support/RealFaults.h"
#include "support/RecordingUiServices.h"

#include <QCoreApplication>
#include <QtEndian>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class WriteFaultsTest : public CommandLineTest {
protected:
    QString Proto(const char* name) const { return m_game + QStringLiteral("/data/proto/items/") + QLatin1String(name); }
    QString Texts() const { return m_game + QStringLiteral("/data/text/english/game"); }
    static qint32 CostOf(const QByteArray& prototype) {
        return prototype.size() < 16 ? -1 : qint32(qFromBigEndian<quint32>(prototype.constData() + ProtoLayout::Common::Cost.offset));
    }

    // The built program, as a user runs it; standard output to `out` when given.
    struct Ran {
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };
    static Ran Program(const QStringList& arguments, const QString& out = {}, const QStringList& prefix = {}) {
        QProcess process;
        if (!out.isEmpty())
            process.setStandardOutputFile(out);
        const QStringList command = prefix + QStringList{QStringLiteral(QUILLON_BINARY)} + arguments;
        process.start(command.front(), command.mid(1));
        process.waitForFinished(60000);
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
                process.readAllStandardError()};
    }
    // What runs the program as an ordinary user: nothing when this is one, `nobody` (who is
    // given the test's folder) as root; no value when there is no such user.
    std::optional<QStringList> AsOrdinaryUser() const {
        if (!RunningAsRoot())
            return QStringList();
        if (QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("nobody:nogroup"), m_folder.Path()}) != 0)
            return std::nullopt;
        return QStringList{QStringLiteral("runuser"), QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--")};
    }
    // A file written after the folder was given to that user.
    static void GiveToUser(const QStringList& asUser, const QString& file) {
        if (!asUser.isEmpty())
            QProcess::execute(QStringLiteral("chown"), {QStringLiteral("nobody:nogroup"), file});
    }
    QStringList ImportArguments(const QString& file) const {
        return {QStringLiteral("import"), QStringLiteral("--game"), m_game, file};
    }
};

// On a full disk nothing is replaced by an empty file, and nothing is counted as changed.
TEST_F(WriteFaultsTest, AFullDiskFailsImportAndExportAndKeepsEveryFile) {
    const QString disk = m_folder.File(QStringLiteral("disk"));
    const auto small = SmallDisk::Mount(disk, 16 << 20);
    if (!small)
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    m_game = WriteSampleGame(disk + QStringLiteral("/game"), {.items = 14, .looseFiles = true});
    const QString earlier = disk + QStringLiteral("/all.csv");
    ASSERT_EQ(Export({QStringLiteral("-o"), earlier}).exitCode, ExitDone);
    small->Fill();
    const auto before = SnapshotOf(disk);

    const CommandResult imported = Import("file,Cost\r\n00000004.pro,3700\r\n", QStringLiteral("cost.csv"));
    EXPECT_EQ(imported.exitCode, ExitInputProblem);
    EXPECT_EQ(imported.out, QByteArray("0 item(s) changed.\n"));
    EXPECT_EQ(imported.err, QStringLiteral("00000004.pro: Unable to write to %1: No space left on device\n")
                                .arg(Proto("00000004.pro"))
                                .toUtf8());
    const CommandResult exported = Export({QStringLiteral("-o"), earlier});
    EXPECT_EQ(exported.exitCode, ExitInputProblem);
    EXPECT_EQ(exported.err, QStringLiteral("Unable to write to %1: No space left on device\n").arg(earlier).toUtf8());
    EXPECT_EQ(ChangedFiles(before, SnapshotOf(disk)), QStringList());
}

TEST_F(WriteFaultsTest, AnExportToAFullStandardOutputEndsWithOne) {
    const Ran ran = Program({QStringLiteral("export"), QStringLiteral("--game"), m_game}, QStringLiteral("/dev/full"));
    EXPECT_EQ(ran.exitCode, ExitInputProblem);
    EXPECT_EQ(ran.err, QByteArray("quillon: the output could not be written: No space left on device\n"));
}

// The default policy leaves prototypes read-only; the next import of the same items must
// still write them, for an ordinary user above all (as root the program runs once more as one).
TEST_F(WriteFaultsTest, TheSameItemsImportAgainUnderTheReadOnlyPolicy) {
    const auto asUser = AsOrdinaryUser();
    if (!asUser)
        GTEST_SKIP() << "no user nobody to run as";
    for (const int cost : {3700, 3800, 3900}) {
        const QString file = m_folder.Write(QStringLiteral("cost%1.csv").arg(cost), "file,Cost\r\n00000004.pro," + QByteArray::number(cost) + "\r\n");
        GiveToUser(*asUser, file);
        const Ran ran = Program(ImportArguments(file), {}, *asUser);
        ASSERT_EQ(ran.exitCode, ExitDone) << ran.err.toStdString();
        EXPECT_EQ(CostOf(ReadWholeFile(Proto("00000004.pro"))), cost);
        EXPECT_FALSE(QFileInfo(Proto("00000004.pro")).permissions() & QFile::WriteOwner);
    }
}

// A game folder the user may not write to: the import names the folder's refusal, not a
// missing file, and writes nothing.
TEST_F(WriteFaultsTest, AGameFolderTheUserMayNotWriteIsRefusedWithItsReason) {
    const auto asUser = AsOrdinaryUser();
    if (!asUser)
        GTEST_SKIP() << "no user nobody to run as";
    const QString file = m_folder.Write(QStringLiteral("cost.csv"), "file,Cost\r\n00000004.pro,3700\r\n");
    GiveToUser(*asUser, file);
    QFile::remove(m_game + QStringLiteral("/quillon.lock")); // none yet, as in a fresh game folder
    const auto before = SnapshotOf(m_game);
    const QFile::Permissions writable = QFileInfo(m_game).permissions();
    ASSERT_TRUE(QFile::setPermissions(m_game, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                                  QFile::ReadOther | QFile::ExeOther));
    const Ran ran = Program(ImportArguments(file), {}, *asUser);
    QFile::setPermissions(m_game, writable);
    EXPECT_EQ(ran.exitCode, ExitInputProblem);
    EXPECT_TRUE(ran.err.contains("quillon.lock: Permission denied")) << ran.err.toStdString();
    EXPECT_EQ(ChangedFiles(before, SnapshotOf(m_game)), QStringList());
}

// A layer whose folders the user may not write: tidy names each removal the system refused with
// its reason, counts none of them as removed, and ends with 1.
TEST_F(WriteFaultsTest, TidyInALayerTheUserMayNotWriteNamesEachRefusal) {
    const QString items = m_game + QStringLiteral("/data/proto/items");
    QDir().mkpath(items);
    RecordingUiServices ui;
    for (const char* name : {"00000001.pro", "00000002.pro"})
        ASSERT_TRUE(CopyOutAsOlderVersionsDid(GameFolder{m_game}, m_game + QStringLiteral("/data/"),
                                      QStringLiteral("proto\\items\\"), QLatin1String(name), ui));
    const auto asUser = AsOrdinaryUser(); // given the files copied out just now
    if (!asUser)
        GTEST_SKIP() << "no user nobody to run as";
    const auto before = SnapshotOf(m_game);
    const QStringList folders = {m_game + QStringLiteral("/data"), m_game + QStringLiteral("/data/proto"), items};
    for (const QString& folder : folders)
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    const Ran ran = Program({QStringLiteral("tidy"), QStringLiteral("--game"), m_game}, {}, *asUser);
    for (const QString& folder : folders)
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(ran.exitCode, ExitInputProblem);
    EXPECT_EQ(ran.out, QByteArray("0 unchanged file(s) removed from data; 2 other file(s) kept.\n"));
    EXPECT_EQ(ran.err, QStringLiteral("proto\\items\\00000001.pro: Unable to remove %1/00000001.pro: Permission denied\n"
                                      "proto\\items\\00000002.pro: Unable to remove %1/00000002.pro: Permission denied\n")
                           .arg(items)
                           .toUtf8());
    EXPECT_EQ(ChangedFiles(before, SnapshotOf(m_game)), QStringList());
}

// Two imports started at once, of other fields and texts of the same items: the second waits
// for the first, and both land whole.
TEST_F(WriteFaultsTest, TwoImportsAtOnceLoseNothing) {
    for (int round = 1; round <= 3; ++round) {
        const QByteArray n = QByteArray::number(round);
        const QString costs = m_folder.Write(QStringLiteral("a.csv"), "file,Cost,name\r\n00000004.pro,37" + n +
                                                                          ",Alpha " + n + "\r\n00000011.pro,38" + n +
                                                                          ",Beta " + n + "\r\n");
        const QString weights = m_folder.Write(QStringLiteral("b.csv"), "file,Weight,description\r\n00000004.pro,1" + n +
                                                                            ",First " + n + "\r\n00000011.pro,2" + n +
                                                                            ",Second " + n + "\r\n");
        QProcess first;
        QProcess second;
        first.start(QStringLiteral(QUILLON_BINARY), ImportArguments(costs));
        second.start(QStringLiteral(QUILLON_BINARY), ImportArguments(weights));
        ASSERT_TRUE(first.waitForFinished(60000) && second.waitForFinished(60000));
        EXPECT_EQ(first.exitCode(), ExitDone) << first.readAllStandardError().toStdString();
        EXPECT_EQ(second.exitCode(), ExitDone) << second.readAllStandardError().toStdString();
        const CommandResult now = Export();
        for (const QByteArray& row : {"00000004.pro,weapon,Alpha " + n + ",First " + n, "00000011.pro,weapon,Beta " + n + ",Second " + n})
            EXPECT_TRUE(now.out.contains(row)) << row.toStdString() << "\n" << now.out.toStdString();
        EXPECT_TRUE(now.out.contains(",1" + n + ",37" + n + ",")) << now.out.toStdString(); // Weight, Cost
    }
}

TEST_F(WriteFaultsTest, AWriterWaitsForTheFolderAndThenSaysWhoHoldsIt) {
    const qint64 holder = HoldFolderInAnotherProcess(m_game);
    ASSERT_GT(holder, 0);
    const auto before = SnapshotOf(m_game);
    const CommandResult imported = Import("file,Cost\r\n00000004.pro,3700\r\n", QStringLiteral("cost.csv"));
    const CommandResult exported = Export(); // readers never wait
    ::kill(pid_t(holder), SIGKILL);
    ::waitpid(pid_t(holder), nullptr, 0);
    EXPECT_EQ(imported.exitCode, ExitInputProblem);
    EXPECT_EQ(imported.err, QStringLiteral("Another Quillon (process %1) is writing to the game folder %2. Try again "
                                           "when it has finished.\n")
                                .arg(holder)
                                .arg(m_game)
                                .toUtf8());
    EXPECT_EQ(exported.exitCode, ExitDone);
    EXPECT_EQ(ChangedFiles(before, SnapshotOf(m_game)), QStringList());
}

// A merge killed at any moment: once the next command has started, the patch is there whole or
// not at all, never some of its files.
TEST_F(WriteFaultsTest, AMergeKilledAtAnyMomentIsAllOrNothing) {
    constexpr int Items = 300;
    m_game = WriteSampleGame(m_folder.File(QStringLiteral("big")), {.items = Items});
    for (const char* mod : {"A", "B", "Patch"})
        QDir().mkpath(m_game + QStringLiteral("/mods/%1/proto/items").arg(QLatin1String(mod)));
    WriteWholeFile(m_game + QStringLiteral("/mods/mods_order.txt"), "A\r\nB\r\nPatch\r\n");
    RecordingUiServices ui;
    for (int n = 1; n <= Items; ++n) {
        const QString name = QStringLiteral("%1.pro").arg(n, 8, 10, QLatin1Char('0'));
        const QByteArray item = ReadFromLowerLayers(GameFolder{m_game}, QStringLiteral("proto\\items\\"), name, 1 << 20, ui);
        QByteArray a = item;
        QByteArray b = item;
        SetFieldValue(a, ProtoLayout::Common::Weight, 77);
        SetFieldValue(b, ProtoLayout::Common::Cost, 7777);
        WriteWholeFile(m_game + QStringLiteral("/mods/A/proto/items/") + name, a);
        WriteWholeFile(m_game + QStringLiteral("/mods/B/proto/items/") + name, b);
    }
    const QString patch = m_game + QStringLiteral("/mods/Patch/proto/items");
    const QStringList merge{QStringLiteral("merge"), QStringLiteral("--game"), m_game, QStringLiteral("--mod"),
                            QStringLiteral("Patch")};
    for (const int delay : {0, 30, 80, 150, 250, 400, 700}) {
        SCOPED_TRACE(delay);
        QDir(patch).removeRecursively();
        QDir().mkpath(patch);
        QProcess run;
        run.start(QStringLiteral(QUILLON_BINARY), merge);
        ASSERT_TRUE(run.waitForStarted());
        run.waitForFinished(delay);
        run.kill();
        run.waitForFinished(60000);
        const Ran next = Program({QStringLiteral("layers"), QStringLiteral("--game"), m_game, QStringLiteral("--mod"),
                                  QStringLiteral("Patch")});
        ASSERT_EQ(next.exitCode, ExitDone) << next.err.toStdString();
        const qsizetype files = QDir(patch).entryList(QDir::Files).size();
        EXPECT_TRUE(files == 0 || files == Items) << files << " of " << Items;
        EXPECT_FALSE(QFileInfo::exists(m_game + QStringLiteral("/mods/Patch/.quillon-batch")));
    }
}

// A pack killed at any moment: after the next command mods\ holds the whole archive or none, and
// no temporary.
TEST_F(WriteFaultsTest, APackKilledAtAnyMomentLeavesTheWholeArchiveOrNone) {
    const QString mod = m_game + QStringLiteral("/mods/Big");
    for (int n = 0; n < 48; ++n)
        WriteWholeFile(mod + QStringLiteral("/art/file%1.frm").arg(n), SampleBytes(1 << 20, std::uint32_t(n + 1)));
    WriteWholeFile(m_game + QStringLiteral("/mods/mods_order.txt"), "Big\r\n");
    const QString archive = m_game + QStringLiteral("/mods/Big.dat");
    for (const int delay : {0, 40, 120, 300, 800}) {
        SCOPED_TRACE(delay);
        QFile::remove(archive);
        QProcess run;
        run.start(QStringLiteral(QUILLON_BINARY), {QStringLiteral("pack"), QStringLiteral("--game"), m_game,
                                                   QStringLiteral("--mod"), QStringLiteral("Big"),
                                                   QStringLiteral("--level"), QStringLiteral("9")});
        ASSERT_TRUE(run.waitForStarted());
        run.waitForFinished(delay);
        run.kill();
        run.waitForFinished(60000);
        ASSERT_EQ(Program({QStringLiteral("layers"), QStringLiteral("--game"), m_game}).exitCode, ExitDone);
        EXPECT_EQ(QDir(m_game + QStringLiteral("/mods")).entryList({QStringLiteral(".quillon-*")}, QDir::Files | QDir::Hidden),
                  QStringList());
        if (QFileInfo::exists(archive)) {
            ForgetDatDirectories();
            EXPECT_EQ(DatDirectory::Read(archive)->Records().size(), 48u);
        }
    }
}

// A prototype deployed as a link to a file outside the game folder: the import writes a file of
// the game folder in its place and says so; the file outside stays as it was.
TEST_F(WriteFaultsTest, ALinkLeadingOutOfTheGameIsReplacedNotFollowed) {
    ASSERT_EQ(Import("file,Cost\r\n00000004.pro,3700\r\n", QStringLiteral("cost.csv")).exitCode, ExitDone);
    const QString outside = m_folder.File(QStringLiteral("mods/cleaver.pro"));
    QDir().mkpath(QFileInfo(outside).path());
    ASSERT_TRUE(QFile::rename(Proto("00000004.pro"), outside));
    QFile::setPermissions(outside, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(QFile::link(outside, Proto("00000004.pro")));
    const QByteArray kept = ReadWholeFile(outside);

    const CommandResult result = Import("file,Cost\r\n00000004.pro,3800\r\n", QStringLiteral("cost.csv"));
    ASSERT_EQ(result.exitCode, ExitDone) << result.err.toStdString();
    EXPECT_EQ(result.err, QStringLiteral("%1 was a link to %2, outside the game folder. It is saved as a file of its own "
                                         "in the game folder; %2 is left as it was.\n")
                              .arg(Proto("00000004.pro"), outside)
                              .toUtf8());
    EXPECT_FALSE(QFileInfo(Proto("00000004.pro")).isSymbolicLink());
    EXPECT_EQ(CostOf(ReadWholeFile(Proto("00000004.pro"))), 3800);
    EXPECT_EQ(ReadWholeFile(outside), kept);
    EXPECT_EQ(QFile::permissions(outside) & (QFile::ReadOwner | QFile::WriteOwner), QFile::ReadOwner | QFile::WriteOwner);
}

// Only what was written is listed and counted: here the texts cannot be written, so the item
// whose name changed is reported, and the one whose cost alone changed is counted.
TEST_F(WriteFaultsTest, OnlyWhatWasWrittenIsListedAndCounted) {
    // pro_item.msg loose, as after any earlier import of a name.
    ASSERT_EQ(Import("file,name\r\n00000011.pro,Alpha\r\n", QStringLiteral("name.csv")).exitCode, ExitDone);
    const QString messages = Texts() + QStringLiteral("/pro_item.msg");
    const QByteArray texts = ReadWholeFile(messages);
    std::unique_ptr<SmallDisk> full;
    if (RunningAsRoot()) {
        full = SmallDisk::Mount(Texts(), 64 << 10);
        if (!full)
            GTEST_SKIP() << "no small tmpfs";
        WriteWholeFile(messages, texts);
        full->Fill();
    } else {
        QFile::setPermissions(Texts(), QFile::ReadOwner | QFile::ExeOwner);
    }
    const CommandResult result = Import("file,Cost,name\r\n00000004.pro,3700,\"Rusty Cleaver\"\r\n00000011.pro,3800,Beta\r\n",
                                        QStringLiteral("both.csv"));
    QFile::setPermissions(Texts(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(result.exitCode, ExitInputProblem);
    EXPECT_EQ(result.out, QByteArray("00000004.pro: Cost: 100 -> 3700\n1 item(s) changed.\n"));
    EXPECT_EQ(result.err, QStringLiteral("00000011.pro: Unable to write to %1: %2\n")
                              .arg(messages, RunningAsRoot() ? "No space left on device" : "Permission denied")
                              .toUtf8());
    EXPECT_EQ(ReadWholeFile(messages), texts);
}

// What a killed run left (a temporary beside the prototypes and the texts, a scratch folder) is
// removed by the next command; what a running Quillon holds stays.
TEST_F(WriteFaultsTest, TheLeftoversOfAKilledRunAreRemovedByTheNextCommand) {
    const qint64 dead = EndedProcessId();
    const qint64 alive = QCoreApplication::applicationPid();
    const QString temporary = m_folder.File(QStringLiteral("tmp"));
    const QString leftovers[] = {
        m_folder.Write(QStringLiteral("game/data/proto/items/.quillon-%1-k1ll3d.tmp").arg(dead), "half"),
        m_folder.Write(QStringLiteral("game/data/text/english/game/.quillon-%1-k1ll3d.tmp").arg(dead), "half"),
        m_folder.Write(QStringLiteral("tmp/quillon-%1-k1ll3d/pro_item.ini").arg(dead), "x"),
    };
    const QString running = m_folder.Write(QStringLiteral("tmp/quillon-%1-runnin/pro_item.ini").arg(alive), "x");
    const QByteArray before = qgetenv("TMPDIR");
    qputenv("TMPDIR", temporary.toUtf8());
    const CommandResult result = Export();
    qputenv("TMPDIR", before);
    EXPECT_EQ(result.exitCode, ExitDone);
    for (const QString& leftover : leftovers)
        EXPECT_FALSE(QFileInfo::exists(leftover)) << leftover.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(leftovers[2]).path()));
    EXPECT_TRUE(QFileInfo::exists(running));
}

} // namespace
