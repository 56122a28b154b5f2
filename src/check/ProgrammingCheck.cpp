/*
 * Runs the consistency check and tells whether it altered the configuration, by comparing the
 * saved bytes before and after.
 */
#include "check/ProgrammingCheck.h"

#include "file/ConfigFile.h"

namespace keelwise {

CheckOutcome checkWithCorrections(Configuration& config, bool autoChange)
{
    // Compared as the bytes that would be saved.
    const QByteArray before = configurationBytes(config);
    CheckOutcome check;
    // Edits config in place, so the bytes above must be taken first.
    check.result = CheckConfiguration(config, autoChange);
    check.corrected = configurationBytes(config) != before;
    return check;
}

CheckOutcome checkBeforeProgramming(Configuration& config)
{
    return checkWithCorrections(config, true);
}

}  // namespace keelwise
