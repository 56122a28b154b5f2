#include "logbook/LogbookJudgement.h"

#include "logbook/LogbookConnection.h"
#include "logbook/LogbookSchema.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace keelwise::logbook {

namespace {

using namespace Qt::StringLiterals;

QString newerSchema(int version, int knownVersion)
{
    const QString reason =
        u"it was written by a newer Keelwise (schema version %1; this program knows versions up to %2)"_s;
    return reason.arg(version).arg(knownVersion);
}

QString otherTables(const QStringList& tables)
{
    return u"it is another program's database (its tables: %1)"_s.arg(tables.join(u", "_s));
}

// The names a query's first column lists; nothing when it fails.
std::optional<QStringList> names(QSqlQuery& query, const QString& statement)
{
    if (!query.exec(statement))
        return std::nullopt;
    QStringList result;
    while (query.next())
        result << query.value(0).toString();
    return result;
}

}  // namespace

namespace {

// What shows that a program wrote to the file while it was judged.
struct FileState {
    bool inUse = false;  // a -wal file beside it: a program has it open
    qint64 size = 0;
    QDateTime modified;

    static FileState of(const QString& path)
    {
        const QFileInfo file(path);
        return {QFileInfo::exists(path + u"-wal"_s), file.size(), file.lastModified()};
    }
    bool operator==(const FileState&) const = default;
};

QString judgeSqliteFile(const QString& path, bool inUse, int knownVersion)
{
    const LogbookConnection look(u"QSQLITE"_s);
    QSqlDatabase database = look.database();
    // With no -wal file beside it, no program has the file open and all of it
    // is in the file: read it as immutable, which takes no locks and creates
    // no -wal or -shm file. Otherwise those files are there already.
    QString name = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    name += inUse ? u"?mode=ro"_s : u"?mode=ro&immutable=1"_s;
    database.setDatabaseName(name);
    database.setConnectOptions(
        u"QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1"_s.arg(SqliteBusyTimeoutMs));
    if (!database.open())
        return u"it cannot be opened (%1)"_s.arg(database.lastError().text());

    // One read transaction: one state of the file, even while a program
    // creates the logbook.
    database.transaction();
    QSqlQuery query(database);
    const auto damaged = [&query] {
        return u"it is damaged or no SQLite database (%1)"_s.arg(query.lastError().text());
    };
    if (!query.exec(u"PRAGMA application_id"_s) || !query.next())
        return damaged();
    const qint32 applicationId = query.value(0).toInt();
    if (!query.exec(u"PRAGMA user_version"_s) || !query.next())
        return damaged();
    const int version = query.value(0).toInt();
    const std::optional<QStringList> tables =
        names(query, u"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"_s);
    if (!tables)
        return damaged();
    query.finish();
    database.rollback();

    if (applicationId == SqliteApplicationId)
        return version > knownVersion ? newerSchema(version, knownVersion) : QString();
    if (applicationId != 0)
        return u"it is another program's database (application id 0x%1)"_s.arg(
            uint(quint32(applicationId)), 8, 16, QChar(u'0'));
    if (!tables->isEmpty())
        return otherTables(*tables);
    if (version != 0)
        return u"it is another program's database (user version %1)"_s.arg(version);
    return {};  // an SQLite database with nothing in it
}

}  // namespace

QString sqliteFileRefusal(const QString& path, int knownVersion)
{
    // An immutable read is only sound when no program wrote meanwhile: if
    // one did, judge again (with locks once it has the file open).
    constexpr int Attempts = 10;
    for (int attempt = 1;; ++attempt) {
        const FileState before = FileState::of(path);
        const QString refusal = judgeSqliteFile(path, before.inUse, knownVersion);
        if (before.inUse || FileState::of(path) == before || attempt == Attempts)
            return refusal;
    }
}

QString postgreSqlRefusal(QSqlDatabase& database, int knownVersion)
{
    QSqlQuery query(database);
    const std::optional<QStringList> tables =
        names(query, u"SELECT table_name FROM information_schema.tables "
                     "WHERE table_schema = current_schema() ORDER BY table_name"_s);
    if (!tables)
        return u"its tables cannot be read (%1)"_s.arg(query.lastError().text());
    if (tables->isEmpty())
        return {};
    if (!tables->contains(QString::fromLatin1(PostgreSqlVersionTable)))
        return otherTables(*tables);
    QString error;
    const int version = readSchemaVersion(database, SqlDialect::PostgreSql, &error);
    if (version < 0)
        return error;
    return version > knownVersion ? newerSchema(version, knownVersion) : QString();
}

}  // namespace keelwise::logbook
