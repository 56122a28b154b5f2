#include "link/PortLocks.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>

namespace keelwise {

namespace {

// The names a lock on the device may have: its last part, and its path
// below /dev with '/' turned into '_'.
QStringList lockNames(const QString& devicePath)
{
    QStringList names{QFileInfo(devicePath).fileName()};
    const QString dev = QStringLiteral("/dev/");
    if (devicePath.startsWith(dev)) {
        QString below = devicePath.mid(dev.size());
        below.replace(QLatin1Char('/'), QLatin1Char('_'));
        if (!names.contains(below))
            names << below;
    }
    return names;
}

// Most programs write the process id as text (HDB UUCP: ten characters and a
// line end; Qt: the id on the first line); old ones as a 4-byte number.
qint64 lockPid(const QString& file)
{
    QFile lock(file);
    if (!lock.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray content = lock.read(128);
    bool number = false;
    const qint64 pid = content.split('\n').value(0).trimmed().toLongLong(&number);
    if (number)
        return pid;
    if (content.size() == 4)
        return qFromLittleEndian<qint32>(content.constData());
    return 0;
}

}  // namespace

QStringList defaultLockFolders()
{
    return {QStringLiteral("/var/lock"), QStringLiteral("/run/lock")};
}

QList<PortLock> portLocks(const QString& devicePath, const QStringList& folders)
{
    QList<PortLock> found;
    // /var/lock is mostly a link to /run/lock: one file, told once.
    QSet<QString> seen;
    for (const QString& folder : folders) {
        for (const QString& name : lockNames(devicePath)) {
            const QString file = folder + QStringLiteral("/LCK..") + name;
            const QFileInfo info(file);
            if (!info.exists())
                continue;
            if (seen.contains(info.canonicalFilePath()))
                continue;
            seen.insert(info.canonicalFilePath());
            found << PortLock{file, lockPid(file)};
        }
    }
    return found;
}

}  // namespace keelwise
