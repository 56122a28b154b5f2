/*
 * Pairs each device path from serialPorts() with its describeSerialPort() line, keeping the order
 * the ports arrive in.
 */
#include "link/SerialDeviceChoices.h"

#include "link/SerialPorts.h"

namespace keelwise {

QList<SerialDeviceChoice> availableSerialDevices()
{
    QList<SerialDeviceChoice> choices;
    for (const SerialPortEntry& entry : serialPorts(PortSelection::WithHardware))
        choices.push_back({entry.devicePath, describeSerialPort(entry)});
    return choices;
}

}  // namespace keelwise
