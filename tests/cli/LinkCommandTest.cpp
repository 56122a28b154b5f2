// keelwise-cli program, obtain and reset against helmcentral-sim, run as
// the technician runs them.
#include "file/ConfigFile.h"
#include "link/simulator/SimulatorMemory.h"
#include "logbook/Logbook.h"
#include "support/CliRunner.h"
#include "support/FileSizeLimit.h"
#include "support/Fixtures.h"
#include "support/SimulatorProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

using fixtures::CliRun;
using fixtures::runCli;
using fixtures::SimulatorProcess;
using fixtures::waitForFile;

class LinkCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Configuration config = fixtures::newConfiguration(3, 1);
        config.Extensions[2].Name.setText(QStringLiteral("Galley"));
        config.Pins[3].Enabled = FlagOn;
        config.Pins[3].PinCode = 2468;
        config.System.LoggingFlags = LoggingOutgoing;
        ASSERT_TRUE(WriteConfigurationFile(config, configPath()).ok());
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QString configPath() const { return path("ship.hcf"); }

    QTemporaryDir dir;
};

TEST_F(LinkCommandTest, ProgramThenObtainGivesTheConfigurationBack)
{
    SimulatorProcess simulator({u"--save"_s, path("memory.txt")});
    ASSERT_TRUE(simulator.ready());
    const CliRun program = runCli({u"program"_s, u"--port"_s, simulator.device(), configPath()});
    EXPECT_EQ(program.exitCode, 0) << program.err.toStdString();
    EXPECT_TRUE(waitForFile(path("memory.txt")));

    const CliRun obtain = runCli({u"obtain"_s, u"--port"_s, simulator.device(), path("back.hcf")});
    ASSERT_EQ(obtain.exitCode, 0) << obtain.err.toStdString();
    Configuration back;
    ASSERT_TRUE(ReadConfigurationFile(back, path("back.hcf")).ok());
    EXPECT_EQ(back.System.SlotCount, 3);
    EXPECT_EQ(back.System.ExtDigits, 1);
    EXPECT_EQ(back.System.MinExtNo, 100);
    EXPECT_EQ(back.System.LoggingFlags, LoggingOutgoing);
    EXPECT_EQ(back.Extensions[2].Name.text(), QStringLiteral("Galley"));
    EXPECT_EQ(back.Pins[3].PinCode, 2468);
    EXPECT_TRUE(isOn(back.Pins[3].Enabled));
}

// A two-digit exchange obtained without --base is read into a new
// three-digit configuration: the received numbering must bring its limits
// into the file, or every extension number would be out of range.
TEST_F(LinkCommandTest, ObtainFromATwoDigitExchangeStoresItsNumberingLimits)
{
    Configuration config = fixtures::newConfiguration(2, 0);
    ASSERT_TRUE(WriteConfigurationFile(config, configPath()).ok());
    SimulatorProcess simulator({u"--save"_s, path("memory.txt")});
    ASSERT_TRUE(simulator.ready());
    const CliRun program = runCli({u"program"_s, u"--port"_s, simulator.device(), configPath()});
    ASSERT_EQ(program.exitCode, 0) << program.err.toStdString();
    ASSERT_TRUE(waitForFile(path("memory.txt")));

    const CliRun obtain = runCli({u"obtain"_s, u"--port"_s, simulator.device(), path("back.hcf")});
    ASSERT_EQ(obtain.exitCode, 0) << obtain.err.toStdString();
    QFile file(path("back.hcf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GE(bytes.size(), ConfigFileLayout::SystemOffset + 8);
    const auto int16At = [&bytes](int offset) {
        return std::int16_t(quint8(bytes[offset]) | (quint8(bytes[offset + 1]) << 8));
    };
    // SlotCount, ExtDigits, MaxExtNo, MinExtNo lead the system record.
    const int system = ConfigFileLayout::SystemOffset;
    EXPECT_EQ(int16At(system), 2);
    EXPECT_EQ(int16At(system + 2), 0);
    EXPECT_EQ(int16At(system + 4), 49);
    EXPECT_EQ(int16At(system + 6), 10);
    // The extensions keep their two-digit numbers, now in range.
    Configuration back;
    ASSERT_TRUE(readConfigurationBytes(back, bytes).ok());
    EXPECT_EQ(back.Extensions[1].ExtNo, config.Extensions[1].ExtNo);
    EXPECT_TRUE(back.isValidExtNo(back.Extensions[1].ExtNo));
}

TEST_F(LinkCommandTest, ProgramIsRefusedWhenTheCheckFindsErrors)
{
    Configuration config = fixtures::newConfiguration(3, 1);
    config.Extensions[5].ExtNo = config.Extensions[4].ExtNo;  // used twice
    ASSERT_TRUE(WriteConfigurationFile(config, configPath()).ok());

    SimulatorProcess simulator({u"--save"_s, path("memory.txt")});
    ASSERT_TRUE(simulator.ready());
    const CliRun run = runCli({u"program"_s, u"--port"_s, simulator.device(), configPath()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains(QStringLiteral("Start of Error Checking"))) << run.out.toStdString();
    EXPECT_FALSE(QFile::exists(path("memory.txt")));
}

TEST_F(LinkCommandTest, ResetsAndSections)
{
    SimulatorProcess simulator({u"--save"_s, path("memory.txt")});
    ASSERT_TRUE(simulator.ready());
    // The exchange saves its memory on the return command: it arrived,
    // although the port closed right after writing it.
    EXPECT_EQ(runCli({u"reset"_s, u"--last"_s, u"--port"_s, simulator.device()}).exitCode, 0);
    EXPECT_TRUE(waitForFile(path("memory.txt")));
    QFile::remove(path("memory.txt"));

    const CliRun pins =
        runCli({u"program"_s, u"--section"_s, u"pins"_s, u"--port"_s, simulator.device(), configPath()});
    EXPECT_EQ(pins.exitCode, 0) << pins.err.toStdString();
    EXPECT_TRUE(waitForFile(path("memory.txt")));
    const CliRun factory = runCli({u"reset"_s, u"--factory"_s, u"--port"_s, simulator.device()});
    EXPECT_EQ(factory.exitCode, 0) << factory.err.toStdString();
}

// On a line paced as a real one at 9600 baud the program closes the port
// while its last command is still on the way: the exchange still takes it
// (logged, and its memory saved with what was sent).
TEST_F(LinkCommandTest, AtNineThousandSixHundredBaudTheClosingCommandArrives)
{
    const QString saved = path("memory.txt");
    SimulatorProcess simulator({u"--baud"_s, u"9600"_s, u"--verbose"_s, u"--save"_s, saved});
    ASSERT_TRUE(simulator.ready());
    const CliRun run = runCli({u"program"_s, u"--no-verify"_s, u"--section"_s, u"system"_s, u"--port"_s, simulator.device(), configPath()});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_TRUE(waitForFile(saved));
    EXPECT_EQ(simulator.stop(), 0);
    EXPECT_TRUE(simulator.standardError().contains(QStringLiteral("< %1F$10:")));

    Configuration config;
    ASSERT_TRUE(ReadConfigurationFile(config, configPath()).ok());
    SimulatorMemory memory;
    ASSERT_EQ(memory.load(saved), QString());
    const int system = SimulatorMemory::SectionCount;
    const SimulatorMemory::Region& block = SimulatorMemory::region(system);
    EXPECT_EQ(memory.read(system, block.base, block.size),
              SimulatorMemory::fromConfiguration(config).read(system, block.base, block.size));
}

// Ctrl+C in mid-run at 9600 baud: the return command written just before
// the port closes reaches the exchange.
TEST_F(LinkCommandTest, CtrlCAtNineThousandSixHundredBaudStillReturnsTheExchange)
{
    const QString saved = path("memory.txt");
    SimulatorProcess simulator({u"--baud"_s, u"9600"_s, u"--verbose"_s, u"--save"_s, saved});
    ASSERT_TRUE(simulator.ready());
    QProcess cli;
    cli.start(QStringLiteral(KEELWISE_CLI), {u"program"_s, u"--port"_s, simulator.device(), configPath()});
    ASSERT_TRUE(cli.waitForStarted(5000));
    // Under way: the first record has been written.
    ASSERT_TRUE(simulator.waitForStandardError(QStringLiteral("< %05"))) << simulator.standardError().toStdString();
    ::kill(pid_t(cli.processId()), SIGINT);
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 3) << cli.readAllStandardError().toStdString();
    EXPECT_TRUE(waitForFile(saved));
    EXPECT_EQ(simulator.stop(), 0);
    EXPECT_TRUE(simulator.standardError().contains(QStringLiteral("< %1F$10:")));
}

// A termination request or a hang-up (a closed ssh session) in mid-run
// cancels as Ctrl+C does: the exchange is told to return to its last
// configuration instead of being left half programmed.
TEST_F(LinkCommandTest, TerminationAndHangUpCancelAsCtrlCDoes)
{
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        SimulatorProcess simulator({u"--fault"_s, u"delay=100"_s, u"--verbose"_s});
        ASSERT_TRUE(simulator.ready());
        QProcess cli;
        cli.start(QStringLiteral(KEELWISE_CLI), {u"program"_s, u"--port"_s, simulator.device(), configPath()});
        ASSERT_TRUE(cli.waitForStarted(5000));
        ASSERT_TRUE(simulator.waitForStandardError(QStringLiteral("< %05"))) << simulator.standardError().toStdString();
        ::kill(pid_t(cli.processId()), signal);
        ASSERT_TRUE(cli.waitForFinished(30000));
        EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(cli.exitCode(), 3);
        EXPECT_TRUE(cli.readAllStandardError().contains(": cancelled"));
        EXPECT_EQ(simulator.stop(), 0);
        EXPECT_TRUE(simulator.standardError().contains(QStringLiteral("< %1F$10:"))) << simulator.standardError().toStdString();
    }
}

// Started under nohup, a hang-up is no cancel: the run goes on to its end.
TEST_F(LinkCommandTest, AnIgnoredHangUpStaysIgnored)
{
    SimulatorProcess simulator({u"--fault"_s, u"delay=200"_s, u"--verbose"_s});
    ASSERT_TRUE(simulator.ready());
    QProcess cli;
    cli.setChildProcessModifier([] { ::signal(SIGHUP, SIG_IGN); });
    cli.start(QStringLiteral(KEELWISE_CLI), {u"program"_s, u"--no-verify"_s, u"--section"_s, u"pas"_s, u"--port"_s,
                                             simulator.device(), configPath()});
    ASSERT_TRUE(cli.waitForStarted(5000));
    ASSERT_TRUE(simulator.waitForStandardError(QStringLiteral("< %05"))) << simulator.standardError().toStdString();
    ::kill(pid_t(cli.processId()), SIGHUP);
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cli.exitCode(), 0);
    EXPECT_FALSE(cli.readAllStandardError().contains("cancelled"));
}

// Saving the obtained configuration beyond the file-size limit fails as on
// a full disk: the save's error and status 2, the old file as it was.
TEST_F(LinkCommandTest, ObtainBeyondTheFileSizeLimitReportsTheSaveError)
{
    SimulatorProcess simulator({});
    ASSERT_TRUE(simulator.ready());
    const QString output = path("obtained.hcf");
    const QByteArray old = "the file saved before";
    {
        QFile previous(output);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write(old);
    }
    // A configuration file is over 4 KiB. The logbook is open in another
    // program (as in the desktop), so its shared files exist already and
    // opening it needs no room.
    const QString logbook = path("logbook.sqlite");
    const Logbook::Opening held = Logbook::open(*parseLogbookLocation(logbook).location);
    ASSERT_TRUE(held.logbook) << held.failure.toStdString();
    const CliRun run = runCli({u"obtain"_s, u"--force"_s, u"--port"_s, simulator.device(), output, u"--logbook"_s, logbook},
                              -1, fixtures::fileSizeLimit(4096));
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("File too large"))) << run.err.toStdString();
    QFile kept(output);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), old);
}

TEST_F(LinkCommandTest, ExitStatusesOfFailedRuns)
{
    const struct {
        QStringList simulator;
        QStringList arguments;
        int exitCode;
        const char* text;
    } cases[] = {
        {{u"--fault"_s, u"silent=1"_s}, {u"--retries"_s, u"0"_s}, 3, "HelmCentral is not responding."},
        {{u"--version"_s, u"02"_s}, {}, 3, "Please obtain a new version of keelWISE"},
        {{}, {u"--section"_s, u"decks"_s}, 2, "unknown section"},
        {{}, {u"--retries"_s, u"-1"_s}, 2, "--retries"},
    };
    for (const auto& c : cases) {
        SimulatorProcess simulator(c.simulator);
        ASSERT_TRUE(simulator.ready());
        const CliRun run = runCli(QStringList{u"program"_s, u"--port"_s, simulator.device()} + c.arguments
                                  + QStringList{configPath()});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.text;
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.text))) << run.err.toStdString();
    }

    const CliRun noPort = runCli({u"obtain"_s, path("out.hcf")});
    EXPECT_EQ(noPort.exitCode, 2);
    const CliRun missing = runCli({u"reset"_s, u"--last"_s, u"--port"_s, path("no-such-tty")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("An Error has occurred ("))) << missing.err.toStdString();
    const CliRun badCom = runCli({u"reset"_s, u"--last"_s, u"--com"_s, u"9"_s});
    EXPECT_EQ(badCom.exitCode, 2);
    EXPECT_TRUE(badCom.err.contains(QStringLiteral("An invalid Com Port has been chosen")));
    EXPECT_FALSE(QFile::exists(path("out.hcf")));
}

// --retries counts for each command: several isolated losses in one run,
// each answered at its first resend, do not end the run.
TEST_F(LinkCommandTest, RetriesAreCountedForEachCommand)
{
    SimulatorProcess simulator({u"--fault"_s, u"silent=10"_s, u"--fault"_s, u"silent=50"_s, u"--fault"_s,
                                u"silent=100"_s, u"--save"_s, path("memory.txt")});
    ASSERT_TRUE(simulator.ready());
    const CliRun run = runCli({u"program"_s, u"--retries"_s, u"1"_s, u"--port"_s, simulator.device(), configPath()});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err.count(QStringLiteral("sending the command again (1 of 1)")), 3) << run.err.toStdString();
    EXPECT_TRUE(waitForFile(path("memory.txt")));
}

TEST_F(LinkCommandTest, CtrlCCancelsAndReturnsTheExchangeToItsLastConfiguration)
{
    SimulatorProcess simulator({u"--fault"_s, u"delay=200"_s, u"--save"_s, path("memory.txt")});
    ASSERT_TRUE(simulator.ready());
    const CliRun run = runCli({u"program"_s, u"--port"_s, simulator.device(), configPath()}, 700);
    EXPECT_EQ(run.exitCode, 3) << run.err.toStdString();
    EXPECT_TRUE(waitForFile(path("memory.txt")));
    // stderr is no terminal here: the cancel is said in a line of its own.
    const QString cancelled = simulator.device() + QStringLiteral(": cancelled");
    EXPECT_TRUE(run.err.contains(cancelled)) << run.err.toStdString();

    const CliRun obtain = runCli({u"obtain"_s, u"--port"_s, simulator.device(), path("out.hcf")}, 700);
    EXPECT_EQ(obtain.exitCode, 3);
    EXPECT_TRUE(obtain.err.contains(cancelled)) << obtain.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("out.hcf")));
}

}  // namespace
}  // namespace keelwise
