// keelwise-cli ports: the core's list, one device a line or as JSON, and
// every name it shows is one --port accepts.
#include "CommandList.h"
#include "link/SerialPorts.h"
#include "support/InProcessCli.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace keelwise;
using fixtures::runCommand;

namespace {

// Empty parts are skipped so that the newline ending the last line does not count as one more
// device. "a\nb\n" gives two entries, and empty output gives an empty list.
QStringList lines(const QString& text)
{
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// One line a device, its device path first, in the order of the JSON list;
// the ports with hardware are among all of them.
TEST(PortsCommand, PrintsTheListOneDeviceALine)
{
    // The results of three separate runs are compared with each other, so the machine's ports have
    // to stay the same while the test runs.
    const fixtures::InProcessRun all = runCommand({QStringLiteral("ports"), QStringLiteral("--all")});
    const fixtures::InProcessRun json =
        runCommand({QStringLiteral("ports"), QStringLiteral("--all"), QStringLiteral("--json")});
    const fixtures::InProcessRun withHardware = runCommand({QStringLiteral("ports")});
    ASSERT_EQ(all.exitCode, cli::ExitOk);
    ASSERT_EQ(json.exitCode, cli::ExitOk);
    EXPECT_EQ(withHardware.exitCode, cli::ExitOk);

    // Text that is not valid JSON becomes an empty array here, which the size check catches as
    // long as the plain list has lines. The next test checks for the parse error itself.
    const QJsonArray devices = QJsonDocument::fromJson(json.out.toUtf8()).array();
    const QStringList allLines = lines(all.out);
    // Has to be an ASSERT, because the loop below uses one index for both lists.
    ASSERT_EQ(allLines.size(), devices.size()) << all.out.toStdString();
    for (qsizetype i = 0; i < allLines.size(); ++i) {
        const QString device = devices.at(i).toObject().value(QStringLiteral("device")).toString();
        EXPECT_TRUE(allLines[i].startsWith(device)) << allLines[i].toStdString();
    }
    // Whole lines are compared, so a port with hardware must be printed in exactly the same way
    // with and without --all.
    for (const QString& line : lines(withHardware.out))
        EXPECT_TRUE(allLines.contains(line)) << line.toStdString();
    // A machine without serial hardware is a normal case: the command still ends with ExitOk,
    // stdout has no device lines, and the notice goes to stderr where it cannot be taken for a
    // device.
    if (lines(withHardware.out).isEmpty()) {
        EXPECT_TRUE(withHardware.err.contains(QStringLiteral("no serial devices"))) << withHardware.err.toStdString();
    }
}

TEST(PortsCommand, JsonCarriesTheSameDevicesAndEveryNameShownIsAcceptedAsAPort)
{
    const fixtures::InProcessRun run = runCommand({QStringLiteral("ports"), QStringLiteral("--all"), QStringLiteral("--json")});
    ASSERT_EQ(run.exitCode, cli::ExitOk);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    ASSERT_TRUE(document.isArray());
    // Asks the core directly and compares by position, so the JSON must keep the core's order as
    // well as its content.
    const QList<SerialPortEntry> all = serialPorts(PortSelection::All);
    const QJsonArray list = document.array();
    ASSERT_EQ(list.size(), all.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonObject port = list.at(i).toObject();
        EXPECT_EQ(port.value(QStringLiteral("device")).toString(), all[i].devicePath);
        EXPECT_EQ(port.value(QStringLiteral("usb")).toBool(), all[i].isUsb());
        EXPECT_EQ(port.value(QStringLiteral("withoutHardware")).toBool(), all[i].withoutHardware);
        // A port may also have a by-id path. Both names are looked up and must lead to the same
        // device path; the by-id name is left out when the entry has none.
        QStringList names{all[i].devicePath};
        if (!all[i].byIdPath.isEmpty())
            names << all[i].byIdPath;
        for (const QString& name : names) {
            const std::optional<SerialPortEntry> found = findSerialPort(name);
            // The optional must hold a value before it is dereferenced on the next line, hence
            // ASSERT.
            ASSERT_TRUE(found) << name.toStdString();
            EXPECT_EQ(found->devicePath, all[i].devicePath);
        }
    }
}

TEST(PortsCommand, TakesNoArguments)
{
    // The argument has the form of a device path, yet it must be rejected as a usage error with
    // nothing on stdout, and not taken as a filter for the list.
    const fixtures::InProcessRun run = runCommand({QStringLiteral("ports"), QStringLiteral("/dev/ttyS0")});
    EXPECT_EQ(run.exitCode, cli::ExitUsage);
    EXPECT_TRUE(run.out.isEmpty());
}

}  // namespace
