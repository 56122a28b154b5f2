/*
 * Answers questions about running processes from the numbered folders under root_: the name from
 * comm, the open files from the links in fd. Both searches walk the list pids() gives and look at
 * one process after another. Nothing is kept between calls, so a process may end after it was
 * listed; its files then fail to open or read and count as empty.
 */
#include "link/ProcessTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace keelwise {

namespace {

// The target of a /proc/PID/fd entry as the system gives it: a pseudo file's
// "socket:[123]" stays as it is, with no folder put in front.
QString linkTarget(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    char buffer[4096];
    const ssize_t length = ::readlink(encoded.constData(), buffer, sizeof buffer);
    // A descriptor closed since the listing gives -1. readlink adds no end mark, so the length
    // must bound the copy.
    if (length <= 0)
        return {};
    return QFile::decodeName(QByteArray(buffer, qsizetype(length)));
}

}  // namespace

ProcessTable::ProcessTable(QString procRoot) : root_(std::move(procRoot)) {}

QList<qint64> ProcessTable::pids() const
{
    QList<qint64> found;
    const QStringList entries = QDir(root_).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        // Names such as "self" or "sys" fail the conversion and drop out here.
        if (number && pid > 0)
            found << pid;
    }
    return found;
}

QString ProcessTable::command(qint64 pid) const
{
    QFile file(root_ + QLatin1Char('/') + QString::number(pid) + QStringLiteral("/comm"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // comm ends with a line end; left in, it would defeat the comparison in named().
    return QString::fromLocal8Bit(file.readAll()).trimmed();
}

QList<RunningProcess> ProcessTable::named(const QString& wanted) const
{
    QList<RunningProcess> found;
    for (const qint64 pid : pids()) {
        if (command(pid) == wanted)
            found << RunningProcess{pid, wanted};
    }
    return found;
}

QList<RunningProcess> ProcessTable::holding(const QString& realPath, qint64 except) const
{
    QList<RunningProcess> found;
    // linkTarget() gives an empty string on failure, so an empty path would match every unreadable
    // descriptor.
    if (realPath.isEmpty())
        return found;
    for (const qint64 pid : pids()) {
        if (pid == except)
            continue;
        const QString fdFolder = root_ + QLatin1Char('/') + QString::number(pid) + QStringLiteral("/fd");
        // System is needed for targets that are devices, or that do not exist as a path, like
        // "socket:[123]".
        const QStringList descriptors = QDir(fdFolder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& descriptor : descriptors) {
            if (linkTarget(fdFolder + QLatin1Char('/') + descriptor) == realPath) {
                found << RunningProcess{pid, command(pid)};
                // Several descriptors on one path still list the process once.
                break;
            }
        }
    }
    return found;
}

bool ProcessTable::exists(qint64 pid) const
{
    return pid > 0 && QFileInfo(root_ + QLatin1Char('/') + QString::number(pid)).isDir();
}

}  // namespace keelwise
