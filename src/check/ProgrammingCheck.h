#pragma once

#include "check/ConsistencyCheck.h"
#include "model/Configuration.h"

namespace keelwise {

// A check run and whether it changed what a file would store (night-bell
// routing, renumbering); a correction to a record that the file does not
// hold does not count.
struct CheckOutcome {
    CheckResult result;
    bool corrected = false;

    // Nothing may be sent when the check finds errors.
    bool mayProgram() const { return !result.hasErrors(); }
};

CheckOutcome checkWithCorrections(Configuration& config, bool autoChange);

// The check that comes before every programming run, with the automatic
// corrections: what is sent is the corrected configuration.
CheckOutcome checkBeforeProgramming(Configuration& config);

}  // namespace keelwise
