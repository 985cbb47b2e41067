// A command's output file: what is already there and cannot be replaced (a pipe, a socket, a
// device, the process's own standard output) is written straight through; a regular file or a
// new path is replaced as one step.
#include "platform/Errors.h"
#include "platform/OutputFile.h"
#include "support/FifoReader.h"
#include "support/RealFaults.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

// More than a pipe or a socket holds at once: the writer must wait for the reader.
QByteArray Export() {
    QByteArray data;
    for (int row = 0; data.size() < 300 * 1024; ++row)
        data += "00000" + QByteArray::number(row) + ".pro,weapon,Pipe Pistol,A sample weapon\r\n";
    return data;
}

// Compared without printing a third of a megabyte when they differ.
testing::AssertionResult SameBytes(const QByteArray& read, const QByteArray& written) {
    if (read == written)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "read " << read.size() << " bytes of the " << written.size() << " written";
}

QString FailureOf(const QString& path, const QByteArray& data) {
    try {
        WriteOutputFile(path, data);
    } catch (const IoError& error) {
        return error.Text();
    }
    return {};
}

struct stat StatOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        info.st_mode = 0;
    return info;
}

// A second name for a socket, outside the test's folder: a writer that replaced the
// first name instead of writing through it cannot leave the reader waiting for ever.
class SocketSecondName {
public:
    explicit SocketSecondName(const QString& path) : m_path(m_dir.File(QStringLiteral("kept"))) {
        EXPECT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(m_path).constData()), 0);
    }
    // Ends the reader's wait for a writer that never came.
    void ReleaseSocketReader() const { ::close(Connected(QFile::encodeName(m_path))); }
    static int Connected(const QByteArray& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), std::min(size_t(path.size()), sizeof address.sun_path - 1));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        }
        return fd;
    }
    const QString& Path() const { return m_path; }

private:
    TempFolder m_dir;
    QString m_path;
};

TEST(OutputFileTest, APipeIsWrittenStraightThroughAndStaysAPipe) {
    TempFolder dir;
    const QString fifo = dir.File(QStringLiteral("out.csv"));
    FifoReader reader(fifo);
    ASSERT_TRUE(reader.Made());
    EXPECT_EQ(FailureOf(fifo, Export()), QString());
    EXPECT_TRUE(reader.StillThePipe());
    EXPECT_TRUE(SameBytes(reader.Finish(), Export()));
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList({"out.csv"}));
}

// The process's own descriptor, named as /dev/fd/N, when it is a socket (which cannot be
// opened again by name) and when it is a pipe.
TEST(OutputFileTest, AGivenDescriptorIsWrittenWhateverItIs) {
    int socketEnds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, socketEnds), 0);
    int pipeEnds[2];
    ASSERT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);
    for (const auto& [writeEnd, readEnd] :
         {std::pair{socketEnds[0], socketEnds[1]}, std::pair{pipeEnds[1], pipeEnds[0]}}) {
        std::future<QByteArray> reader =
            std::async(std::launch::async, [readEnd = readEnd] { return ReadToEnd(readEnd); });
        for (const QString& name : {QStringLiteral("/dev/fd/%1"), QStringLiteral("/proc/self/fd/%1")})
            EXPECT_EQ(FailureOf(name.arg(writeEnd), Export()), QString()) << name.toStdString();
        ::close(writeEnd);
        EXPECT_TRUE(SameBytes(reader.get(), Export() + Export()));
    }
}

TEST(OutputFileTest, ANamedSocketIsConnectedTo) {
    TempFolder dir;
    const QByteArray path = QFile::encodeName(dir.File(QStringLiteral("out.sock")));
    sockaddr_un address{};
    ASSERT_LT(size_t(path.size()), sizeof address.sun_path);
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    const SocketSecondName kept(QFile::decodeName(path));
    std::future<QByteArray> reader =
        std::async(std::launch::async, [&] { return ReadToEnd(::accept(listener, nullptr, nullptr)); });
    const QString failure = FailureOf(QFile::decodeName(path), Export());
    const bool stillASocket = S_ISSOCK(StatOf(QFile::decodeName(path)).st_mode);
    if (!failure.isEmpty() || !stillASocket)
        kept.ReleaseSocketReader();
    EXPECT_EQ(failure, QString());
    EXPECT_TRUE(stillASocket);
    EXPECT_TRUE(SameBytes(reader.get(), Export()));
    ::close(listener);
}

// A failed write to a device is the system's reason, never a success.
TEST(OutputFileTest, ADeviceIsWrittenAndItsFailureSaysWhy) {
    TempFolder dir;
    const QString null = OwnDevice(dir.Path(), QStringLiteral("null"));
    const QString full = OwnDevice(dir.Path(), QStringLiteral("full"));
    if (null.isEmpty() || full.isEmpty())
        GTEST_SKIP() << "no device node of our own can be made";
    EXPECT_EQ(FailureOf(null, Export()), QString());
    for (const QByteArray& data : {Export(), QByteArray("1")})
        EXPECT_EQ(FailureOf(full, data), QStringLiteral("Unable to write to %1: No space left on device").arg(full));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(full).constData(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

// A regular file is replaced by a new one (a write straight through would keep its inode and
// leave a half-written file behind a failure); a new path is made.
TEST(OutputFileTest, ARegularFileOrANewPathIsReplacedAsOneStep) {
    TempFolder dir;
    const QString old = dir.Write(QStringLiteral("old.csv"), "the earlier export, longer than the new one");
    const ino_t before = StatOf(old).st_ino;
    EXPECT_EQ(FailureOf(old, "new"), QString());
    EXPECT_EQ(ReadWholeFile(old), QByteArray("new"));
    EXPECT_NE(StatOf(old).st_ino, before);
    const QString fresh = dir.File(QStringLiteral("fresh.csv"));
    EXPECT_EQ(FailureOf(fresh, "fresh"), QString());
    EXPECT_EQ(ReadWholeFile(fresh), QByteArray("fresh"));
    EXPECT_EQ(FailureOf(dir.Path(), "x"), QStringLiteral("Unable to write to %1: Is a directory").arg(dir.Path()));
}

} // namespace
