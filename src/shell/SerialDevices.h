#pragma once

#include "config/ProgramSettings.h"

#include <QString>
#include <QStringList>

namespace keelwise {

// The serial devices the system lists now (USB adapters included).
QStringList availableSerialDevices();

// The device a transfer opens with these settings: the one chosen by name,
// else the device of CommPortNumber.
QString chosenSerialDevice(const ProgramSettings& settings);

}  // namespace keelwise
