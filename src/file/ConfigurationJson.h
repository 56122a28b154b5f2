#pragma once

#include "model/Configuration.h"

#include <QJsonObject>

namespace keelwise {

// The configuration as JSON, keyed by the record field names: System, the
// used Extensions, TieLines and PaLines (each with its EquipmentNo), all 255
// Pins (each with its PinId), LastClass and Classes. Texts appear without
// their padding blanks.
QJsonObject configurationToJson(const Configuration& config);

}  // namespace keelwise
