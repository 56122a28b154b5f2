#pragma once

#include <QList>
#include <QString>

namespace keelwise {

// One process of this computer, as /proc shows it.
struct RunningProcess {
    qint64 pid = 0;
    QString command;  // /proc/PID/comm: the program's name, at most 15 characters

    bool operator==(const RunningProcess&) const = default;
};

// The processes under `procRoot` (/proc, or a folder of the same shape in
// tests), read afresh on each call.
class ProcessTable {
public:
    explicit ProcessTable(QString procRoot = QStringLiteral("/proc"));

    // The processes whose command is `command`.
    QList<RunningProcess> named(const QString& command) const;
    // The processes with a file descriptor on `realPath` (a device's path with
    // every link resolved), `except` left out. Processes whose descriptors we
    // may not read (another user's, unless we are root) cannot be seen.
    QList<RunningProcess> holding(const QString& realPath, qint64 except) const;
    bool exists(qint64 pid) const;
    // Empty when there is no such process.
    QString command(qint64 pid) const;

private:
    QList<qint64> pids() const;

    QString root_;
};

}  // namespace keelwise
