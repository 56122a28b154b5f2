/*
 * Keeps a short list of absolute paths, newest first, read from QSettings at construction and
 * written back on every add.
 */
#include "shell/RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

namespace keelwise {

namespace {

const QString Key = QStringLiteral("recentFiles");

}  // namespace

RecentFiles::RecentFiles()
{
    // Stored entries are filtered again: empty paths, duplicates and those beyond Count are
    // skipped.
    const QStringList stored = QSettings().value(Key).toStringList();
    for (const QString& path : stored)
        if (!path.isEmpty() && files_.size() < Count && !files_.contains(path))
            files_ << path;
}

void RecentFiles::add(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Removing first moves a known file to the front instead of listing it twice.
    files_.removeAll(absolute);
    files_.prepend(absolute);
    while (files_.size() > Count)
        files_.removeLast();
    save();
}

void RecentFiles::save() const
{
    QSettings().setValue(Key, files_);
}

}  // namespace keelwise
