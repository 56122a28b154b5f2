/*
 * Picks the name for an automatic backup and decides whether a backup may be written to a given
 * path. Every rejection goes through one helper, so all carry the same opening words, icon and
 * status. An empty FileResult means the path was accepted.
 */
#include "file/BackupFile.h"

#include "file/OutputFile.h"

#include <QDir>
#include <QFileInfo>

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
    // Both values go in with one arg() call, so a base name that itself contains "%2" is kept as
    // it is. For "site.a.HCF" the base name is "site.a", as only the last suffix is dropped.
    const QString stem = QStringLiteral("%1.before-%2")
                             .arg(file.completeBaseName(), when.toString(QStringLiteral("yyyyMMdd-HHmmss")));
    // Never over an earlier backup taken within the same second.
    QString path = file.dir().filePath(stem + QStringLiteral(".HCF"));
    // Counting starts at 2: when the plain name is taken, "-2" is tried, then "-3", until a name
    // is free.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = file.dir().filePath(QStringLiteral("%1-%2.HCF").arg(stem).arg(n));
    return path;
}

FileResult checkBackupTarget(const QString& path, const QString& programmedFile)
{
    const QFileInfo target(path);
    const QFileInfo programmed(programmedFile);
    // Absolute paths catch the same name even where no file exists; canonical paths catch a link
    // to the programmed file. The exists() test matters because the canonical path of a missing
    // file is empty, and two empty paths would compare equal.
    if (target.absoluteFilePath() == programmed.absoluteFilePath()
        || (target.exists() && target.canonicalFilePath() == programmed.canonicalFilePath()))
        return refused(QStringLiteral("it is the file being programmed"));
    // An earlier backup may be replaced.
    const OutputFileCheck check = checkOutputFile(path, ExistingFile::Replace);
    switch (check.status) {
    case OutputFileCheck::Status::Ok:
    case OutputFileCheck::Status::Exists:
        return {};
    case OutputFileCheck::Status::NoName:
        return refused(QStringLiteral("no file name was given"));
    case OutputFileCheck::Status::Folder:
        return refused(QStringLiteral("it is a folder"));
    case OutputFileCheck::Status::NotRegularFile:
        return refused(QStringLiteral("it is not a regular file"));
    case OutputFileCheck::Status::NoFolder:  // missing, or a file
    case OutputFileCheck::Status::FolderTakesNoFile:
        break;
    }
    // "The folder ... does not exist", "... is not a folder", "The folder
    // ... takes no new file (the system's reason)".
    return refused(check.reason.left(1).toLower() + check.reason.mid(1));
}

}  // namespace keelwise
