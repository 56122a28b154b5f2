/*
 * Turns the system's serial ports into choices for display and resolves the settings to one device
 * path.
 */
#include "shell/SerialDevices.h"

#include "link/SerialLink.h"
#include "link/SerialPorts.h"

namespace keelwise {

QList<SerialDeviceChoice> availableSerialDevices()
{
    QList<SerialDeviceChoice> choices;
    for (const SerialPortEntry& entry : serialPorts(PortSelection::WithHardware))
        choices.push_back({entry.devicePath, describeSerialPort(entry)});
    return choices;
}

QString chosenSerialDevice(const ProgramSettings& settings)
{
    // A named device wins over the port number, which counts only while the name is empty.
    if (!settings.CommPortDevice.isEmpty())
        return settings.CommPortDevice;
    return comPortDeviceName(settings.CommPortNumber);
}

}  // namespace keelwise
