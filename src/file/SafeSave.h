#pragma once

#include <QByteArray>
#include <QString>

namespace keelwise {

struct SaveResult {
    enum class Status { Ok, NotRegularFile, IoError };

    Status status = Status::Ok;
    QString reason;  // why it failed, in the system's words or ours

    bool ok() const { return status == Status::Ok; }
};

// Whether `path` may be saved over: it names nothing yet or a regular file
// (through any symbolic links). Lets a caller refuse before work that would
// be thrown away.
SaveResult checkSaveTarget(const QString& path);

// Replaces the file `path` with `bytes` in one step: a failed save (a full
// disk, a size limit, a folder that does not exist) leaves the previous file
// as it was and no temporary file behind. A path that names anything but a
// regular file is refused and left untouched; a symbolic link keeps naming
// its target, which receives the bytes.
SaveResult saveFileSafely(const QString& path, const QByteArray& bytes);

// A save that reaches the file-size limit (ulimit -f) raises SIGXFSZ, whose
// default action ends the program and loses unsaved work. Ignored, the write
// fails with "File too large" instead, which a save reports as it reports a
// full disk. Each program calls this once at start.
void ignoreFileSizeSignal();

}  // namespace keelwise
