// helmcentral-sim itself, over a real pseudo-terminal.
#include "link/simulator/ExchangeSimulator.h"
#include "link/simulator/SimulatorMemory.h"
#include "support/FileSizeLimit.h"
#include "support/SimulatorProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

using fixtures::SimulatorProcess;
constexpr int StartTimeoutMs = SimulatorProcess::StartTimeoutMs;

// The program's end of the line, in plain POSIX: raw, non-blocking, every
// read bounded by a deadline.
class Port {
public:
    ~Port() { close(); }

    bool open(const QString& path)
    {
        fd_ = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd_ < 0)
            return false;
        termios t{};
        ::tcgetattr(fd_, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(fd_, TCSANOW, &t);
        return true;
    }

    void close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    void write(const QByteArray& bytes) { ASSERT_EQ(::write(fd_, bytes.constData(), size_t(bytes.size())), bytes.size()); }

    // Whatever arrives until `lines` carriage returns have come or the time
    // is up.
    QByteArray readLines(int lines, int timeoutMs = 3000)
    {
        QByteArray got;
        QElapsedTimer clock;
        clock.start();
        while (got.count('\r') < lines && clock.elapsed() < timeoutMs)
            got += readSome(int(timeoutMs - clock.elapsed()));
        return got;
    }

    QByteArray readSome(int timeoutMs)
    {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, std::max(0, timeoutMs)) <= 0)
            return {};
        char buffer[4096];
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        return n > 0 ? QByteArray(buffer, n) : QByteArray();
    }

    QByteArray ask(const QByteArray& command, int lines = 1)
    {
        write(command);
        return readLines(lines);
    }

private:
    int fd_ = -1;
};

TEST(SimulatorProgram, AnswersVersionReadsAndWritesOnItsDevice)
{
    SimulatorProcess sim(QStringList{QStringLiteral("--version"), QStringLiteral("02")});
    ASSERT_TRUE(sim.ready());
    Port port;
    ASSERT_TRUE(port.open(sim.device()));
    EXPECT_EQ(port.ask("%00$:\r"), "!00HC-02\r");
    EXPECT_EQ(port.ask("%0503004001$5A:\r"), "!0503004001\r");
    EXPECT_EQ(port.ask("%0403004001$:\r"), "!0403004001$5A\r");
    // A read of extension record 2: header, then 64 bytes as 128 digits.
    const QByteArray reply = port.ask("%0401004040$:\r");
    EXPECT_EQ(reply.left(12), "!0401004040$");
    EXPECT_EQ(reply.size(), 12 + 128 + 1);
    EXPECT_EQ(sim.stop(), 0);
}

TEST(SimulatorProgram, UsbLatencyFaultHoldsShortRepliesBack)
{
    SimulatorProcess sim(QStringList{QStringLiteral("--fault"), QStringLiteral("usb-latency=400")});
    ASSERT_TRUE(sim.ready());
    Port port;
    ASSERT_TRUE(port.open(sim.device()));
    port.write("%00$:\r");
    EXPECT_EQ(port.readSome(150), QByteArray());  // still in the adapter
    EXPECT_EQ(port.readLines(1), "!00HC-01\r");
    // A reply longer than a USB packet: whole packets of 62 bytes come at
    // once, the rest when the timer runs out.
    port.write("%0401004040$:\r");
    const QByteArray packets = port.readSome(300);
    EXPECT_GE(packets.size(), 62);
    EXPECT_EQ(packets.size() % 62, 0);
    EXPECT_FALSE(packets.contains('\r'));
    EXPECT_EQ(packets.size() + port.readLines(1).size(), 12 + 128 + 1);
}

TEST(SimulatorProgram, LinkNamesTheDeviceUntilTheProgramIsStopped)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString link = dir.filePath(QStringLiteral("ttyHC"));
    SimulatorProcess sim(QStringList{QStringLiteral("--link"), link});
    ASSERT_TRUE(sim.ready());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), sim.device());
    Port port;
    ASSERT_TRUE(port.open(link));
    EXPECT_EQ(port.ask("%00$:\r"), "!00HC-01\r");
    EXPECT_EQ(sim.stop(), 0);  // SIGTERM ends it cleanly
    EXPECT_FALSE(QFileInfo(link).isSymLink());
}

TEST(SimulatorProgram, SavedMemoryStartsTheNextExchange)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("memory.txt"));
    {
        SimulatorProcess sim(QStringList{QStringLiteral("--save"), file});
        ASSERT_TRUE(sim.ready());
        Port port;
        ASSERT_TRUE(port.open(sim.device()));
        ASSERT_EQ(port.ask("%0504003002$1234:\r"), "!0504003002\r");
        port.write("%1F$10:\r");
        ASSERT_TRUE(fixtures::waitForFile(file));
        EXPECT_EQ(sim.stop(), 0);
    }
    SimulatorProcess sim(QStringList{QStringLiteral("--memory"), file});
    ASSERT_TRUE(sim.ready());
    Port port;
    ASSERT_TRUE(port.open(sim.device()));
    EXPECT_EQ(port.ask("%0404003002$:\r"), "!0404003002$1234\r");
    // The factory reset forgets the file's memory.
    port.write("%1F$01:\r");
    EXPECT_EQ(port.ask("%0404003002$:\r"), "!0404003002$BBBB\r");
}

TEST(SimulatorProgram, RepliesLeftUnreadDoNotReachTheNextUser)
{
    SimulatorProcess sim(QStringList{});
    ASSERT_TRUE(sim.ready());
    {
        Port first;
        ASSERT_TRUE(first.open(sim.device()));
        EXPECT_EQ(first.ask("%00$:\r"), "!00HC-01\r");
        first.write("%0401000040$:\r%0401004040$:\r");  // never read
        QThread::msleep(100);
    }
    QThread::msleep(100);
    Port second;
    ASSERT_TRUE(second.open(sim.device()));
    EXPECT_EQ(second.ask("%00$:\r"), "!00HC-01\r");
}

// A reset is written without waiting for an answer, so a client can open
// the device, write and close it again before the simulator looks at the
// line; the command must still be carried out, every time.
TEST(SimulatorProgram, ACommandFromAClientThatClosesAtOnceIsCarriedOut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("memory.txt"));
    SimulatorProcess sim(QStringList{QStringLiteral("--save"), file});
    ASSERT_TRUE(sim.ready());
    {
        Port first;
        ASSERT_TRUE(first.open(sim.device()));
        EXPECT_EQ(first.ask("%00$:\r"), "!00HC-01\r");
    }
    for (int round = 1; round <= 3; ++round) {
        QThread::msleep(50);
        {
            Port port;
            ASSERT_TRUE(port.open(sim.device()));
            port.write("%1F$10:\r");
        }
        ASSERT_TRUE(fixtures::waitForFile(file)) << "round " << round;
        QFile::remove(file);
    }
}

// At 300 baud a record reply takes seconds; closing the device halfway
// through drops the rest instead of handing it to the next user.
TEST(SimulatorProgram, ClosingTheDeviceDropsAReplyStillOnTheLine)
{
    SimulatorProcess sim(QStringList{QStringLiteral("--baud"), QStringLiteral("300")});
    ASSERT_TRUE(sim.ready());
    {
        Port first;
        ASSERT_TRUE(first.open(sim.device()));
        first.write("%0401000040$:\r");  // 0.47 s out, then 4.7 s back
        const QByteArray start = first.readLines(1, 900);
        EXPECT_TRUE(start.startsWith("!04")) << start.toStdString();
        EXPECT_FALSE(start.contains('\r'));
    }
    QThread::msleep(100);
    Port second;
    ASSERT_TRUE(second.open(sim.device()));
    EXPECT_EQ(second.ask("%00$:\r"), "!00HC-01\r");
}

// At 9600 baud characters take a millisecond each to arrive: a client that
// writes and closes at once still has all of it carried out, and the
// answers it left behind do not reach the next one.
TEST(SimulatorProgram, PacedCommandsWrittenJustBeforeTheCloseAreCarriedOut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("memory.txt"));
    SimulatorProcess sim(QStringList{QStringLiteral("--baud"), QStringLiteral("9600"), QStringLiteral("--verbose"),
                                     QStringLiteral("--save"), file});
    ASSERT_TRUE(sim.ready());
    {
        Port first;
        ASSERT_TRUE(first.open(sim.device()));
        first.write("%0504003002$1234:\r%1F$10:\r");
    }
    ASSERT_TRUE(fixtures::waitForFile(file));
    SimulatorMemory saved;
    ASSERT_EQ(saved.load(file), QString());
    EXPECT_EQ(saved.read(4, 0x30, 2), QByteArray("\x12\x34"));
    Port second;
    ASSERT_TRUE(second.open(sim.device()));
    EXPECT_EQ(second.ask("%00$:\r"), "!00HC-01\r");
    EXPECT_EQ(sim.stop(), 0);
    const QString log = sim.standardError();
    EXPECT_TRUE(log.contains(QStringLiteral("< %1F$10:"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("memory saved to ") + file)) << log.toStdString();
}

// A save that reaches the file-size limit fails as a full disk would: the
// simulator says so, keeps its old file and goes on serving.
TEST(SimulatorProgram, SaveBeyondTheFileSizeLimitFailsAndTheSimulatorServesOn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("memory.txt"));
    const QByteArray old = "# the memory saved before\n";
    {
        QFile previous(file);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write(old);
    }
    SimulatorProcess sim(QStringList{QStringLiteral("--save"), file}, fixtures::fileSizeLimit(1024));
    ASSERT_TRUE(sim.ready());
    Port port;
    ASSERT_TRUE(port.open(sim.device()));
    port.write("%1F$10:\r");  // the memory as text is far beyond 1 KiB
    EXPECT_EQ(port.ask("%00$:\r"), "!00HC-01\r");
    EXPECT_EQ(sim.stop(), 0);
    const QString log = sim.standardError();
    EXPECT_TRUE(log.contains(QStringLiteral("cannot save memory to ") + file + QStringLiteral(": File too large")))
        << log.toStdString();
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), old);
}

TEST(SimulatorProgram, FaultsShapeTheRepliesOnTheLine)
{
    SimulatorProcess sim(QStringList{QStringLiteral("--fault"), QStringLiteral("fe"), QStringLiteral("--fault"),
                           QStringLiteral("crlf"), QStringLiteral("--fault"), QStringLiteral("garbage"),
                           QStringLiteral("--fault"), QStringLiteral("silent=2")});
    ASSERT_TRUE(sim.ready());
    Port port;
    ASSERT_TRUE(port.open(sim.device()));
    EXPECT_EQ(port.ask("%00$:\r", 3), ExchangeSimulator::noiseLine() + "\r\n!FE\r\n!00HC-01\r\n");
    port.write("%00$:\r");
    EXPECT_EQ(port.readLines(1, 300), "");  // the second command is not answered
    EXPECT_EQ(port.ask("%00$:\r", 3), ExchangeSimulator::noiseLine() + "\r\n!FE\r\n!00HC-01\r\n");
}

TEST(SimulatorProgram, SplitReplyComesInTwoPiecesWithAPause)
{
    SimulatorProcess sim(QStringList{QStringLiteral("--fault"), QStringLiteral("split=300")});
    ASSERT_TRUE(sim.ready());
    Port port;
    ASSERT_TRUE(port.open(sim.device()));
    port.write("%00$:\r");
    const QByteArray first = port.readSome(2000);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(first, "!00H");
    const QByteArray rest = port.readLines(1);
    EXPECT_GE(clock.elapsed(), 200);
    EXPECT_EQ(rest, "C-01\r");
}

TEST(SimulatorProgram, BaudRatePacesTheLine)
{
    SimulatorProcess sim(QStringList{QStringLiteral("--baud"), QStringLiteral("1200")});
    ASSERT_TRUE(sim.ready());
    Port port;
    ASSERT_TRUE(port.open(sim.device()));
    QElapsedTimer clock;
    clock.start();
    // 6 characters out and 9 back at 120 characters a second: 125 ms.
    EXPECT_EQ(port.ask("%00$:\r"), "!00HC-01\r");
    EXPECT_GE(clock.elapsed(), 120);
}

TEST(SimulatorProgram, BadOptionsAreRefusedWithStatus2)
{
    const QStringList cases[] = {
        {QStringLiteral("--fault"), QStringLiteral("bogus")},
        {QStringLiteral("--fault"), QStringLiteral("silent=0")},
        {QStringLiteral("--version"), QStringLiteral("123")},
        {QStringLiteral("--baud"), QStringLiteral("10")},
        {QStringLiteral("--baud"), QStringLiteral("fast")},
        {QStringLiteral("--memory"), QStringLiteral("/nonexistent/memory.txt")},
        {QStringLiteral("--save"), QStringLiteral("/nonexistent/memory.txt")},
        {QStringLiteral("--save"), QDir::tempPath()},
        {QStringLiteral("--link"), QStringLiteral("/nonexistent/link")},
        {QStringLiteral("--no-such-option")},
        {QStringLiteral("extra")},
    };
    for (const QStringList& arguments : cases) {
        QProcess process;
        process.start(QStringLiteral(KEELWISE_SIMULATOR), arguments);
        ASSERT_TRUE(process.waitForFinished(StartTimeoutMs)) << arguments.join(u' ').toStdString();
        EXPECT_EQ(process.exitCode(), 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        EXPECT_TRUE(err.startsWith(QStringLiteral("helmcentral-sim: "))) << err.toStdString();
        // A file that cannot be read, or written, is named.
        if (arguments.first() == QStringLiteral("--memory") || arguments.first() == QStringLiteral("--save")) {
            EXPECT_TRUE(err.contains(arguments.last())) << err.toStdString();
        }
        // A link that cannot be made is named, with the system's reason.
        if (arguments.first() == QStringLiteral("--link")) {
            EXPECT_TRUE(err.contains(arguments.last() + QStringLiteral(": No such file or directory"))) << err.toStdString();
        }
    }
}

}  // namespace
}  // namespace keelwise
