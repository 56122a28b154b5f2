// The demo exchange as the port choice sees it: the settings' device word,
// resolved to the pseudo-terminal of the simulator the program runs.
#include "link/DemoDevice.h"
#include "link/PortChoice.h"
#include "link/SerialLink.h"
#include "link/simulator/DemoExchange.h"
#include "safety/RunLog.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

namespace keelwise {
namespace {

TEST(DemoExchange, TheOptionsWindowsEntryIsKeptAsTheDeviceWord)
{
    const DemoDeviceSource demo([] { return QStringLiteral("/dev/pts/keelwise-demo"); });
    // Chosen in the options window with port 3 ticked: the number is kept,
    // the caption becomes the word.
    const PortChoice chosen = PortChoice::chosen(3, demoExchangeCaption());
    EXPECT_TRUE(chosen.isDemo());
    ProgramSettings settings;
    chosen.storeIn(settings);
    EXPECT_EQ(settings.CommPortNumber, 3);
    EXPECT_EQ(settings.CommPortDevice, QStringLiteral("demo"));

    const PortChoice kept = PortChoice::fromSettings(settings);
    EXPECT_TRUE(kept.isDemo());
    EXPECT_TRUE(kept.isValid());
    EXPECT_FALSE(kept.isComPort());
    EXPECT_EQ(kept.name(), QStringLiteral("Demo exchange (no hardware)"));
    EXPECT_EQ(kept.shownDevice(), demoExchangeCaption());
    EXPECT_EQ(demoExchangeChoice().device, demoExchangeCaption());
    // Any other device is no demo.
    EXPECT_FALSE(PortChoice::chosen(3, QStringLiteral("/dev/ttyUSB0")).isDemo());
    EXPECT_FALSE(PortChoice(2).isDemo());
    EXPECT_EQ(kept.device(), QStringLiteral("/dev/pts/keelwise-demo"));
}

TEST(DemoExchange, InAProgramWithoutOneTheWordIsAnyDevice)
{
    // The command line: "--port demo" opens a device called so.
    const PortChoice word = PortChoice::ofDevice(QStringLiteral("demo"));
    EXPECT_FALSE(word.isDemo());
    EXPECT_EQ(word.device(), QStringLiteral("demo"));
    EXPECT_EQ(word.name(), QStringLiteral("demo"));
    EXPECT_EQ(word.shownDevice(), QStringLiteral("demo"));
}

TEST(DemoExchange, StartsWhenFirstWantedServesAPseudoTerminalAndStopsWithTheObject)
{
    qint64 pid = 0;
    {
        DemoExchange demo(nullptr, QStringLiteral(KEELWISE_SIMULATOR));
        EXPECT_FALSE(demo.isRunning());
        const QString device = PortChoice::demo().device();
        ASSERT_TRUE(demo.isRunning()) << demo.error().toStdString();
        pid = demo.processId();
        // A pseudo-terminal: the logbook marks a run on it as the
        // simulator's.
        EXPECT_TRUE(isSimulatorPort(device));
        // One exchange for the run: asked again, the same one.
        EXPECT_EQ(demo.device(), device);
        EXPECT_EQ(demo.processId(), pid);
        SerialLink link;
        EXPECT_TRUE(link.open(device)) << link.errorText().toStdString();
        link.close();
    }
    errno = 0;
    EXPECT_EQ(::kill(pid_t(pid), 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

TEST(DemoExchange, ASimulatorThatIsNotThereIsSaidAndTheOpenNamesTheDemoExchange)
{
    const QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("helmcentral-sim"));
    DemoExchange demo(nullptr, missing);
    const QString device = PortChoice::demo().device();
    EXPECT_FALSE(demo.isRunning());
    EXPECT_TRUE(demo.error().contains(missing)) << demo.error().toStdString();
    EXPECT_TRUE(demoExchangeFailedMessage(demo.error()).text.contains(missing));
    // A transfer's open fails, its message naming the demo exchange.
    SerialLink link;
    EXPECT_FALSE(link.open(device));
    EXPECT_TRUE(link.openFailure().text.contains(demoExchangeCaption())) << link.openFailure().text.toStdString();
}

TEST(DemoExchange, TheNewestAliveServes)
{
    const DemoDeviceSource older([] { return QStringLiteral("/dev/older"); });
    {
        const DemoDeviceSource newer([] { return QStringLiteral("/dev/newer"); });
        EXPECT_EQ(PortChoice::demo().device(), QStringLiteral("/dev/newer"));
    }
    EXPECT_EQ(PortChoice::demo().device(), QStringLiteral("/dev/older"));
}

}  // namespace
}  // namespace keelwise
