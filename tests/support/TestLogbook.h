#pragma once

// Every test program and every keelwise-cli it starts record their runs in
// a logbook of their own, never in the user's: KEELWISE_LOGBOOK names a
// file in a folder that lasts as long as the test program.
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace keelwise::fixtures {

inline void useTestLogbook()
{
    static QTemporaryDir folder;
    qputenv("KEELWISE_LOGBOOK", QFile::encodeName(folder.filePath(QStringLiteral("tests-logbook.sqlite"))));
}

}  // namespace keelwise::fixtures
