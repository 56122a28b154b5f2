#pragma once

#include <QByteArray>
#include <QString>

namespace keelwise {

// Files are read and replaced only when they are regular files: opening a
// FIFO blocks until someone writes to it, reading a device has effects of
// its own, and an atomic save renames a new file over whatever node the
// path named.

// Why `path` may not be read or replaced ("It is a FIFO, not a regular
// file"); empty when it names a regular file (links followed) or nothing.
QString nonRegularFileReason(const QString& path);

// The path a save must replace: the final target of a symbolic link (so the
// link survives the save), else the path itself.
QString saveTargetPath(const QString& path);

struct RegularFileRead {
    enum class Status { Ok, NotRegularFile, OpenError, ReadError };

    Status status = Status::Ok;
    QByteArray bytes;  // at most the bytes asked for
    QString reason;    // why it failed, in the system's words or ours

    bool ok() const { return status == Status::Ok; }
};

// Reads up to `maxBytes` of the regular file `path` in one opening. Anything
// else is refused without waiting: the type is checked before opening, the
// open does not block, and the opened file is checked again.
RegularFileRead readRegularFile(const QString& path, qint64 maxBytes);

}  // namespace keelwise
