// The serial devices of this computer: the system's list, the built-in
// ports without hardware left out, and names the system does not list (a
// pseudo-terminal of the simulator, by-id links) found when asked for.
#include "link/SerialPorts.h"

#include "link/SerialLink.h"
#include "support/SimulatorProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSerialPortInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

using fixtures::SimulatorProcess;

// Checks the listing, naming and opening of serial ports at three levels. Ordering is tested on
// entries built by hand, and listing on the machine's own ports with the by-id and tty class
// folders replaced by temporary ones. Lookup and opening run against a simulator's pseudo-terminal
// behind a by-id link. Tests that need real ports skip themselves when the machine lists none.
QStringList devices(const QList<SerialPortEntry>& entries)
{
    QStringList paths;
    for (const SerialPortEntry& entry : entries)
        paths << entry.devicePath;
    return paths;
}

// The product id is filled in only together with a vendor, so an entry given a vendor stands for a
// USB adapter and one without for a built-in port.
SerialPortEntry entry(const char* path, std::optional<quint16> vendor = {}, bool withoutHardware = false)
{
    SerialPortEntry e;
    e.devicePath = QString::fromLatin1(path);
    e.vendorId = vendor;
    e.productId = vendor ? std::optional<quint16>(0x6001) : std::nullopt;
    e.withoutHardware = withoutHardware;
    return e;
}

// Sources with an empty by-id folder and a copy of the tty class where every
// port the system lists has the given serial type.
struct FakeSources {
    // Only the two folders can be replaced; the list of ports still comes from the system. So the
    // class folder mirrors the real names, for example tty/ttyS0/type holding "4" and a line feed.
    explicit FakeSources(const QString& type)
    {
        sources.byIdFolder = dir.filePath(QStringLiteral("by-id"));
        sources.ttyClassFolder = dir.filePath(QStringLiteral("tty"));
        QDir().mkpath(sources.byIdFolder);
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
            const QString folder = sources.ttyClassFolder + QLatin1Char('/') + info.portName();
            QDir().mkpath(folder);
            QFile file(folder + QStringLiteral("/type"));
            // EXPECT and not ASSERT: a fatal assertion returns from the function, which a
            // constructor does not allow.
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(type.toLatin1() + '\n');
        }
    }
    // Removes the folders when the object goes, so `sources` is of use only while its FakeSources
    // lives.
    QTemporaryDir dir;
    SerialPortSources sources;
};

// Numbers are compared as numbers: ttyS2 comes before ttyS10, though as text it would come after.
// The port without hardware keeps its place by number when all are asked for.
TEST(SerialPortList, UsbAdaptersFirstThenByNumberAndPortsWithoutHardwareOnlyWhenAsked)
{
    const QList<SerialPortEntry> entries = {
        entry("/dev/ttyS10"), entry("/dev/ttyS2", {}, true), entry("/dev/ttyUSB1", 0x0403), entry("/dev/ttyS1"),
        entry("/dev/ttyACM0", 0x2341), entry("/dev/ttyUSB0", 0x0403),
    };
    EXPECT_EQ(devices(arrangeSerialPorts(entries, PortSelection::All)),
              (QStringList{u"/dev/ttyACM0"_s, u"/dev/ttyUSB0"_s, u"/dev/ttyUSB1"_s, u"/dev/ttyS1"_s, u"/dev/ttyS2"_s,
                           u"/dev/ttyS10"_s}));
    EXPECT_EQ(
        devices(arrangeSerialPorts(entries, PortSelection::WithHardware)),
        (QStringList{u"/dev/ttyACM0"_s, u"/dev/ttyUSB0"_s, u"/dev/ttyUSB1"_s, u"/dev/ttyS1"_s, u"/dev/ttyS10"_s}));
}

// Each port the system lists carries the by-id link the test makes for it,
// and with every port backed by a UART none is left out.
TEST(SerialPortList, TheSystemsPortsAreListedWithTheirByIdLinks)
{
    if (QSerialPortInfo::availablePorts().isEmpty())
        GTEST_SKIP() << "this machine lists no serial ports";
    const FakeSources uart(QStringLiteral("4"));
    QHash<QString, QString> madeLinks;  // device -> link
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const QString link = uart.sources.byIdFolder + QStringLiteral("/usb-Keelwise_Test_") + info.portName() +
                             QStringLiteral("-if00-port0");
        ASSERT_TRUE(QFile::link(info.systemLocation(), link));
        // The key is the canonical path, as in the lookup below, so a system location that is
        // itself a link still matches its entry.
        madeLinks.insert(QFileInfo(info.systemLocation()).canonicalFilePath(), link);
    }
    // A link whose target does not exist. It must not add an entry, which the size check below
    // would show.
    ASSERT_TRUE(QFile::link(uart.dir.filePath(QStringLiteral("ttyUSB9")),
                            uart.sources.byIdFolder + QStringLiteral("/usb-Unplugged-if00-port0")));

    const QList<SerialPortEntry> listed = serialPorts(PortSelection::WithHardware, uart.sources);
    ASSERT_EQ(listed.size(), madeLinks.size());
    QSet<QString> seen;
    for (const SerialPortEntry& e : listed) {
        const QString device = QFileInfo(e.devicePath).canonicalFilePath();
        EXPECT_EQ(e.byIdPath, madeLinks.value(device)) << e.devicePath.toStdString();
        EXPECT_TRUE(describeSerialPort(e).endsWith(madeLinks.value(device))) << describeSerialPort(e).toStdString();
        EXPECT_FALSE(e.withoutHardware);
        seen.insert(device);
    }
    // With as many entries as devices and as many distinct devices as links, no port can be
    // missing or listed twice.
    EXPECT_EQ(seen.size(), madeLinks.size()) << "every port listed once";
    // When no port lacks hardware, both selections must agree in content and in order.
    EXPECT_EQ(serialPorts(PortSelection::All, uart.sources), listed);
}

TEST(SerialPortList, BuiltInPortsWithoutHardwareAreLeftOutUnlessAsked)
{
    if (QSerialPortInfo::availablePorts().isEmpty())
        GTEST_SKIP() << "this machine lists no serial ports";
    const FakeSources unknown(QStringLiteral("0"));
    // Type 0 for every port makes the selection empty, while the full list below still has them
    // all, each marked.
    EXPECT_TRUE(serialPorts(PortSelection::WithHardware, unknown.sources).isEmpty());
    const QList<SerialPortEntry> all = serialPorts(PortSelection::All, unknown.sources);
    EXPECT_EQ(all.size(), QSerialPortInfo::availablePorts().size());
    for (const SerialPortEntry& e : all) {
        EXPECT_TRUE(e.withoutHardware) << e.devicePath.toStdString();
        EXPECT_NE(describeSerialPort(e).indexOf(QStringLiteral("no hardware")), -1);
    }

    const FakeSources uart(QStringLiteral("4"));  // a 16550A
    EXPECT_EQ(serialPorts(PortSelection::WithHardware, uart.sources).size(), QSerialPortInfo::availablePorts().size());
}

TEST(SerialPortList, ListedPortIsFoundByPathAndByShortName)
{
    const QList<SerialPortEntry> all = serialPorts(PortSelection::All);
    if (all.isEmpty())
        GTEST_SKIP() << "this machine lists no serial ports";
    const SerialPortEntry& first = all.constFirst();
    // Whole entries are compared, so the lookup must fill in the same fields as the list. Both
    // calls use the default sources.
    EXPECT_EQ(findSerialPort(first.devicePath), first);
    EXPECT_EQ(findSerialPort(QFileInfo(first.devicePath).fileName()), first);
}

class SimulatorPortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Checked first because the link below needs the device's name. A fatal failure in SetUp
        // keeps the test body from running.
        ASSERT_TRUE(sim.ready());
        ASSERT_TRUE(dir.isValid());
        sources.byIdFolder = dir.filePath(QStringLiteral("by-id"));
        ASSERT_TRUE(QDir().mkpath(sources.byIdFolder));
        byId = sources.byIdFolder + QStringLiteral("/usb-Keelwise_Test_Adapter_KW0001-if00-port0");
        ASSERT_TRUE(QFile::link(sim.device(), byId));
    }

    SimulatorProcess sim{{}};
    QTemporaryDir dir;
    SerialPortSources sources;
    QString byId;
};

TEST_F(SimulatorPortTest, PseudoTerminalIsFoundByNameThoughNotListed)
{
    // The premise of the test: even the full selection lacks the pseudo-terminal, so the lookup
    // has to find it by itself and mark it unlisted.
    EXPECT_FALSE(devices(serialPorts(PortSelection::All)).contains(sim.device()));
    const std::optional<SerialPortEntry> found = findSerialPort(sim.device(), sources);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->devicePath, sim.device());
    EXPECT_TRUE(found->unlisted);
    EXPECT_FALSE(found->isUsb());
    // The serial port reads a relative name under /dev, and so does the list.
    const std::optional<SerialPortEntry> relative = findSerialPort(sim.device().mid(5), sources);
    // mid(5) cut off the five characters of "/dev/", so "/dev/pts/7" would be asked for as
    // "pts/7".
    ASSERT_TRUE(relative);
    EXPECT_EQ(relative->devicePath, sim.device());
}

TEST_F(SimulatorPortTest, ByIdNamesStandForTheirDevice)
{
    // Both the full path of the link and its bare file name must lead to the target. The entry
    // names the device itself and keeps the link in byIdPath.
    for (const QString& name : {byId, QFileInfo(byId).fileName()}) {
        const std::optional<SerialPortEntry> found = findSerialPort(name, sources);
        ASSERT_TRUE(found) << name.toStdString();
        EXPECT_EQ(found->devicePath, sim.device());
        EXPECT_EQ(found->byIdPath, byId);
    }
}

TEST_F(SimulatorPortTest, NamesOfNoDeviceAreNotFound)
{
    // Opening for writing creates the file. It has to exist, so that it is refused for not being a
    // device and not for being absent.
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone")), sources.byIdFolder + QStringLiteral("/usb-gone")));
    for (const QString& name : {QStringLiteral("/dev/ttyKeelwiseNone7"), QStringLiteral("ttyKeelwiseNone7"),
                                QStringLiteral("usb-gone"), plain.fileName(), QString()})
        EXPECT_FALSE(findSerialPort(name, sources)) << name.toStdString();
}

TEST_F(SimulatorPortTest, LinkOpensTheDeviceThroughItsByIdLink)
{
    SerialLink link;
    ASSERT_TRUE(link.open(byId)) << link.errorText().toStdString();
    QByteArray reply;
    // Connected before the write so that no part of the reply is missed. A reply may come in
    // several pieces, which are joined here.
    QObject::connect(&link, &SerialLink::received, [&](const QByteArray& chars) { reply += chars; });
    link.write("%00$:\r");
    QElapsedTimer clock;
    clock.start();
    // No event loop runs in the test, so events are processed by hand until the carriage return
    // that ends the reply, for at most five seconds.
    while (!reply.contains('\r') && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    EXPECT_TRUE(reply.startsWith("!00")) << reply.toStdString();
    link.close();
}

}  // namespace
}  // namespace keelwise
