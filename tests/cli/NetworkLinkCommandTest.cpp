// keelwise-cli over a serial-to-network server: Debian's ser2net on a
// loopback port, bridged to helmcentral-sim's pseudo-terminal, reached as
// rfc2217:// and as socket://.
#include "file/ConfigFile.h"
#include "support/CliRunner.h"
#include "support/Fixtures.h"
#include "support/Ser2netProcess.h"
#include "support/SimulatorProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

using fixtures::CliRun;
using fixtures::runCli;
using fixtures::Ser2netProcess;
using fixtures::SimulatorProcess;

// The commands and replies the simulator logged, without their times.
QStringList lineTraffic(const QString& log)
{
    // A logged line such as "  12.345 < %0401" gives "< %0401". The time differs from run to run,
    // so it has to go before two logs can be compared; lines without a time and an arrow are left
    // out.
    static const QRegularExpression traffic(u"^\\s*[0-9.]+ ([<>] .*)$"_s);
    QStringList lines;
    for (const QString& line : log.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = traffic.match(line);
        if (match.hasMatch())
            lines << match.captured(1);
    }
    return lines;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty array as an empty file, so a caller that
    // compares two results must first check that one of them holds something.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// keelwise-cli run to its end while the simulator's log is read, so that a
// full pipe never holds the simulator.
CliRun runCliBeside(SimulatorProcess& simulator, const QStringList& arguments)
{
    QProcess cli;
    cli.start(QStringLiteral(KEELWISE_CLI), arguments);
    CliRun run;
    // ADD_FAILURE and not ASSERT_TRUE: gtest's fatal assertions return without a value, which a
    // function returning CliRun cannot do.
    if (!cli.waitForStarted(5000)) {
        ADD_FAILURE() << "keelwise-cli did not start";
        return run;
    }
    QElapsedTimer clock;
    clock.start();
    // The two processes take turns: up to 5 ms waiting for the command, then a 15 ms read of the
    // simulator's log, until the command ends or 60 seconds have passed.
    while (!cli.waitForFinished(5) && clock.elapsed() < 60000)
        simulator.readStandardError(15);
    // A command still running after the 60 seconds counts as -1, which no check for status 0
    // accepts. The QProcess destructor then kills it.
    run.exitCode = cli.state() == QProcess::NotRunning ? cli.exitCode() : -1;
    run.out = QString::fromLocal8Bit(cli.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(cli.readAllStandardError());
    return run;
}

// Each TEST_P below runs once for each kind of server in the instantiation, and each run has its
// own directory with a fresh ship.hcf.
class NetworkLinkCommandTest : public ::testing::TestWithParam<Ser2netProcess::Accepter> {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can rely
        // on ship.hcf being there.
        ASSERT_TRUE(dir.isValid());
        Configuration config = fixtures::newConfiguration(3, 1);
        // The name and the active PIN give the file some content of its own beyond what
        // newConfiguration fills in, so the comparison of obtained files covers them too.
        config.Extensions[2].Name.setText(u"Galley"_s);
        config.Pins[3].Enabled = FlagOn;
        config.Pins[3].PinCode = 2468;
        ASSERT_TRUE(WriteConfigurationFile(config, path(u"ship.hcf"_s)).ok());
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    // program, obtain and verify on `port`; the obtained file's bytes and
    // what the simulator saw.
    struct Runs {
        QByteArray obtained;
        QStringList traffic;
    };
    // The order matters: program fills the exchange, obtain reads back what it now holds, and
    // verify compares it with the same ship.hcf. `tag` names the obtained file, direct.hcf or
    // network.hcf, so that two calls in one test do not overwrite each other.
    Runs programObtainVerify(SimulatorProcess& simulator, const QString& port, const QString& tag)
    {
        const QString back = path(tag + u".hcf"_s);
        for (const QStringList& arguments :
             {QStringList{u"program"_s, u"--port"_s, port, path(u"ship.hcf"_s)},
              QStringList{u"obtain"_s, u"--port"_s, port, back},
              QStringList{u"verify"_s, u"--port"_s, port, path(u"ship.hcf"_s)}}) {
            const CliRun run = runCliBeside(simulator, arguments);
            // A failed command does not end the sequence; the later ones still run and the traffic
            // is still collected for the caller.
            EXPECT_EQ(run.exitCode, 0) << arguments.join(u' ').toStdString() << "\n" << run.err.toStdString();
        }
        // Stopped before its log is taken, so that nothing more can be added to it. The simulator
        // is used up after this call; another sequence needs a new one.
        simulator.stop();
        return {fileBytes(back), lineTraffic(simulator.standardError())};
    }

    QTemporaryDir dir;
};

// A macro because GTEST_SKIP returns from the function it stands in: in a helper function it would
// leave the helper and the test would go on. The do-while makes it one statement that takes a
// semicolon.
#define START_SER2NET(server)                                                                                        \
    do {                                                                                                             \
        if (!(server).ready())                                                                                       \
            GTEST_SKIP() << (server).skipReason().toStdString();                                                     \
    } while (false)

TEST_P(NetworkLinkCommandTest, ProgramObtainAndVerifyGiveWhatTheDirectRunsGive)
{
    // The run without a server is the reference, so nothing here depends on a fixed list of
    // expected commands.
    SimulatorProcess direct({u"--verbose"_s});
    ASSERT_TRUE(direct.ready());
    const Runs directRuns = programObtainVerify(direct, direct.device(), u"direct"_s);

    SimulatorProcess bridged({u"--verbose"_s});
    ASSERT_TRUE(bridged.ready());
    // Declared after the simulator whose device it uses, so it is destroyed first.
    Ser2netProcess server(bridged.device(), GetParam());
    START_SER2NET(server);
    const Runs networkRuns = programObtainVerify(bridged, server.url(), u"network"_s);

    // Without this check two runs that both obtained nothing would compare equal. The minimum of
    // traffic lines below guards the log comparison in the same way.
    ASSERT_FALSE(directRuns.obtained.isEmpty());
    EXPECT_EQ(networkRuns.obtained, directRuns.obtained);
    ASSERT_GT(directRuns.traffic.size(), 10);
    EXPECT_EQ(networkRuns.traffic.size(), directRuns.traffic.size());
    // The shorter log sets the bound, because a difference in length has only been noted by now
    // and does not end the test. The loop stops at the first difference: one line missing or extra
    // shifts all that follow it.
    for (qsizetype i = 0; i < std::min(networkRuns.traffic.size(), directRuns.traffic.size()); ++i) {
        if (networkRuns.traffic[i] != directRuns.traffic[i]) {
            ADD_FAILURE() << "line " << i << ": " << networkRuns.traffic[i].toStdString() << " instead of "
                          << directRuns.traffic[i].toStdString();
            break;
        }
    }
}

TEST_P(NetworkLinkCommandTest, AServerStoppedInMidRunIsALostConnectionAndTheOutputStaysUntouched)
{
    SimulatorProcess simulator({u"--verbose"_s, u"--baud"_s, u"9600"_s});
    ASSERT_TRUE(simulator.ready());
    Ser2netProcess server(simulator.device(), GetParam());
    START_SER2NET(server);
    const QString output = path(u"back.hcf"_s);
    {
        // The inner block closes the file, and so writes its text out, before the command starts.
        // The text lets the last check tell an untouched file from one that was emptied or partly
        // written.
        QFile file(output);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept as it was");
    }
    QProcess cli;
    cli.start(QStringLiteral(KEELWISE_CLI), {u"obtain"_s, u"--force"_s, u"--port"_s, server.url(), output});
    ASSERT_TRUE(cli.waitForStarted(5000));
    // A few records in, the server goes.
    ASSERT_TRUE(simulator.waitForStandardError(u"< %0401"_s));
    server.stop();
    ASSERT_TRUE(cli.waitForFinished(30000));
    const QString err = QString::fromLocal8Bit(cli.readAllStandardError());
    // Status 3 stands for a link that failed after it was opened, as it does for an exchange that
    // does not answer; a port that cannot be opened gives 2 in the tests further down.
    EXPECT_EQ(cli.exitCode(), 3) << err.toStdString();
    EXPECT_TRUE(err.contains(u"was lost"_s)) << err.toStdString();
    EXPECT_TRUE(err.contains(server.url())) << err.toStdString();
    EXPECT_EQ(fileBytes(output), QByteArray("kept as it was"));
}

// Programming: the link connects again and tells the exchange to return,
// when the server is back in time, and says so either way.
TEST_P(NetworkLinkCommandTest, AProgrammingRunLostInMidRunTriesToTellTheExchangeToReturn)
{
    // Both outcomes start from a new simulator and server, declared inside the loop, so the log
    // counted in one round holds nothing of the other.
    for (const bool serverBack : {true, false}) {
        SCOPED_TRACE(serverBack ? "server back" : "server gone");
        SimulatorProcess simulator({u"--verbose"_s, u"--baud"_s, u"9600"_s});
        ASSERT_TRUE(simulator.ready());
        Ser2netProcess server(simulator.device(), GetParam());
        START_SER2NET(server);
        QProcess cli;
        cli.start(QStringLiteral(KEELWISE_CLI), {u"program"_s, u"--port"_s, server.url(), path(u"ship.hcf"_s)});
        ASSERT_TRUE(cli.waitForStarted(5000));
        ASSERT_TRUE(simulator.waitForStandardError(u"< %0502"_s));
        server.stop();
        if (serverBack) {
            // The command got its address once, at its start, so the server has to come back at
            // that same address, and within the 5 seconds named in the other branch's message.
            ASSERT_TRUE(server.start()) << server.skipReason().toStdString();
        }
        // The limit leaves ample room for the 5 seconds in which the command tries to connect
        // again.
        ASSERT_TRUE(cli.waitForFinished(30000));
        const QString err = QString::fromLocal8Bit(cli.readAllStandardError());
        EXPECT_EQ(cli.exitCode(), 3) << err.toStdString();
        EXPECT_TRUE(err.contains(u"was lost"_s)) << err.toStdString();
        if (serverBack) {
            EXPECT_TRUE(err.contains(u"Connected again and told the exchange to return"_s)) << err.toStdString();
            // Both lines Cancel sends.
            EXPECT_TRUE(simulator.waitForStandardError(u"< %1F$10:"_s));
            simulator.stop();
            EXPECT_EQ(simulator.standardError().count(u"< %1F$10:"_s), 2);
        } else {
            EXPECT_TRUE(err.contains(u"Could not connect again within 5 seconds"_s)) << err.toStdString();
            simulator.stop();
            // With the server gone there is no way to the exchange, so the log must not show a
            // single one of these lines.
            EXPECT_FALSE(simulator.standardError().contains(u"< %1F$10:"_s));
        }
    }
}

TEST_P(NetworkLinkCommandTest, AReplySlowerThanTheTimeoutAsksUnlessTheTimeoutIsLonger)
{
    SimulatorProcess simulator({u"--fault"_s, u"late=2:2500"_s});
    ASSERT_TRUE(simulator.ready());
    Ser2netProcess server(simulator.device(), GetParam());
    START_SER2NET(server);
    // With no retries one late reply is enough to end the run, so the outcome depends on the
    // timeout alone: the default is too short here, the 4000 milliseconds below are enough.
    const CliRun asked = runCli({u"obtain"_s, u"--retries"_s, u"0"_s, u"--port"_s, server.url(), path(u"a.hcf"_s)});
    EXPECT_EQ(asked.exitCode, 3) << asked.err.toStdString();
    EXPECT_TRUE(asked.err.contains(u"HelmCentral is not responding."_s)) << asked.err.toStdString();

    // A new simulator with the same fault, so that the second run meets the late reply just as the
    // first did.
    SimulatorProcess again({u"--fault"_s, u"late=2:2500"_s});
    ASSERT_TRUE(again.ready());
    Ser2netProcess second(again.device(), GetParam());
    START_SER2NET(second);
    // Through KEELWISE_COM<n> this time.
    const QByteArray url = second.url().toUtf8();
    // The number after --com picks the variable, 4 for KEELWISE_COM4. It is set in the child, so
    // the test's own environment stays as it was.
    const CliRun patient = runCli({u"obtain"_s, u"--retries"_s, u"0"_s, u"--timeout"_s, u"4000"_s, u"--com"_s,
                                   u"4"_s, path(u"b.hcf"_s)},
                                  -1, [url] { ::setenv("KEELWISE_COM4", url.constData(), 1); });
    EXPECT_EQ(patient.exitCode, 0) << patient.err.toStdString();
    EXPECT_FALSE(patient.err.contains(u"not responding"_s)) << patient.err.toStdString();
}

// TelnetOnly is left out because its line cannot be set up; it has a test of its own below. The
// name function knows two kinds: a third would also be called "Raw", and gtest demands unique
// names.
INSTANTIATE_TEST_SUITE_P(Servers, NetworkLinkCommandTest,
                         ::testing::Values(Ser2netProcess::Accepter::Rfc2217, Ser2netProcess::Accepter::Raw),
                         [](const ::testing::TestParamInfo<Ser2netProcess::Accepter>& server) {
                             return server.param == Ser2netProcess::Accepter::Rfc2217 ? "Rfc2217" : "Raw";
                         });

// No server: the messages name the address and say what to do; status 2.
TEST(NetworkLinkOpenFailure, RefusedAndUnknownHostsSayWhatToDo)
{
    // Listening on port 0 lets the system choose a free port. Once the probe is closed nobody
    // listens there, so a connection to it is refused.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const QString closedPort = QString::number(probe.serverPort());
    probe.close();
    struct Case {
        QString url;
        QString says;
    };
    // Both address schemes meet both failures. Names under .invalid are reserved never to resolve,
    // so the unknown host does not depend on the network. Its message is checked in two halves,
    // one for each scheme.
    const Case cases[] = {
        {u"socket://127.0.0.1:"_s + closedPort, u"was refused. Nothing was sent."_s},
        {u"rfc2217://127.0.0.1:"_s + closedPort, u"was refused. Nothing was sent."_s},
        {u"socket://nonexistent.invalid:4001"_s, u"The host \"nonexistent.invalid\""_s},
        {u"rfc2217://nonexistent.invalid:4001"_s, u"was not found. Nothing was sent."_s},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        const CliRun run = runCli({u"obtain"_s, u"--port"_s, c.url, dir.filePath(u"x.hcf"_s)});
        EXPECT_EQ(run.exitCode, 2) << c.url.toStdString();
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.url)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(u"then try again"_s)) << run.err.toStdString();
        // An obtain that never got a connection must not leave an output file behind, not even an
        // empty one.
        EXPECT_FALSE(QFile::exists(dir.filePath(u"x.hcf"_s)));
    }
}

// A second client: ser2net answers with its line of text and closes.
TEST(NetworkLinkOpenFailure, AServerInUseShowsItsText)
{
    SimulatorProcess simulator({});
    ASSERT_TRUE(simulator.ready());
    for (const auto accepter : {Ser2netProcess::Accepter::Raw, Ser2netProcess::Accepter::Rfc2217}) {
        Ser2netProcess server(simulator.device(), accepter);
        START_SER2NET(server);
        // This client must stay connected while the command runs, since it is what keeps the
        // server busy. It lives for one round of the loop.
        QTcpSocket first;
        first.connectToHost(QHostAddress::LocalHost, server.port());
        ASSERT_TRUE(first.waitForConnected(5000));
        QTemporaryDir dir;
        const CliRun run = runCli({u"obtain"_s, u"--port"_s, server.url(), dir.filePath(u"x.hcf"_s)});
        EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(u"is in use: it answered \""_s)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(u"already in use"_s)) << run.err.toStdString();
    }
}

// A Telnet server without the COM port option cannot set the line up.
TEST(NetworkLinkOpenFailure, AServerThatRefusesTheLineSettingsIsReported)
{
    SimulatorProcess simulator({u"--verbose"_s});
    ASSERT_TRUE(simulator.ready());
    Ser2netProcess server(simulator.device(), Ser2netProcess::Accepter::TelnetOnly);
    START_SER2NET(server);
    QTemporaryDir dir;
    const CliRun run = runCli({u"obtain"_s, u"--port"_s, server.url(), dir.filePath(u"x.hcf"_s)});
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(server.url() + u" (host 127.0.0.1 port "_s)) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(u"would not set up the line"_s)) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(u"Enable RFC 2217 on the server"_s)) << run.err.toStdString();
    // Nothing reached the exchange.
    simulator.stop();
    // Commands to the exchange are logged as "< %...", so this check needs the --verbose given
    // above; the log is read after the stop, when it can no longer grow.
    EXPECT_FALSE(simulator.standardError().contains(u"< %"_s)) << simulator.standardError().toStdString();
}

TEST(NetworkLinkUsage, MalformedAddressesAndTimeoutsAreUsageErrors)
{
    // The timeouts 99 and 60001 lie just outside the accepted range of 100 to 60000 on either
    // side.
    const struct {
        QStringList arguments;
        QString says;
    } cases[] = {
        {{u"--port"_s, u"socket://host"_s}, u"the port number is missing"_s},
        {{u"--port"_s, u"rfc2217://:4001"_s}, u"the host is missing"_s},
        {{u"--port"_s, u"socket://host:70000"_s}, u"\"70000\" is no port number"_s},
        {{u"--port"_s, u"socket://host:x1"_s}, u"\"x1\" is no port number"_s},
        {{u"--com"_s, u"2"_s}, u"rfc2217://a b:1: \"a b\" is no host name"_s},
        {{u"--port"_s, u"socket://h:1"_s, u"--timeout"_s, u"99"_s}, u"--timeout needs milliseconds from 100 to 60000"_s},
        {{u"--port"_s, u"socket://h:1"_s, u"--timeout"_s, u"60001"_s}, u"--timeout needs milliseconds"_s},
    };
    for (const auto& c : cases) {
        // KEELWISE_COM2 is set for every case, but only the one with --com 2 takes its address
        // from it; its space makes the host name invalid. The output x.hcf is a bare name, as
        // these runs must end before anything is written.
        const CliRun run = runCli(QStringList{u"obtain"_s} + c.arguments + QStringList{u"x.hcf"_s}, -1,
                                  [] { ::setenv("KEELWISE_COM2", "rfc2217://a b:1", 1); });
        EXPECT_EQ(run.exitCode, 2) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(u"(see --help)"_s)) << run.err.toStdString();
    }
}

}  // namespace
}  // namespace keelwise
