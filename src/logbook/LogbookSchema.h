#pragma once

// The logbook's tables and how a database reaches the current version of
// them: one step per version, from an empty database (version 0) on. Steps
// only ever add; nothing is dropped.
#include "logbook/LogbookLocation.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

namespace keelwise::logbook {

// The two kinds of database differ only in the few words below, in how they
// keep the schema version and in how a writer takes the database for itself.
enum class SqlDialect { Sqlite, PostgreSql };

SqlDialect dialectOf(const LogbookLocation& location);
// Qt's name of the dialect's driver: "QSQLITE" or "QPSQL".
QString driverOf(SqlDialect dialect);

// In the header of every Keelwise SQLite logbook (PRAGMA application_id),
// so that another program's database is told apart: "KWLB".
constexpr qint32 SqliteApplicationId = 0x4B574C42;

// PostgreSQL keeps the version in this one-row table.
inline constexpr char PostgreSqlVersionTable[] = "keelwise_schema";

struct SchemaStep {
    int toVersion;           // the step takes version toVersion - 1 to this one
    QStringList statements;  // run in the step's transaction, in this order
};

// Every step, version 1 first; the last one reaches Logbook::SchemaVersion.
std::vector<SchemaStep> schemaSteps(SqlDialect dialect);

// The schema version the database holds: 0 for an empty one; -1 when it
// cannot be read (`error` says why).
int readSchemaVersion(QSqlDatabase& database, SqlDialect dialect, QString* error);

// Runs `steps` from the database's version up to the last one, in one
// transaction that holds the database for itself, so that two programs
// opening a new logbook at once create it once. Empty when done, else why not.
QString migrate(QSqlDatabase& database, SqlDialect dialect, const std::vector<SchemaStep>& steps);

// Begins a transaction that writes (SQLite: takes the write lock at once,
// waiting for the busy time-out, instead of failing part-way).
bool beginWriting(QSqlDatabase& database, SqlDialect dialect);

}  // namespace keelwise::logbook
