#include "link/PortFailure.h"

#include "link/DeviceAccess.h"
#include "link/LinkMessages.h"

#include <QFile>
#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fcntl.h>
#include <vector>

namespace keelwise {

namespace {

QString groupName(gid_t gid)
{
    group entry {};
    group* found = nullptr;
    std::vector<char> buffer(4096);
    while (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    return found ? QString::fromLocal8Bit(found->gr_name) : QString::number(gid);
}

QString userName(uid_t uid)
{
    passwd entry {};
    passwd* found = nullptr;
    std::vector<char> buffer(4096);
    while (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    return found ? QString::fromLocal8Bit(found->pw_name) : QString::number(uid);
}

// Advice that fits the node's permissions: joining its group helps only
// when that group may open it.
UserMessage permissionDenied(const QString& device, const struct stat& node)
{
    switch (accessAdvice({node.st_uid, node.st_gid, node.st_mode}, DeviceUser::current())) {
    case AccessAdvice::JoinGroup:
        return permissionDeniedMessage(device, groupName(node.st_gid));
    case AccessAdvice::OwnerOnly:
        return ownerOnlyDeviceMessage(device, userName(node.st_uid));
    case AccessAdvice::AskAdministrator:
        break;
    }
    return permissionDeniedMessage(device, {});
}

QString deviceLabel(const QString& name, const QString& devicePath)
{
    return devicePath.isEmpty() || devicePath == name ? name : name + QStringLiteral(" (") + devicePath + QLatin1Char(')');
}

QStringList existingDevices(const SerialPortSources& sources)
{
    QStringList existing;
    for (const SerialPortEntry& entry : serialPorts(PortSelection::WithHardware, sources))
        existing << describeSerialPort(entry);
    return existing;
}

UserMessage noSuchDevice(const QString& name, const SerialPortSources& sources)
{
    return noSuchDeviceMessage(name, existingDevices(sources));
}

}  // namespace

UserMessage portOpenFailureMessage(const QString& name, const QString& devicePath, QSerialPort::SerialPortError error,
                                   const SerialPortSources& sources)
{
    const QByteArray path = QFile::encodeName(devicePath.isEmpty() ? name : devicePath);
    struct stat node {};
    if (::stat(path.constData(), &node) != 0) {
        if (errno == EACCES)  // a folder on the way is closed to us
            return permissionDeniedMessage(deviceLabel(name, devicePath), {});
        return noSuchDevice(name, sources);
    }
    // A file or folder given by mistake (the configuration for the port).
    if (!S_ISCHR(node.st_mode))
        return notSerialDeviceMessage(deviceLabel(name, devicePath), existingDevices(sources));
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return noSuchDevice(deviceLabel(name, devicePath), sources);
    case QSerialPort::PermissionError:
        // The port reports a node we may not open, a device another program
        // opened exclusively and a lock file of another program all alike;
        // the node's own permissions tell the first from the others.
        if (::faccessat(AT_FDCWD, path.constData(), R_OK | W_OK, AT_EACCESS) != 0 && errno == EACCES)
            return permissionDenied(deviceLabel(name, devicePath), node);
        return deviceBusyMessage(deviceLabel(name, devicePath));
    default:
        return {};
    }
}

}  // namespace keelwise
