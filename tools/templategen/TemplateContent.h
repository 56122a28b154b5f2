#pragma once

#include "model/Configuration.h"

namespace keelwise {

// The content of the shipped template for two-digit (extDigits 0) or
// three-digit numbering.
Configuration templateConfiguration(int extDigits);

}  // namespace keelwise
