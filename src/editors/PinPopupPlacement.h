#pragma once

namespace keelwise {

// Where the PIN window's access-type list or explanation box goes beside an
// access box: just below it when the box's top is in the upper half of the
// frame, else just above. All values in the window's coordinates; returns
// the top.
int pinPopupTop(int boxTop, int boxHeight, int frameTop, int frameHeight, int popupHeight);

}  // namespace keelwise
