#pragma once

// Whether an existing database is a Keelwise logbook this program may write,
// judged before anything is written to it.
#include <QSqlDatabase>
#include <QString>

namespace keelwise::logbook {

// For an SQLite file that exists and is not empty: why it is refused (it is
// damaged or no SQLite database, another program's, or of a newer schema);
// empty when it is a logbook. The file is opened read-only, and without
// locks when no program has it open, so nothing is left beside it.
QString sqliteFileRefusal(const QString& path, int knownVersion);

// The same for a PostgreSQL database, through an open connection to it; an
// empty database is fit to become a logbook.
QString postgreSqlRefusal(QSqlDatabase& database, int knownVersion);

}  // namespace keelwise::logbook
