#pragma once

#include "model/ProgramSettings.h"

namespace keelwise {

// The logbook chosen in the options window lasts from run to run, with the
// desktop's other settings (QSettings).
void loadLogbookChoice(ProgramSettings& settings);
void saveLogbookChoice(const ProgramSettings& settings);

}  // namespace keelwise
