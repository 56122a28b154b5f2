#include "check/ProgrammingCheck.h"

#include "config/ConfigFile.h"

namespace keelwise {

ProgrammingCheck checkBeforeProgramming(Configuration& config)
{
    const QByteArray before = configurationBytes(config);
    ProgrammingCheck check;
    check.result = CheckConfiguration(config, true);
    check.corrected = configurationBytes(config) != before;
    return check;
}

}  // namespace keelwise
