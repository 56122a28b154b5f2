#include "file/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace keelwise {

namespace {

QString kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISCHR(mode))
        return QStringLiteral("a character device");
    if (S_ISBLK(mode))
        return QStringLiteral("a block device");
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("not a regular file");
}

QString notRegularReason(const QString& kind)
{
    return kind.startsWith(QLatin1String("not ")) ? QStringLiteral("It is not a regular file")
                                                   : QStringLiteral("It is %1, not a regular file").arg(kind);
}

}  // namespace

QString nonRegularFileReason(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        // A link that leads nowhere may be saved through; one that leads
        // round in a circle would be replaced itself.
        return errno == ELOOP ? notRegularReason(QStringLiteral("a loop of symbolic links")) : QString();
    }
    return S_ISREG(info.st_mode) ? QString() : notRegularReason(kindOf(info.st_mode));
}

QString saveTargetPath(const QString& path)
{
    // Followed one step at a time, relative links from their own folder, and
    // only so far: a loop of links is left for the save to report.
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

RegularFileRead readRegularFile(const QString& path, qint64 maxBytes)
{
    RegularFileRead result;
    const QString refusal = nonRegularFileReason(path);
    if (!refusal.isEmpty()) {
        result.status = RegularFileRead::Status::NotRegularFile;
        result.reason = refusal;
        return result;
    }
    // The path may have been replaced since the look: O_NONBLOCK keeps a
    // FIFO from holding the open, and the opened node is checked itself.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.status = RegularFileRead::Status::OpenError;
        result.reason = QString::fromLocal8Bit(std::strerror(errno));
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.status = RegularFileRead::Status::NotRegularFile;
        result.reason = notRegularReason(kindOf(info.st_mode));
        ::close(fd);
        return result;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        result.status = RegularFileRead::Status::OpenError;
        result.reason = file.errorString();
        ::close(fd);
        return result;
    }
    result.bytes = file.read(maxBytes);
    if (file.error() != QFileDevice::NoError) {
        result.status = RegularFileRead::Status::ReadError;
        result.reason = file.errorString();
        result.bytes.clear();
    }
    return result;
}

}  // namespace keelwise
