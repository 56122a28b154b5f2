#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace keelwise {

// The folders where serial programs leave their LCK..NAME lock files.
QStringList defaultLockFolders();

// A lock file on a serial device and the process it names (0 when the file
// names none that can be read).
struct PortLock {
    QString file;
    qint64 pid = 0;
};

// The lock files in `folders` for the device `devicePath` (/dev/ttyUSB0:
// LCK..ttyUSB0; /dev/pts/3: LCK..pts_3 as well as LCK..3).
QList<PortLock> portLocks(const QString& devicePath, const QStringList& folders = defaultLockFolders());

}  // namespace keelwise
