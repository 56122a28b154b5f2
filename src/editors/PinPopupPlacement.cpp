/*
 * Places a popup by plain arithmetic: box top 30 plus frame top 10 is 40, under half of height
 * 200, so it goes below.
 */
#include "editors/PinPopupPlacement.h"

namespace keelwise {

int pinPopupTop(int boxTop, int boxHeight, int frameTop, int frameHeight, int popupHeight)
{
    const int top = boxTop + frameTop;
    if (top < frameHeight / 2)
        return top + boxHeight;
    return top - popupHeight;
}

}  // namespace keelwise
