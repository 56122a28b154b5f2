#include "model/TieLineControls.h"

#include "model/EntryRules.h"

#include <algorithm>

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

TieMemberEntry tieMemberEntry(const Configuration& config, const QString& text)
{
    TieMemberEntry entry;
    if (text.isEmpty())
        return entry;
    entry.keepFocus = !isNumericEntry(text);
    // The value of the leading digits, held at a size any numbering exceeds.
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        value = std::min(value * 10 + (c.unicode() - u'0'), 100000);
    }
    if (value > config.System.MaxExtNo || value < config.System.MinExtNo) {
        entry.keepFocus = true;
        entry.restore = true;
    }
    return entry;
}

}  // namespace keelwise
