// The exchange's serial line: which device a port number names, closing it.
#include "link/SerialLink.h"
#include "support/SimulatorProcess.h"

#include <gtest/gtest.h>

namespace keelwise {
namespace {

using fixtures::SimulatorProcess;

// Closing waits until the line has carried what was written; a line whose
// far end is gone (the pty's other side closed, as an unplugged adapter)
// must still let the port close instead of waiting for ever.
TEST(SerialLinkClose, AClosedFarEndDoesNotHoldTheClose)
{
    SimulatorProcess simulator(QStringList{});
    ASSERT_TRUE(simulator.ready());
    SerialLink link;
    ASSERT_TRUE(link.open(simulator.device()));
    ASSERT_EQ(simulator.stop(), 0);
    link.write("%1F$10:\r");
    link.close();
    EXPECT_FALSE(link.isOpen());
}

// KEELWISE_COM<n> names the device of port n; a variable left empty (as
// "export KEELWISE_COM3=") names none, and the platform's port is used.
TEST(ComPortDevice, AnEmptyVariableNamesNoDevice)
{
    struct Case {
        const char* value;  // nullptr: not set
        QString device;
    };
    for (const Case& c : {Case{"/dev/pts/7", QStringLiteral("/dev/pts/7")}, Case{"", QStringLiteral("/dev/ttyS2")},
                          Case{nullptr, QStringLiteral("/dev/ttyS2")}}) {
        if (c.value)
            qputenv("KEELWISE_COM3", c.value);
        else
            qunsetenv("KEELWISE_COM3");
        EXPECT_EQ(comPortDeviceName(3), c.device) << (c.value ? c.value : "(not set)");
    }
    qunsetenv("KEELWISE_COM3");
}

}  // namespace
}  // namespace keelwise
