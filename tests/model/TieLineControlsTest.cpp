// Which controls of the tie lines window may be used.
#include "model/TieLineControls.h"

#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace keelwise {
namespace {

TEST(TieLineControls, EnabledLineFollowsTheOtherTicks)
{
    // Ticks not set here are off. The night bell extension boxes are therefore usable, while the
    // fax, group member and fax gain controls wait for their own ticks.
    TieLineTicks ticks;
    ticks.enabled = true;
    TieLineControlStates s = tieLineControlStates(ticks);
    EXPECT_TRUE(s.nightBellBoxes && s.directDialIn && s.ext1 && s.ext2 && s.dialOptions && s.accessDigits &&
                s.groupType);
    EXPECT_FALSE(s.fax);
    EXPECT_FALSE(s.groupMembers);
    EXPECT_FALSE(s.faxGain);

    // A night bell tick closes just the extension box with its number, so ext2 stays usable. The
    // fax tick opens the fax gain and the group choice opens the members.
    ticks.nightBell1 = true;
    ticks.faxActive = true;
    ticks.groupChosen = true;
    s = tieLineControlStates(ticks);
    EXPECT_FALSE(s.ext1);
    EXPECT_TRUE(s.ext2);
    EXPECT_TRUE(s.fax);
    EXPECT_TRUE(s.groupMembers);
    EXPECT_TRUE(s.faxGain);
}

TEST(TieLineControls, LineOutOfServiceGreysAllButTheFaxGain)
{
    // These values are matched to the fields by position, so reordering the fields of TieLineTicks
    // would change this case without a compile error.
    TieLineTicks ticks{false, false, true, false, true};
    const TieLineControlStates s = tieLineControlStates(ticks);
    EXPECT_FALSE(s.nightBellBoxes || s.directDialIn || s.ext1 || s.ext2 || s.fax || s.dialOptions ||
                 s.accessDigits || s.groupType || s.groupMembers);
    EXPECT_TRUE(s.faxGain);
}

TEST(TieLineControls, DirectDialInStaysOnWhileTheFaxIsActive)
{
    // The result is true when either argument is true: an active fax keeps direct dial-in on even
    // if its own tick is off.
    EXPECT_TRUE(tieDirectDialIn(false, true));
    EXPECT_TRUE(tieDirectDialIn(true, true));
    EXPECT_FALSE(tieDirectDialIn(false, false));
    EXPECT_TRUE(tieDirectDialIn(true, false));
}

TEST(TieMemberEntry, LeadingDigitsDecideWhetherTheTextGoesBack)
{
    const Configuration config = fixtures::newConfiguration(4, 1);  // 100..499
    // The digits at the front decide. "105x" reads as 105, which is valid, so the focus stays but
    // the text is left for correcting. "12a" reads as 12, below 100, so the old text comes back.
    // An empty box passes, and "9999999999" must count as out of range although it exceeds an int.
    const struct {
        const char* text;
        bool keepFocus, restore;
    } cases[] = {
        {"", false, false},     {"105", false, false}, {"499", false, false}, {"500", true, true},
        {"99", true, true},     {"105x", true, false}, {"12a", true, true},   {"abc", true, true},
        {"9999999999", true, true},
    };
    for (const auto& c : cases) {
        const TieMemberEntry entry = tieMemberEntry(config, QString::fromLatin1(c.text));
        EXPECT_EQ(entry.keepFocus, c.keepFocus) << c.text;
        EXPECT_EQ(entry.restore, c.restore) << c.text;
    }
}

}  // namespace
}  // namespace keelwise
