#include "config/TieLineControls.h"

namespace keelwise {

TieLineControlStates tieLineControlStates(const TieLineTicks& ticks)
{
    TieLineControlStates s;
    const bool on = ticks.enabled;
    s.nightBellBoxes = on;
    s.directDialIn = on;
    s.ext1 = on && !ticks.nightBell1;
    s.ext2 = on && !ticks.nightBell2;
    s.fax = on && ticks.faxActive;
    s.dialOptions = on;
    s.accessDigits = on;
    s.groupType = on;
    s.groupMembers = on && ticks.groupChosen;
    // The fax gain follows the fax routing alone, in service or not.
    s.faxGain = ticks.faxActive;
    return s;
}

}  // namespace keelwise
