#pragma once

// Which logbook the desktop program uses, and under which ship it files a
// configuration's runs.
#include "logbook/LogbookLocation.h"
#include "model/Configuration.h"
#include "model/ProgramSettings.h"

#include <QString>

namespace keelwise {

// The logbook chosen in the options window, else the KEELWISE_LOGBOOK
// variable, else the default file.
LogbookLocationChoice desktopLogbookLocation(const ProgramSettings& settings);

// The ship a configuration's entries are filed under: its ship's name
// without the padding.
QString logbookShipName(const Configuration& config);

}  // namespace keelwise
