// Which controls of the tie lines window may be used.
#include "config/TieLineControls.h"

#include <gtest/gtest.h>

namespace keelwise {
namespace {

// Starts with only the enabled tick set, then adds others to see which controls each one opens or
// closes.
TEST(TieLineControls, EnabledLineFollowsTheOtherTicks)
{
    TieLineTicks ticks;
    ticks.enabled = true;
    TieLineControlStates s = tieLineControlStates(ticks);
    EXPECT_TRUE(s.nightBellBoxes && s.directDialIn && s.ext1 && s.ext2 && s.dialOptions && s.accessDigits &&
                s.groupType);
    EXPECT_FALSE(s.fax);
    EXPECT_FALSE(s.groupMembers);
    EXPECT_FALSE(s.faxGain);

    ticks.nightBell1 = true;
    ticks.faxActive = true;
    ticks.groupChosen = true;
    // The states are a snapshot of the ticks, so they have to be worked out again after a change.
    s = tieLineControlStates(ticks);
    // Ticking night bell 1 closes the first extension box only; the second follows its own tick.
    EXPECT_FALSE(s.ext1);
    EXPECT_TRUE(s.ext2);
    EXPECT_TRUE(s.fax);
    EXPECT_TRUE(s.groupMembers);
    EXPECT_TRUE(s.faxGain);
}

TEST(TieLineControls, LineOutOfServiceGreysAllButTheFaxGain)
{
    // Filled by position, so reordering the members of TieLineTicks would silently change this
    // case.
    TieLineTicks ticks{false, false, true, false, true};
    const TieLineControlStates s = tieLineControlStates(ticks);
    // Joined with "or", so a single control left usable fails the check.
    EXPECT_FALSE(s.nightBellBoxes || s.directDialIn || s.ext1 || s.ext2 || s.fax || s.dialOptions ||
                 s.accessDigits || s.groupType || s.groupMembers);
    EXPECT_TRUE(s.faxGain);
}

TEST(TieLineControls, DirectDialInStaysOnWhileTheFaxIsActive)
{
    // All four combinations: the result is on if either input is.
    EXPECT_TRUE(tieDirectDialIn(false, true));
    EXPECT_TRUE(tieDirectDialIn(true, true));
    EXPECT_FALSE(tieDirectDialIn(false, false));
    EXPECT_TRUE(tieDirectDialIn(true, false));
}

}  // namespace
}  // namespace keelwise
