// Where the PIN window puts its pop-ups beside an access box.
#include "editors/PinPopupPlacement.h"

#include <gtest/gtest.h>

namespace keelwise {
namespace {

TEST(PinPopupPlacement, BelowInTheUpperHalfAboveInTheLower)
{
    // Ten rows 30 apart from 20 in a frame of 320 at 10; a popup 50 high.
    const int frameTop = 10, frameHeight = 320, boxHeight = 24, popup = 50;
    for (int row = 0; row < 10; ++row) {
        const int boxTop = 20 + 30 * row;
        const int top = pinPopupTop(boxTop, boxHeight, frameTop, frameHeight, popup);
        if (row < 5)
            EXPECT_EQ(top, boxTop + frameTop + boxHeight) << row;
        else
            EXPECT_EQ(top, boxTop + frameTop - popup) << row;
    }
}

}  // namespace
}  // namespace keelwise
