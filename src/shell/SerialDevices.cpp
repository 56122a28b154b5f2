#include "shell/SerialDevices.h"

#include "link/SerialLink.h"

#include <QSerialPortInfo>

namespace keelwise {

QStringList availableSerialDevices()
{
    QStringList devices;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts())
        devices << port.systemLocation();
    devices.sort();
    return devices;
}

QString chosenSerialDevice(const ProgramSettings& settings)
{
    if (!settings.CommPortDevice.isEmpty())
        return settings.CommPortDevice;
    return comPortDeviceName(settings.CommPortNumber);
}

}  // namespace keelwise
