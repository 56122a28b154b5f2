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

QStringList lines(const QString& text)
{
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(PortsCommand, PrintsTheListOneDeviceALine)
{
    for (const bool all : {false, true}) {
        QStringList arguments{QStringLiteral("ports")};
        if (all)
            arguments << QStringLiteral("--all");
        const fixtures::InProcessRun run = runCommand(arguments);
        EXPECT_EQ(run.exitCode, cli::ExitOk);
        QStringList expected;
        for (const SerialPortEntry& entry : serialPorts(all ? PortSelection::All : PortSelection::WithHardware))
            expected << describeSerialPort(entry);
        EXPECT_EQ(lines(run.out), expected);
        if (expected.isEmpty()) {
            EXPECT_TRUE(run.err.contains(QStringLiteral("no serial devices"))) << run.err.toStdString();
        }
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
    const QList<SerialPortEntry> all = serialPorts(PortSelection::All);
    const QJsonArray list = document.array();
    ASSERT_EQ(list.size(), all.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonObject port = list.at(i).toObject();
        EXPECT_EQ(port.value(QStringLiteral("device")).toString(), all[i].devicePath);
        EXPECT_EQ(port.value(QStringLiteral("usb")).toBool(), all[i].isUsb());
        EXPECT_EQ(port.value(QStringLiteral("withoutHardware")).toBool(), all[i].withoutHardware);
        QStringList names{all[i].devicePath};
        if (!all[i].byIdPath.isEmpty())
            names << all[i].byIdPath;
        for (const QString& name : names) {
            const std::optional<SerialPortEntry> found = findSerialPort(name);
            ASSERT_TRUE(found) << name.toStdString();
            EXPECT_EQ(found->devicePath, all[i].devicePath);
        }
    }
}

TEST(PortsCommand, TakesNoArguments)
{
    const fixtures::InProcessRun run = runCommand({QStringLiteral("ports"), QStringLiteral("/dev/ttyS0")});
    EXPECT_EQ(run.exitCode, cli::ExitUsage);
    EXPECT_TRUE(run.out.isEmpty());
}

}  // namespace
