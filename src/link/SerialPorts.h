#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace keelwise {

// One serial device of this computer.
struct SerialPortEntry {
    QString devicePath;    // /dev/ttyUSB0
    QString byIdPath;      // /dev/serial/by-id/usb-..., empty when there is none
    QString description;
    QString manufacturer;
    QString serialNumber;
    std::optional<quint16> vendorId;   // USB adapters only
    std::optional<quint16> productId;
    // A built-in port whose driver found no hardware behind it (the many
    // /dev/ttyS* every PC has).
    bool withoutHardware = false;
    // Not in the system's list of serial ports, found by its name only (a
    // pseudo-terminal, for instance).
    bool unlisted = false;

    bool isUsb() const { return vendorId.has_value(); }
    bool operator==(const SerialPortEntry&) const = default;
};

// Where the system tells about its serial devices; tests point these at
// folders of their own.
struct SerialPortSources {
    QString byIdFolder = QStringLiteral("/dev/serial/by-id");
    QString ttyClassFolder = QStringLiteral("/sys/class/tty");
};

enum class PortSelection { WithHardware, All };

// The serial devices of this computer, USB adapters first, then by device
// name (ttyS2 before ttyS10). Built-in ports without hardware only with
// PortSelection::All.
QList<SerialPortEntry> serialPorts(PortSelection selection = PortSelection::WithHardware,
                                   const SerialPortSources& sources = {});

// Filters and orders entries as serialPorts() does.
QList<SerialPortEntry> arrangeSerialPorts(QList<SerialPortEntry> entries, PortSelection selection);

// The device a name given by the user stands for: a device path, a
// symbolic link to one (the /dev/serial/by-id names), a port name from the
// list ("ttyUSB0") or the last part of a by-id name. A character device that
// the system does not list (a pseudo-terminal) is found by its path too.
// Nothing when no such device exists.
std::optional<SerialPortEntry> findSerialPort(const QString& name, const SerialPortSources& sources = {});

// One line about a device, as keelwise-cli ports prints it.
QString describeSerialPort(const SerialPortEntry& entry);

}  // namespace keelwise
