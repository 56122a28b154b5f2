#pragma once

#include "link/SerialPorts.h"
#include "model/UserMessage.h"

#include <QSerialPort>
#include <QString>

namespace keelwise {

// What to tell the user when the port `name` (the device `devicePath`)
// would not open with `error`: for a missing device, one the user may not
// use and one another program holds, a message that says what to do. Empty
// for any other failure, where the system's words are all there is.
UserMessage portOpenFailureMessage(const QString& name, const QString& devicePath, QSerialPort::SerialPortError error,
                                   const SerialPortSources& sources = {});

}  // namespace keelwise
