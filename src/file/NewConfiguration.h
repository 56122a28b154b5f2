#pragma once

#include "file/ConfigFile.h"
#include "model/Configuration.h"
#include "model/ProgramSettings.h"

#include <QString>

namespace keelwise {

// Builds a new configuration the way the New command does: built-in tables,
// then the template for the numbering read over them, then the chosen size.
// The document counts as changed. A template that cannot be read leaves the
// built-in tables, the ship's name "UnNamed" and the chosen size; its
// failure is returned for the caller to report.
FileResult buildNewConfiguration(Configuration& config, ProgramSettings& settings, int slotCount,
                                 int extDigits, const QString& folder);

}  // namespace keelwise
