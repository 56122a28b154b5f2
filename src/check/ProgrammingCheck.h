#pragma once

#include "check/ConsistencyCheck.h"
#include "config/Configuration.h"

namespace keelwise {

// The check that comes before every programming run, with the automatic
// corrections. Nothing may be sent when it finds errors.
struct ProgrammingCheck {
    CheckResult result;
    // The check changed the configuration (night-bell routing, renumbering):
    // what is sent differs from what was stored.
    bool corrected = false;

    bool mayProgram() const { return !result.hasErrors(); }
};

ProgrammingCheck checkBeforeProgramming(Configuration& config);

}  // namespace keelwise
