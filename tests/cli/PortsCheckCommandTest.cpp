// keelwise-cli ports --check: the port doctor's findings with what to do, the
// verdict line and the exit status, on the simulator's pseudo-terminal.
#include "link/PortDoctor.h"
#include "link/SerialPorts.h"
#include "support/CliRunner.h"
#include "support/SimulatorProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace keelwise {
namespace {

using fixtures::CliRun;
using fixtures::runCli;
using fixtures::SimulatorProcess;

// Empty parts are skipped because output ends in a newline: "a\nb\n" gives "b" and not an empty
// string. Text without any line gives an empty string, since last() must not be called on an empty
// list.
QString lastLine(const QString& text)
{
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.last();
}

QStringList check(const QStringList& more)
{
    return QStringList{QStringLiteral("ports"), QStringLiteral("--check")} + more;
}

TEST(PortsCheckCommand, AFreeDeviceIsReadyAndExitsZero)
{
    SimulatorProcess sim({});
    ASSERT_TRUE(sim.ready());
    const CliRun run = runCli(check({sim.device()}));
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    // This computer's ModemManager or brltty may add warnings; nothing stops it.
    const QString line = lastLine(run.out);
    // Either verdict is accepted here; the comparison below then holds the command to the one that
    // PortDoctor itself reaches on this computer.
    EXPECT_TRUE(line == sim.device() + QStringLiteral(": ready")
                || line == sim.device() + QStringLiteral(": ready, with warnings"))
        << run.out.toStdString();
    EXPECT_EQ(line, PortDoctor().check(sim.device()).verdictLine());
    EXPECT_FALSE(run.out.contains(QStringLiteral("Stops the port"))) << run.out.toStdString();
}

TEST(PortsCheckCommand, ADeviceAnotherProgramHoldsIsNotReadyAndExitsOne)
{
    SimulatorProcess sim({});
    ASSERT_TRUE(sim.ready());
    QProcess holder;
    // The device becomes the standard input of sleep, which therefore holds it open without ever
    // reading it. This has to be set before the start, and 60 seconds outlast the checks.
    holder.setStandardInputFile(sim.device());
    holder.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(holder.waitForStarted(5000));
    // Taken after waitForStarted, because a QProcess has no process number before it runs.
    const QString pid = QString::number(holder.processId());

    const CliRun run = runCli(check({sim.device()}));
    EXPECT_EQ(run.exitCode, 1) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Stops the port: ") + sim.device()
                                 + QStringLiteral(" is open in the program \"sleep\" (process ") + pid + QStringLiteral(").\n")))
        << run.out.toStdString();
    // The newline right after the number makes it match as a whole: 123 would not be found in a
    // line that says 1234.
    EXPECT_TRUE(run.out.contains(QStringLiteral("\n        kill ") + pid + QLatin1Char('\n'))) << run.out.toStdString();
    EXPECT_EQ(lastLine(run.out), sim.device() + QStringLiteral(": not ready"));

    const CliRun json = runCli(check({QStringLiteral("--json"), sim.device()}));
    EXPECT_EQ(json.exitCode, 1);
    // Output that is not valid JSON parses to an empty array, so the size check below fails and
    // shows the text.
    const QJsonArray ports = QJsonDocument::fromJson(json.out.toUtf8()).array();
    ASSERT_EQ(ports.size(), 1) << json.out.toStdString();
    const QJsonObject port = ports.first().toObject();
    EXPECT_EQ(port.value(QStringLiteral("port")).toString(), sim.device());
    EXPECT_EQ(port.value(QStringLiteral("verdict")).toString(), QStringLiteral("not ready"));
    // Other findings may stand beside it, but one and the same finding must both stop the port and
    // name the holder's process.
    bool named = false;
    for (const QJsonValue& finding : port.value(QStringLiteral("findings")).toArray()) {
        named = named
            || (finding.toObject().value(QStringLiteral("stopsThePort")).toBool()
                && finding.toObject().value(QStringLiteral("what")).toString().contains(pid));
    }
    EXPECT_TRUE(named) << json.out.toStdString();
    holder.kill();
    holder.waitForFinished(5000);
}

TEST(PortsCheckCommand, AMissingDeviceIsNotReadyAndATextWithoutServerToo)
{
    // The address lacks a port number. For obtain that is a usage error with status 2, but here it
    // is a finding about the port, with status 1.
    for (const QString& port : {QStringLiteral("/dev/ttyKeelwiseMissing7"), QStringLiteral("socket://127.0.0.1")}) {
        const CliRun run = runCli(check({port}));
        EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
        EXPECT_TRUE(run.out.startsWith(QStringLiteral("Stops the port: "))) << run.out.toStdString();
        EXPECT_EQ(lastLine(run.out), port + QStringLiteral(": not ready"));
    }
    // Two devices are one too many, a usage error whether or not these ports exist.
    const CliRun twice = runCli(check({QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyS1")}));
    EXPECT_EQ(twice.exitCode, 2);
}

// Without a device, every listed port gets its verdict line, in the list's
// order.
TEST(PortsCheckCommand, WithoutADeviceEveryListedPortIsChecked)
{
    const CliRun run = runCli(check({}));
    QStringList verdicts;
    bool stopped = false;
    // The expected lines come from the same library on the same computer, so the test holds for
    // whatever ports it has, even none.
    for (const SerialPortEntry& entry : serialPorts()) {
        const PortCheck expected = PortDoctor().check(entry.devicePath);
        verdicts << expected.verdictLine();
        stopped = stopped || expected.verdict() == PortVerdict::NotReady;
    }
    QStringList shown;
    for (const QString& line : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Only verdict lines begin with the device path; a finding such as "Stops the port:
        // /dev/..." has other words before it.
        if (line.startsWith(QStringLiteral("/dev/")))
            shown << line;
    }
    EXPECT_EQ(shown, verdicts) << run.out.toStdString();
    // One port that is not ready is enough for status 1. With no ports at all the status is 0, and
    // the message goes to stderr.
    EXPECT_EQ(run.exitCode, stopped ? 1 : 0);
    if (verdicts.isEmpty()) {
        EXPECT_TRUE(run.err.contains(QStringLiteral("no serial devices found"))) << run.err.toStdString();
    }
}

}  // namespace
}  // namespace keelwise
