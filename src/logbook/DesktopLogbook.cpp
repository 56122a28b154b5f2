#include "logbook/DesktopLogbook.h"

namespace keelwise {

LogbookLocationChoice desktopLogbookLocation(const ProgramSettings& settings)
{
    // The options window's choice takes the place of keelwise-cli's --logbook.
    return chooseLogbookLocation(settings.LogbookChoice.trimmed());
}

QString logbookShipName(const Configuration& config)
{
    return config.System.ShipName.text().trimmed();
}

}  // namespace keelwise
