#pragma once

#include "file/ConfigFile.h"

#include <QDateTime>
#include <QString>

namespace keelwise {

// The backup taken before programming with --backup auto: beside the
// programmed file, NAME.before-YYYYMMDD-HHMMSS.HCF (local time).
QString automaticBackupPath(const QString& programmedFile, const QDateTime& when);

// Whether a backup can be saved at `path`, tried before anything is sent
// to the exchange: its folder exists and takes a new file, the path is not
// a folder itself, and it is not `programmedFile` (the backup would replace
// the configuration being sent). Nothing is left behind. The message says
// why not.
FileResult checkBackupTarget(const QString& path, const QString& programmedFile);

}  // namespace keelwise
