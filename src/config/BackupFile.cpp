/*
 * Names an automatic backup and tests whether a backup can be written at a path. Each refusal is
 * built by refused() as an IoError with its reason, while success is a default FileResult, whose
 * status is Ok.
 */
#include "config/BackupFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace keelwise {

namespace {

FileResult refused(const QString& reason)
{
    FileResult result;
    result.status = FileResult::Status::IoError;
    result.message.text = QStringLiteral("The backup can not be saved: %1").arg(reason);
    result.message.icon = MessageIcon::Stop;
    return result;
}

}  // namespace

QString automaticBackupPath(const QString& programmedFile, const QDateTime& when)
{
    const QFileInfo file(programmedFile);
    const QString stem = QStringLiteral("%1.before-%2")
                             .arg(file.completeBaseName(), when.toString(QStringLiteral("yyyyMMdd-HHmmss")));
    // Never over an earlier backup taken within the same second.
    QString path = file.dir().filePath(stem + QStringLiteral(".HCF"));
    // The first backup of a second has no number; later ones get -2, -3 and so on until a name is
    // free.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = file.dir().filePath(QStringLiteral("%1-%2.HCF").arg(stem).arg(n));
    return path;
}

FileResult checkBackupTarget(const QString& path, const QString& programmedFile)
{
    const QFileInfo target(path);
    const QFileInfo programmed(programmedFile);
    // The absolute paths match even when nothing exists there yet. The canonical paths also see
    // through links, but they are empty for a missing file, so they are compared only once the
    // target exists.
    if (target.absoluteFilePath() == programmed.absoluteFilePath()
        || (target.exists() && target.canonicalFilePath() == programmed.canonicalFilePath()))
        return refused(QStringLiteral("it is the file being programmed"));
    if (target.isDir())
        return refused(QStringLiteral("it is a folder"));
    if (target.exists() && !target.isFile())
        return refused(QStringLiteral("it is not a regular file"));
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return refused(QStringLiteral("%1 is not a folder").arg(folder.filePath()));
    // The save writes a new file beside the target and renames it; try
    // that much now.
    QTemporaryFile probe(QDir(folder.filePath()).filePath(QStringLiteral(".keelwise-backup-XXXXXX")));
    if (!probe.open())
        return refused(QStringLiteral("the folder %1 takes no new file (%2)").arg(folder.filePath(), probe.errorString()));
    return {};
}

}  // namespace keelwise
