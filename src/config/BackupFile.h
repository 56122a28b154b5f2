#pragma once

#include "config/ConfigFile.h"

#include <QDateTime>
#include <QString>

namespace keelwise {

// The backup taken before programming with --backup auto: beside the
// programmed file, NAME.before-YYYYMMDD-HHMMSS.HCF (local time).
QString automaticBackupPath(const QString& programmedFile, const QDateTime& when);

// Whether a backup can be saved at `path`, tried before anything is sent
// to the exchange: its folder exists and takes a new file, and the path is
// not a folder itself. Nothing is left behind. The message says why not.
FileResult checkBackupTarget(const QString& path);

}  // namespace keelwise
