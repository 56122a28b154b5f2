#pragma once

#include "model/ProgramSettings.h"

#include <QString>
#include <QList>

namespace keelwise {

// The serial devices the system lists now, USB adapters first, built-in
// ports without hardware left out.
struct SerialDeviceChoice {
    QString device;       // what a transfer opens
    QString description;  // one line about it
};
QList<SerialDeviceChoice> availableSerialDevices();

// The device a transfer opens with these settings: the one chosen by name,
// else the device of CommPortNumber.
QString chosenSerialDevice(const ProgramSettings& settings);

}  // namespace keelwise
