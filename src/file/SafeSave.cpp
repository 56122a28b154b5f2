#include "file/SafeSave.h"

#include "file/RegularFile.h"

#include <QSaveFile>

#include <csignal>

namespace keelwise {

namespace {

// Writes all of `bytes`, or fails with the file's error set. Unbuffered, so
// that a short write (a full disk, a size limit) shows up here: a buffered
// QSaveFile can report a truncated file as committed.
bool writeFully(QSaveFile& file, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

}  // namespace

SaveResult checkSaveTarget(const QString& path)
{
    const QString refusal = nonRegularFileReason(path);
    if (!refusal.isEmpty())
        return {SaveResult::Status::NotRegularFile, refusal};
    return {};
}

SaveResult saveFileSafely(const QString& path, const QByteArray& bytes)
{
    const QString target = saveTargetPath(path);
    const SaveResult check = checkSaveTarget(target);
    if (!check.ok())
        return check;
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !writeFully(file, bytes) || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {SaveResult::Status::IoError, reason};
    }
    return {};
}

void ignoreFileSizeSignal()
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace keelwise
