/*
 * Builds entries for the serial ports Qt lists and adds what two folders tell: a device's by-id
 * link and whether a built-in port has hardware. serialPorts() reads the links once, turns each
 * listed port into an entry and leaves filtering and order to arrangeSerialPorts().
 * findSerialPort() searches the unfiltered list and, failing that, makes an entry of its own for a
 * character device. No list is kept between calls, so each one asks the system again.
 */
#include "link/SerialPorts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <algorithm>

#include <sys/stat.h>

namespace keelwise {

namespace {

// The by-id links of the system, keyed by the device each one names.
QHash<QString, QString> byIdLinks(const QString& folder)
{
    QHash<QString, QString> links;
    // QDir::System is needed because the links lead to device nodes, which QDir::Files alone
    // leaves out. A missing folder gives an empty list, and so no links.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot,
                                                             QDir::Name);
    for (const QFileInfo& link : entries) {
        if (!link.isSymLink())
            continue;
        const QString device = link.canonicalFilePath();
        // Several links may name one device (one per interface name); the
        // first by name is kept, so the choice does not change between runs.
        if (!device.isEmpty() && !links.contains(device))
            links.insert(device, link.absoluteFilePath());
    }
    return links;
}

// The serial core gives each of its ports a "type"; 0 is a port the
// driver probed and found no UART behind.
bool portWithoutHardware(const QString& portName, const QString& ttyClassFolder)
{
    QFile type(ttyClassFolder + QLatin1Char('/') + portName + QStringLiteral("/type"));
    // No readable type file means no verdict, so the port counts as having hardware and stays in
    // the list.
    if (!type.open(QIODevice::ReadOnly))
        return false;
    bool ok = false;
    const int value = type.readAll().trimmed().toInt(&ok);
    // toInt() also returns 0 for text that is no number, so ok must hold as well: "0" and a
    // newline give true, an empty file false.
    return ok && value == 0;
}

SerialPortEntry entryFrom(const QSerialPortInfo& info, const QHash<QString, QString>& links,
                          const SerialPortSources& sources)
{
    SerialPortEntry entry;
    entry.devicePath = info.systemLocation();
    // byIdLinks() keys by canonical path, so the lookup needs the same form; the plain path stands
    // in when it cannot be resolved.
    const QString canonical = QFileInfo(entry.devicePath).canonicalFilePath();
    entry.byIdPath = links.value(canonical.isEmpty() ? entry.devicePath : canonical);
    entry.description = info.description();
    entry.manufacturer = info.manufacturer();
    entry.serialNumber = info.serialNumber();
    if (info.hasVendorIdentifier())
        entry.vendorId = info.vendorIdentifier();
    if (info.hasProductIdentifier())
        entry.productId = info.productIdentifier();
    entry.withoutHardware = portWithoutHardware(info.portName(), sources.ttyClassFolder);
    return entry;
}

// "ttyS10" sorts after "ttyS2": the name, then its trailing number.
bool devicePathLess(const QString& a, const QString& b)
{
    // The first group is lazy so that the second takes every trailing digit: "/dev/ttyS10" splits
    // into "/dev/ttyS" and 10. A greedy one would leave just the 0.
    static const QRegularExpression trailingNumber(QStringLiteral("^(.*?)(\\d+)$"));
    const QRegularExpressionMatch ma = trailingNumber.match(a);
    const QRegularExpressionMatch mb = trailingNumber.match(b);
    if (ma.hasMatch() && mb.hasMatch() && ma.captured(1) == mb.captured(1))
        return ma.captured(2).toULongLong() < mb.captured(2).toULongLong();
    return a < b;
}

bool isCharacterDevice(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISCHR(status.st_mode);
}

}  // namespace

QList<SerialPortEntry> arrangeSerialPorts(QList<SerialPortEntry> entries, PortSelection selection)
{
    if (selection == PortSelection::WithHardware)
        entries.removeIf([](const SerialPortEntry& entry) { return entry.withoutHardware; });
    std::stable_sort(entries.begin(), entries.end(), [](const SerialPortEntry& a, const SerialPortEntry& b) {
        if (a.isUsb() != b.isUsb())
            return a.isUsb();
        return devicePathLess(a.devicePath, b.devicePath);
    });
    return entries;
}

QList<SerialPortEntry> serialPorts(PortSelection selection, const SerialPortSources& sources)
{
    const QHash<QString, QString> links = byIdLinks(sources.byIdFolder);
    QList<SerialPortEntry> entries;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        entries.append(entryFrom(info, links, sources));
    return arrangeSerialPorts(std::move(entries), selection);
}

std::optional<SerialPortEntry> findSerialPort(const QString& name, const SerialPortSources& sources)
{
    if (name.isEmpty())
        return std::nullopt;
    // Ask for All, so that a port named outright is found even when it was taken to have no
    // hardware.
    const QList<SerialPortEntry> all = serialPorts(PortSelection::All, sources);

    QStringList candidates;
    if (name.startsWith(QLatin1Char('/'))) {
        candidates << name;
    } else {
        // A bare port name wins over a by-id link of the same name, as the list is searched before
        // a candidate path is tried.
        for (const SerialPortEntry& entry : all) {
            if (QFileInfo(entry.devicePath).fileName() == name)
                return entry;
        }
        // As the serial port reads a relative name ("pts/3"): under /dev.
        candidates << sources.byIdFolder + QLatin1Char('/') + name << QStringLiteral("/dev/") + name;
    }
    for (const QString& candidate : candidates) {
        // Both sides are resolved before they are compared, so a by-id link and the device path
        // find the same entry. An empty result means the candidate does not exist, and the next is
        // tried.
        const QString device = QFileInfo(candidate).canonicalFilePath();
        if (device.isEmpty())
            continue;
        for (const SerialPortEntry& entry : all) {
            if (QFileInfo(entry.devicePath).canonicalFilePath() == device)
                return entry;
        }
        // An ordinary file or a folder that happens to bear the name is no port.
        if (!isCharacterDevice(device))
            continue;
        SerialPortEntry unlisted;
        unlisted.devicePath = device;
        unlisted.unlisted = true;
        const QFileInfo given(candidate);
        if (given.isSymLink() && given.absolutePath() == QDir(sources.byIdFolder).absolutePath())
            unlisted.byIdPath = given.absoluteFilePath();
        return unlisted;
    }
    return std::nullopt;
}

QString describeSerialPort(const SerialPortEntry& entry)
{
    QStringList parts{entry.devicePath};
    if (entry.isUsb()) {
        // Four hex digits with leading zeros: vendor 0x12 and product 0xab3 give "USB 0012:0ab3".
        // A missing product number shows as 0000.
        parts << QStringLiteral("USB %1:%2")
                     .arg(*entry.vendorId, 4, 16, QLatin1Char('0'))
                     .arg(entry.productId.value_or(0), 4, 16, QLatin1Char('0'));
    } else if (entry.unlisted) {
        parts << QStringLiteral("not listed by the system");
    } else if (entry.withoutHardware) {
        parts << QStringLiteral("built-in, no hardware");
    }
    if (!entry.description.isEmpty())
        parts << entry.description;
    if (!entry.manufacturer.isEmpty())
        parts << entry.manufacturer;
    if (!entry.serialNumber.isEmpty())
        parts << QStringLiteral("serial ") + entry.serialNumber;
    if (!entry.byIdPath.isEmpty())
        parts << entry.byIdPath;
    return parts.join(QStringLiteral("  "));
}

}  // namespace keelwise
