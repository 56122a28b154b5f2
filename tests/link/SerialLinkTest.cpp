// Closing the exchange's serial line.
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

}  // namespace
}  // namespace keelwise
