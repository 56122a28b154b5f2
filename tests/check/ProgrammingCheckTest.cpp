/*
 * Tests the check made before programming, which corrects the configuration in place and says
 * whether programming may go ahead. The `corrected` flag is narrower than "something changed": it
 * covers the records a file stores.
 */
#include "check/ProgrammingCheck.h"
#include "model/BuiltinTables.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

using namespace keelwise;

namespace {

// Only what a file stores counts as a correction: one slot stores
// extensions 1..8 and tie lines 1..2.
TEST(ProgrammingCheck, CorrectionsCountOnlyInTheStoredRecords)
{
    Configuration renumbered = fixtures::newConfiguration(1, 1);
    renumbered.Extensions[9].ExtNo = renumbered.Extensions[1].ExtNo;  // not in service
    const CheckOutcome hidden = checkBeforeProgramming(renumbered);
    EXPECT_TRUE(hidden.mayProgram());
    // Position 9 really was renumbered, yet the flag stays false because one slot stores
    // extensions 1..8.
    EXPECT_NE(renumbered.Extensions[9].ExtNo, renumbered.Extensions[1].ExtNo);
    EXPECT_FALSE(hidden.corrected);

    Configuration routed = fixtures::newConfiguration(1, 1);
    routed.Extensions[3].ClassOfService = ClassNightBell;
    routed.TieLines[2].Features[TieNightBellForExt1] = FlagOn;
    const CheckOutcome visible = checkBeforeProgramming(routed);
    EXPECT_TRUE(visible.mayProgram());
    EXPECT_EQ(routed.TieLines[2].IncomingExt1, routed.Extensions[3].ExtNo);
    EXPECT_TRUE(visible.corrected);
}

TEST(ProgrammingCheck, ErrorsRefuseProgrammingAndWithoutAutoChangeNothingIsRenumbered)
{
    Configuration config = fixtures::newConfiguration(1, 1);
    config.Extensions[9].ExtNo = config.Extensions[1].ExtNo;
    const CheckOutcome plain = checkWithCorrections(config, false);
    EXPECT_EQ(config.Extensions[9].ExtNo, config.Extensions[1].ExtNo);
    EXPECT_FALSE(plain.corrected);

    // Unlike position 9, position 2 is in service, so its repeated number is an error and not
    // something to renumber.
    config.Extensions[2].ExtNo = config.Extensions[1].ExtNo;
    const CheckOutcome refused = checkBeforeProgramming(config);
    EXPECT_FALSE(refused.mayProgram());
    EXPECT_GT(refused.result.errorCount, 0);
}

}  // namespace
