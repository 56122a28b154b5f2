#pragma once

namespace keelwise {

// The tie lines window's boxes that decide which of its controls may be
// used.
struct TieLineTicks {
    bool nightBell1 = false;  // "N. Bell" of Ext 1
    bool nightBell2 = false;  // "N. Bell" of Ext 2
    bool faxActive = false;
    bool enabled = false;     // the line is in service
    bool groupChosen = false; // a group type other than "<none>"
};

// Which controls are enabled for those ticks. The name, "Enabled",
// "Auto Detect" and the fax gain's own switch are not in it.
struct TieLineControlStates {
    bool nightBellBoxes = false;  // both "N. Bell" and fax "Active"
    bool directDialIn = false;
    bool ext1 = false;
    bool ext2 = false;
    bool fax = false;
    bool dialOptions = false;     // "DTMF Dial" and "LD Dial"
    bool accessDigits = false;
    bool groupType = false;
    bool groupMembers = false;
    bool faxGain = false;         // the fax-gain list, when it is shown
};

TieLineControlStates tieLineControlStates(const TieLineTicks& ticks);

// "Direct Dial In" cannot be off while the fax routing is active: the value
// it keeps after a click that set it to `requested`.
inline bool tieDirectDialIn(bool requested, bool faxActive)
{
    return requested || faxActive;
}

}  // namespace keelwise
