#pragma once

#include <QList>
#include <QString>

namespace keelwise {

// The serial devices the system lists now, USB adapters first, built-in
// ports without hardware left out: what the options window offers.
struct SerialDeviceChoice {
    QString device;       // what a transfer opens
    QString description;  // one line about it
};
QList<SerialDeviceChoice> availableSerialDevices();

}  // namespace keelwise
