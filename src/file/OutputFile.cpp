/*
 * Tests whether a save to a path could succeed, without writing the file itself. The checks return
 * at the first obstacle, so their order decides which reason the user sees. Path and type come
 * first, and the trial in the folder comes last.
 */
#include "file/OutputFile.h"

#include "file/RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace keelwise {

namespace {

OutputFileCheck refused(OutputFileCheck::Status status, QString folder, QString reason)
{
    return {status, std::move(folder), std::move(reason)};
}

}  // namespace

OutputFileCheck checkOutputFile(const QString& path, ExistingFile existing)
{
    // An empty name names no file, nor a folder to put one in.
    if (path.isEmpty())
        return refused(OutputFileCheck::Status::NoName, {}, QStringLiteral("No file name was given"));
    // A save through a symbolic link writes the link's target, in the
    // target's folder.
    const QFileInfo target(saveTargetPath(path));
    const QString folder = target.absolutePath();
    // Tested before the general type check, which would refuse a folder too, but as
    // NotRegularFile.
    if (target.isDir())
        return refused(OutputFileCheck::Status::Folder, folder, nonRegularFileReason(target.filePath()));
    const QString notRegular = nonRegularFileReason(target.filePath());
    if (!notRegular.isEmpty())
        return refused(OutputFileCheck::Status::NotRegularFile, folder, notRegular);
    if (target.exists() && existing == ExistingFile::Refuse)
        return refused(OutputFileCheck::Status::Exists, folder, QStringLiteral("It already exists"));
    // A path that exists here but is no folder gets its own wording.
    if (!QFileInfo(folder).isDir()) {
        return refused(OutputFileCheck::Status::NoFolder, folder,
                       QFileInfo::exists(folder) ? QStringLiteral("%1 is not a folder").arg(folder)
                                                 : QStringLiteral("The folder %1 does not exist").arg(folder));
    }
    // The X's become a unique name, so no existing file is touched; the destructor removes the
    // trial on return.
    QTemporaryFile trial(QDir(folder).filePath(QStringLiteral(".keelwise-save-XXXXXX")));
    if (!trial.open()) {
        return refused(OutputFileCheck::Status::FolderTakesNoFile, folder,
                       QStringLiteral("The folder %1 takes no new file (%2)").arg(folder, trial.errorString()));
    }
    return {OutputFileCheck::Status::Ok, folder, {}};
}

}  // namespace keelwise
