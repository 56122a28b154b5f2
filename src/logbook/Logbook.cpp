/*
 * Records runs, and the configurations they read or sent, in an SQLite or PostgreSQL database and
 * reads them back. open checks the target, connects and migrates the schema before a Logbook
 * exists, so the other methods can count on the tables. add and update write inside inTransaction;
 * lookups of a single entry go through selectOne, which also fetches the configurations' bytes,
 * while entries returns hashes alone. Configurations are kept once under their hash, and entries
 * refer to them by it. A failure after opening leaves its reason in lastError.
 */
#include "logbook/Logbook.h"

#include "logbook/LogbookConnection.h"
#include "logbook/LogbookJudgement.h"
#include "logbook/LogbookSchema.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace keelwise {

using namespace Qt::StringLiterals;
using logbook::SqlDialect;

namespace {

// The order is shared: entryFrom reads by position, bindEntry binds from the second column on, and
// add and update split this text at ", " to build their statements. A new column needs the same
// place in all of them, and id has to stay first because mid(1) cuts it off.
const QString EntryColumns =
    u"id, time, ship, operation, port, exchange_version, before_sha256, sent_sha256, verify, outcome, "
    "exit_status, message, user_name, host_name, program_version, simulator, programmed, records_written"_s;

// A text for a NOT NULL column: Qt binds a null QString as NULL.
QVariant text(const QString& value)
{
    return value.isNull() ? QVariant(QString(u""_s)) : QVariant(value);
}

// A missing configuration becomes NULL, which is what the conditions in previousEntry and
// driftBaseline test for.
QVariant hashOf(const std::optional<StoredConfiguration>& configuration)
{
    return configuration ? QVariant(configuration->sha256) : QVariant();
}

// Stored as a JSON array, so a record may itself contain commas or quotes; an empty list becomes
// [].
QString recordsText(const QStringList& records)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(records)).toJson(QJsonDocument::Compact));
}

QStringList recordsFrom(const QString& stored)
{
    QStringList records;
    // Text that is not a JSON array yields an empty list rather than an error.
    for (const QJsonValue& value : QJsonDocument::fromJson(stored.toUtf8()).array())
        records << value.toString();
    return records;
}

std::optional<StoredConfiguration> configurationFrom(const QVariant& hash)
{
    if (hash.isNull() || hash.toString().isEmpty())
        return std::nullopt;
    // Only the hash is known here; the bytes stay empty until withBytes fetches them.
    return StoredConfiguration{{}, hash.toString()};
}

LogEntry entryFrom(const QSqlQuery& row)
{
    LogEntry entry;
    entry.id = row.value(0).toLongLong();
    entry.time = QDateTime::fromString(row.value(1).toString(), Qt::ISODateWithMs).toUTC();
    entry.ship = row.value(2).toString();
    // A word that is not recognised does not drop the row: an unknown operation reads as Program
    // and, below, an unknown outcome as Failed.
    entry.operation = logOperationFromWord(row.value(3).toString()).value_or(LogOperation::Program);
    entry.port = row.value(4).toString();
    entry.exchangeVersion = row.value(5).toString();
    entry.before = configurationFrom(row.value(6));
    entry.sent = configurationFrom(row.value(7));
    entry.verify = row.value(8).toString();
    entry.outcome = logOutcomeFromWord(row.value(9).toString()).value_or(LogOutcome::Failed);
    entry.exitStatus = row.value(10).toInt();
    entry.message = row.value(11).toString();
    entry.user = row.value(12).toString();
    entry.host = row.value(13).toString();
    entry.programVersion = row.value(14).toString();
    entry.simulator = row.value(15).toInt() != 0;
    entry.programmed = row.value(16).toInt() != 0;
    entry.recordsWritten = recordsFrom(row.value(17).toString());
    return entry;
}

// The configuration as it is to be stored: its hash taken from its bytes.
std::optional<StoredConfiguration> hashed(const std::optional<StoredConfiguration>& configuration)
{
    // Empty bytes mean a configuration known by its hash alone, as entries returns it. It passes
    // through unchanged, so updating such an entry keeps its reference. When there are bytes, a
    // hash set by the caller is replaced by the one computed from them.
    if (!configuration || configuration->bytes.isEmpty())
        return configuration;
    return StoredConfiguration::of(configuration->bytes);
}

}  // namespace

struct Logbook::Private {
    LogbookLocation location;
    SqlDialect dialect = SqlDialect::Sqlite;
    logbook::LogbookConnection connection;
    // Mutable because the const reading methods record their failures here too. A later success
    // does not clear it.
    mutable QString lastError;

    Private(LogbookLocation where, SqlDialect kind)
        : location(std::move(where))
        , dialect(kind)
        , connection(logbook::driverOf(kind))
    {
    }

    QSqlDatabase database() const { return connection.database(); }

    QString name() const { return location.displayName(); }

    // Records why `what` failed, naming the logbook; returns false.
    bool fail(const QString& what, const QSqlError& error) const
    {
        // One arg call with all three values fills the placeholders in a single pass, so a percent
        // sign in a name or an error text is not taken for a placeholder.
        lastError = u"The logbook %1 %2: %3"_s.arg(name(), what, error.text());
        return false;
    }

    bool storeConfiguration(QSqlDatabase& database, const std::optional<StoredConfiguration>& configuration) const
    {
        if (!configuration || configuration->bytes.isEmpty())
            return true;  // one already stored, named by its hash
        QSqlQuery query(database);
        // The hash is the key, so a configuration that is already stored is left as it is and
        // counts as success. Two runs that send the same bytes share one row.
        query.prepare(u"INSERT INTO configurations (sha256, bytes, size) VALUES (?, ?, ?) "
                      "ON CONFLICT (sha256) DO NOTHING"_s);
        query.addBindValue(configuration->sha256);
        query.addBindValue(configuration->bytes);
        query.addBindValue(configuration->bytes.size());
        return query.exec() || fail(u"could not store a configuration"_s, query.lastError());
    }

    // Binds every column but the id, in EntryColumns' order.
    static void bindEntry(QSqlQuery& query, const LogEntry& entry)
    {
        query.addBindValue(text(entry.time.toUTC().toString(Qt::ISODateWithMs)));
        query.addBindValue(text(entry.ship));
        query.addBindValue(logOperationWord(entry.operation));
        query.addBindValue(text(entry.port));
        query.addBindValue(text(entry.exchangeVersion));
        query.addBindValue(hashOf(entry.before));
        query.addBindValue(hashOf(entry.sent));
        query.addBindValue(text(entry.verify));
        query.addBindValue(logOutcomeWord(entry.outcome));
        query.addBindValue(entry.exitStatus);
        query.addBindValue(text(entry.message));
        query.addBindValue(text(entry.user));
        query.addBindValue(text(entry.host));
        query.addBindValue(text(entry.programVersion));
        query.addBindValue(entry.simulator ? 1 : 0);
        query.addBindValue(entry.programmed ? 1 : 0);
        query.addBindValue(recordsText(entry.recordsWritten));
    }

    // Runs `write` in a transaction of its own: all of it is recorded or none.
    template <typename Write>
    bool inTransaction(const QString& what, Write write) const
    {
        QSqlDatabase database = this->database();
        if (!logbook::beginWriting(database, dialect))
            return fail(what, database.lastError());
        if (!write(database)) {
            // `write` has to put its own reason in lastError before it returns false; nothing is
            // added here.
            database.rollback();
            return false;
        }
        if (!database.commit()) {
            // The error is copied before the rollback, which could replace the connection's last
            // error with its own.
            const QSqlError error = database.lastError();
            database.rollback();
            return fail(what, error);
        }
        return true;
    }

    std::optional<LogEntry> selectOne(const QString& condition, const QVariantList& values) const
    {
        QSqlDatabase database = this->database();
        QSqlQuery query(database);
        query.setForwardOnly(true);
        // The condition becomes part of the SQL text, so it has to be fixed text with a question
        // mark for each entry of `values`, in the same order. When several rows match, the one
        // with the highest id is taken.
        query.prepare(u"SELECT %1 FROM entries WHERE %2 ORDER BY id DESC LIMIT 1"_s.arg(EntryColumns, condition));
        for (const QVariant& value : values)
            query.addBindValue(value);
        if (!query.exec()) {
            fail(u"could not read an entry"_s, query.lastError());
            return std::nullopt;
        }
        if (!query.next())
            return std::nullopt;
        LogEntry entry = entryFrom(query);
        // The row has been copied out, so the statement is ended before withBytes runs further
        // queries on the same connection.
        query.finish();
        // An entry is handed out only with the bytes of each configuration it names; if one cannot
        // be fetched, the whole lookup yields nothing. A caller sees the same empty result when no
        // row matched, but then lastError is not touched.
        if (!withBytes(entry.before) || !withBytes(entry.sent))
            return std::nullopt;
        return entry;
    }

    bool withBytes(std::optional<StoredConfiguration>& configuration) const
    {
        // An entry without this configuration is normal and counts as success; only a hash with no
        // stored row is a failure.
        if (!configuration)
            return true;
        QSqlQuery query(database());
        query.setForwardOnly(true);
        query.prepare(u"SELECT bytes FROM configurations WHERE sha256 = ?"_s);
        query.addBindValue(configuration->sha256);
        if (!query.exec())
            return fail(u"could not read a configuration"_s, query.lastError());
        if (!query.next()) {
            lastError = u"The logbook %1 lacks the configuration %2"_s.arg(name(), configuration->sha256);
            return false;
        }
        configuration->bytes = query.value(0).toByteArray();
        return true;
    }
};

namespace {

// Puts an SQLite database in WAL mode, so that readers and a writer do not
// block each other. Changing the mode takes the whole file for a moment and
// SQLite does not wait for that by itself: another program creating the
// logbook at the same time is waited for here.
QString useWriteAheadLog(QSqlDatabase& database)
{
    const QDeadlineTimer deadline(logbook::SqliteBusyTimeoutMs);
    for (;;) {
        QSqlQuery query(database);
        if (query.exec(u"PRAGMA journal_mode = WAL"_s) && query.next())
            return {};
        const bool busy = query.lastError().nativeErrorCode() == u"5"_s;  // SQLITE_BUSY
        if (!busy || deadline.hasExpired())
            return query.lastError().text();
        QThread::msleep(10);
    }
}

Logbook::Opening refusedOpening(const LogbookLocation& location, const QString& reason)
{
    const QString failure = u"The logbook %1 was refused: %2. Nothing was written to it."_s;
    return {nullptr, failure.arg(location.displayName(), reason)};
}

Logbook::Opening unopened(const LogbookLocation& location, const QString& reason)
{
    return {nullptr, u"The logbook %1 cannot be opened: %2"_s.arg(location.displayName(), reason)};
}

}  // namespace

Logbook::Logbook(std::unique_ptr<Private> d)
    : d_(std::move(d))
{
}

Logbook::~Logbook() = default;

Logbook::Opening Logbook::open(const LogbookLocation& location)
{
    static_assert(SchemaVersion > 0);
    const SqlDialect dialect = logbook::dialectOf(location);
    const std::vector<logbook::SchemaStep> steps = logbook::schemaSteps(dialect);
    // The last migration step has to lead to exactly the version this class is written for, so a
    // raised SchemaVersion needs a step of its own.
    Q_ASSERT(!steps.empty() && steps.back().toVersion == SchemaVersion);

    // Tested before Private is built, since its connection is made for this driver.
    if (!QSqlDatabase::isDriverAvailable(logbook::driverOf(dialect)))
        return unopened(location, u"Qt's %1 driver is not installed"_s.arg(logbook::driverOf(dialect)));
    auto d = std::make_unique<Private>(location, dialect);
    QSqlDatabase database = d->database();

    if (dialect == SqlDialect::Sqlite) {
        const QFileInfo file(location.file);
        const QString path = file.absoluteFilePath();
        if (file.isDir())
            return unopened(location, u"it is a folder"_s);
        // An existing file with content is examined before the connection opens it, so a refused
        // one is neither switched to WAL mode nor migrated. A file of zero bytes is treated as a
        // new logbook.
        if (file.exists() && file.size() > 0) {
            const QString refusal = logbook::sqliteFileRefusal(path, SchemaVersion);
            if (!refusal.isEmpty())
                return refusedOpening(location, refusal);
        } else if (!file.exists() && !QDir().mkpath(file.absolutePath())) {
            const QString folder = QDir::toNativeSeparators(file.absolutePath());
            return unopened(location, u"its folder %1 cannot be created"_s.arg(folder));
        }
        database.setDatabaseName(path);
        database.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=%1"_s.arg(logbook::SqliteBusyTimeoutMs));
        if (!database.open())
            return unopened(location, database.lastError().text());
        if (const QString error = useWriteAheadLog(database); !error.isEmpty())
            return unopened(location, u"it cannot be put in WAL mode (%1)"_s.arg(error));
    } else {
        database.setDatabaseName(location.database);
        database.setUserName(location.user);
        database.setPassword(location.password);
        database.setHostName(location.host);
        if (location.port)
            database.setPort(*location.port);
        if (!database.open())
            return unopened(location, database.lastError().text());
        // A server's database can only be examined through an open connection, so here the check
        // follows open; it still comes before migrate, the first step that may change the schema.
        const QString refusal = logbook::postgreSqlRefusal(database, SchemaVersion);
        if (!refusal.isEmpty())
            return refusedOpening(location, refusal);
    }

    // Runs for both dialects and for new and existing logbooks alike. The Logbook is created only
    // after it succeeds.
    const QString migration = logbook::migrate(database, dialect, steps);
    if (!migration.isEmpty())
        return unopened(location, migration);
    return {std::unique_ptr<Logbook>(new Logbook(std::move(d))), {}};
}

const LogbookLocation& Logbook::location() const
{
    return d_->location;
}

std::optional<qint64> Logbook::add(const LogEntry& given)
{
    LogEntry entry = given;
    // A caller may leave the time unset to have the entry stamped with the present moment, in UTC.
    if (!entry.time.isValid())
        entry.time = QDateTime::currentDateTimeUtc();
    // The hashes are settled before the transaction, because storeConfiguration and bindEntry both
    // use them and have to agree.
    entry.before = hashed(entry.before);
    entry.sent = hashed(entry.sent);
    qint64 id = 0;
    const bool recorded = d_->inTransaction(u"could not record the entry"_s, [&](QSqlDatabase& database) {
        // Stored in the same transaction as the entry, so a failed insert leaves no configuration
        // behind that was added for it.
        if (!d_->storeConfiguration(database, entry.before) || !d_->storeConfiguration(database, entry.sent))
            return false;
        QSqlQuery query(database);
        const QStringList columns = EntryColumns.split(u", "_s).mid(1);  // all but the id
        // The placeholders are counted from the column list: 18 columns less the id give 17
        // question marks, matching the 17 values bindEntry adds. RETURNING delivers the new id
        // from the same statement, in either dialect.
        query.prepare(u"INSERT INTO entries (%1) VALUES (%2) RETURNING id"_s.arg(
            columns.join(u", "_s), QStringList(columns.size(), u"?"_s).join(u", "_s)));
        Private::bindEntry(query, entry);
        if (!query.exec() || !query.next())
            return d_->fail(u"could not record the entry"_s, query.lastError());
        id = query.value(0).toLongLong();
        query.finish();
        return true;
    });
    if (!recorded)
        return std::nullopt;
    return id;
}

// Replaces every column of the entry with the given id, not just the outcome, so the caller has to
// pass the complete entry. A configuration left out here is set to NULL in the row.
bool Logbook::update(const LogEntry& given)
{
    LogEntry entry = given;
    entry.before = hashed(entry.before);
    entry.sent = hashed(entry.sent);
    const QString what = u"could not record the outcome of entry %1"_s.arg(entry.id);
    return d_->inTransaction(what, [&](QSqlDatabase& database) {
        if (!d_->storeConfiguration(database, entry.before) || !d_->storeConfiguration(database, entry.sent))
            return false;
        QStringList assignments;
        for (const QString& column : EntryColumns.split(u", "_s).mid(1))
            assignments << column + u" = ?"_s;
        QSqlQuery query(database);
        query.prepare(u"UPDATE entries SET %1 WHERE id = ?"_s.arg(assignments.join(u", "_s)));
        Private::bindEntry(query, entry);
        // The id belongs to the last question mark, in the WHERE clause, so it is bound after the
        // 17 column values.
        query.addBindValue(entry.id);
        if (!query.exec())
            return d_->fail(what, query.lastError());
        // An UPDATE that matches no row is no SQL error, so the count is what reveals an unknown
        // id. Returning false also rolls back configurations stored just above.
        if (query.numRowsAffected() != 1) {
            d_->lastError = u"The logbook %1 has no entry %2"_s.arg(d_->name()).arg(entry.id);
            return false;
        }
        return true;
    });
}

// Newest first, for one ship or for all when none is given. The configurations carry only their
// hashes, which keeps a long list small; entry(id) fetches one with its bytes. A failed query
// gives an empty list, with the reason in lastError.
std::vector<LogEntry> Logbook::entries(const std::optional<QString>& ship) const
{
    QSqlQuery query(d_->database());
    query.setForwardOnly(true);
    const QString condition = ship ? u"WHERE ship = ?"_s : QString();
    query.prepare(u"SELECT %1 FROM entries %2 ORDER BY id DESC"_s.arg(EntryColumns, condition));
    if (ship)
        query.addBindValue(text(*ship));
    std::vector<LogEntry> result;
    if (!query.exec()) {
        d_->fail(u"could not list the entries"_s, query.lastError());
        return result;
    }
    while (query.next())
        result.push_back(entryFrom(query));
    return result;
}

std::optional<LogEntry> Logbook::entry(qint64 id) const
{
    return d_->selectOne(u"id = ?"_s, {id});
}

std::optional<LogEntry> Logbook::previousEntry(const QString& ship, qint64 id) const
{
    // Entries that stored no configuration, such as a reset, are passed over. If entries 5 and 7
    // of a ship have one and 6 has none, the entry before 7 is 5. entryChanges relies on this when
    // it uses the result's configuration without testing it.
    return d_->selectOne(u"ship = ? AND id < ? AND (before_sha256 IS NOT NULL OR sent_sha256 IS NOT NULL)"_s,
                         {text(ship), id});
}

std::optional<LogEntry> Logbook::driftBaseline(const QString& ship) const
{
    // The ship's newest entry that is marked as programmed and has a sent configuration; runs that
    // only read are skipped, however recent they are.
    return d_->selectOne(u"ship = ? AND programmed = 1 AND sent_sha256 IS NOT NULL"_s, {text(ship)});
}

QString Logbook::lastError() const
{
    return d_->lastError;
}

}  // namespace keelwise
