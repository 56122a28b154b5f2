/*
 * Checks how a port is chosen by number or by device name, which device a number stands for, and
 * what of the choice goes into the settings. A number is looked up by comPortDeviceName, which
 * prefers the variable KEELWISE_COM<n> to the platform's own name, while a device name is taken as
 * written. The environment belongs to the whole process, so a test that needs such a variable
 * holds a PortVariable until its end, which then puts back the earlier state.
 */
#include "link/PortChoice.h"

#include <QtGlobal>
#include <gtest/gtest.h>

namespace keelwise {
namespace {

// KEELWISE_COM<n> set for the test's length, restored afterwards.
class PortVariable {
public:
    PortVariable(int number, const QByteArray& device)
        : name_("KEELWISE_COM" + QByteArray::number(number)), had_(qEnvironmentVariableIsSet(name_.constData())),
          old_(qgetenv(name_.constData()))
    {
        qputenv(name_.constData(), device);
    }
    ~PortVariable()
    {
        // An unset variable and one set to nothing both read as an empty array, so had_ tells
        // which it was; putting an empty value back would leave an unset variable set.
        if (had_)
            qputenv(name_.constData(), old_);
        else
            qunsetenv(name_.constData());
    }
    // A copy would restore the variable a second time, and perhaps too early.
    PortVariable(const PortVariable&) = delete;
    PortVariable& operator=(const PortVariable&) = delete;

private:
    // Must stay declared first: members are initialised in the order of declaration, and had_ and
    // old_ look the variable up by this name.
    QByteArray name_;
    bool had_;
    QByteArray old_;
};

TEST(PortChoice, ANamedDeviceWinsOverThePortNumber)
{
    const PortVariable com2(2, "/dev/pts/keelwise-two");
    struct Case {
        PortChoice choice;
        bool comPort;
        bool valid;
        QString device;
        QString name;
    };
    // The number 9 alone is an invalid COM9, but beside a device name it plays no part and the
    // choice is valid. The rows for 0 and 9 ask comPortDeviceName what to expect, since no
    // variable is fixed for them here.
    const Case cases[] = {
        {PortChoice(2), true, true, QStringLiteral("/dev/pts/keelwise-two"), QStringLiteral("COM2")},
        {PortChoice(2, {}), true, true, QStringLiteral("/dev/pts/keelwise-two"), QStringLiteral("COM2")},
        {PortChoice(2, QStringLiteral("/dev/ttyUSB1")), false, true, QStringLiteral("/dev/ttyUSB1"),
         QStringLiteral("/dev/ttyUSB1")},
        {PortChoice::ofDevice(QStringLiteral("ttyACM0")), false, true, QStringLiteral("ttyACM0"),
         QStringLiteral("ttyACM0")},
        {PortChoice(0), true, false, comPortDeviceName(0), QStringLiteral("COM0")},
        {PortChoice(9), true, false, comPortDeviceName(9), QStringLiteral("COM9")},
        // A device by name is never refused here: opening it tells.
        {PortChoice(9, QStringLiteral("/dev/ttyUSB0")), false, true, QStringLiteral("/dev/ttyUSB0"),
         QStringLiteral("/dev/ttyUSB0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(c.choice.isComPort(), c.comPort);
        EXPECT_EQ(c.choice.isValid(), c.valid);
        EXPECT_EQ(c.choice.device(), c.device);
        EXPECT_EQ(c.choice.name(), c.name);
    }
}

TEST(PortChoice, PortNumbersNameThePlatformsPortsUnlessTheEnvironmentNamesOne)
{
    // A value inherited from the shell would hide the platform's own name.
    qunsetenv("KEELWISE_COM4");
#ifdef Q_OS_WIN
    EXPECT_EQ(comPortDeviceName(4), QStringLiteral("COM4"));
#else
    // Port numbers count from 1 and ttyS nodes from 0, so 4 gives ttyS3.
    EXPECT_EQ(comPortDeviceName(1), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(comPortDeviceName(4), QStringLiteral("/dev/ttyS3"));
#endif
    const PortVariable com4(4, "/dev/pts/keelwise-four");
    EXPECT_EQ(comPortDeviceName(4), QStringLiteral("/dev/pts/keelwise-four"));
    EXPECT_EQ(PortChoice(4).device(), QStringLiteral("/dev/pts/keelwise-four"));
}

TEST(PortChoice, TheSettingsKeepTheNumberAndADeviceOnlyWhenItIsNotThePortsOwn)
{
    const PortVariable com3(3, "/dev/pts/keelwise-three");
    struct Case {
        int port;
        QString shown;  // the device box of the options window
        QString stored;
    };
    // The first and last rows show the same device: for port 3 it is the port's own and nothing is
    // stored, for port 1 it is foreign and is stored.
    const Case cases[] = {
        {3, QStringLiteral("/dev/pts/keelwise-three"), QString()},
        {3, QString(), QString()},
        {3, QStringLiteral("/dev/ttyUSB7"), QStringLiteral("/dev/ttyUSB7")},
        {1, QStringLiteral("/dev/pts/keelwise-three"), QStringLiteral("/dev/pts/keelwise-three")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        ProgramSettings settings;
        // A device left from before, so that the rows expecting none show that storeIn clears the
        // field.
        settings.CommPortDevice = QStringLiteral("/dev/earlier");
        PortChoice::chosen(c.port, c.shown).storeIn(settings);
        EXPECT_EQ(settings.CommPortNumber, c.port);
        EXPECT_EQ(settings.CommPortDevice, c.stored);
        // Read back, the settings give the device shown (or the port's).
        const PortChoice read = PortChoice::fromSettings(settings);
        EXPECT_EQ(read.device(), c.shown.isEmpty() ? comPortDeviceName(c.port) : c.shown);
        EXPECT_EQ(read.isComPort(), c.stored.isEmpty());
    }
}

}  // namespace
}  // namespace keelwise

namespace keelwise {
namespace {

// A serial server's address stands wherever a device does: the device box,
// --port and KEELWISE_COM<n>; messages name it as written.
TEST(PortChoice, ANetworkAddressIsChosenAsADeviceIs)
{
    const QString url = QStringLiteral("rfc2217://equipment-room:4001");
    const PortChoice boxed = PortChoice::chosen(2, url);
    EXPECT_FALSE(boxed.isComPort());
    EXPECT_TRUE(boxed.isValid());
    EXPECT_EQ(boxed.device(), url);
    EXPECT_EQ(boxed.name(), url);
    ProgramSettings settings;
    // The address is not the device of COM2, so it is stored and must come back unchanged.
    boxed.storeIn(settings);
    EXPECT_EQ(PortChoice::fromSettings(settings).device(), url);
    EXPECT_EQ(PortChoice::ofDevice(QStringLiteral("socket://10.0.0.7:2000")).device(),
              QStringLiteral("socket://10.0.0.7:2000"));

    const PortVariable variable(3, "socket://10.0.0.7:2001");
    EXPECT_EQ(PortChoice(3).device(), QStringLiteral("socket://10.0.0.7:2001"));
}

}  // namespace
}  // namespace keelwise
