#pragma once

#include "model/Configuration.h"

#include <QString>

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

// Leaving a non-empty member box of a tie line: a text that is not a number
// keeps the focus; one whose leading digits (0 when there are none) give a
// number outside the numbering also goes back to the text on entry. No
// message either way.
struct TieMemberEntry {
    bool keepFocus = false;
    bool restore = false;
};
TieMemberEntry tieMemberEntry(const Configuration& config, const QString& text);

}  // namespace keelwise
