#pragma once

// Where a logbook test keeps its logbook: a fresh SQLite file in a temporary
// folder, or a fresh database on the PostgreSQL server that ./test.sh starts
// (KEELWISE_TEST_POSTGRESQL). Each PostgreSQL test has a database of its own,
// so that tests run in parallel, and drops it at its end. A raw connection to
// the same storage lets a test look at, or plant, what the logbook keeps.
#include "logbook/Logbook.h"
#include "logbook/LogbookConnection.h"
#include "logbook/LogbookSchema.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace keelwise::fixtures {

using namespace Qt::StringLiterals;

// The test server's location (its `postgres` database), or why there is none.
inline LogbookLocationChoice testPostgreSqlServer()
{
    const QString url = qEnvironmentVariable("KEELWISE_TEST_POSTGRESQL");
    if (url.isEmpty()) {
        const QString why = qEnvironmentVariable("KEELWISE_TEST_POSTGRESQL_SKIP");
        const QString notSet = u"KEELWISE_TEST_POSTGRESQL is not set: ./test.sh starts a server"_s;
        return {std::nullopt, why.isEmpty() ? notSet : why};
    }
    LogbookLocationChoice choice = parseLogbookLocation(url);
    if (!choice.location)
        choice.error = u"KEELWISE_TEST_POSTGRESQL: "_s + choice.error;
    return choice;
}

// Opens a raw connection to `location`; the test fails when it cannot.
inline std::unique_ptr<logbook::LogbookConnection> rawConnection(const LogbookLocation& location)
{
    auto connection = std::make_unique<logbook::LogbookConnection>(logbook::driverOf(logbook::dialectOf(location)));
    QSqlDatabase database = connection->database();
    if (location.kind == LogbookLocation::Kind::SqliteFile) {
        database.setDatabaseName(location.file);
    } else {
        database.setDatabaseName(location.database);
        database.setUserName(location.user);
        database.setHostName(location.host);
        if (location.port)
            database.setPort(*location.port);
    }
    EXPECT_TRUE(database.open()) << database.lastError().text().toStdString();
    return connection;
}

// Runs `statement` on `database`; the test fails when it cannot.
inline void execute(QSqlDatabase database, const QString& statement)
{
    QSqlQuery query(database);
    EXPECT_TRUE(query.exec(statement)) << statement.toStdString() << ": " << query.lastError().text().toStdString();
}

// The first column of the first row `statement` gives.
inline QVariant valueOf(QSqlDatabase database, const QString& statement)
{
    QSqlQuery query(database);
    if (!query.exec(statement) || !query.next()) {
        ADD_FAILURE() << statement.toStdString() << ": " << query.lastError().text().toStdString();
        return {};
    }
    return query.value(0);
}

// A database of its own on the test server, dropped when it goes.
class TestPostgreSqlDatabase {
public:
    // Nothing, with `whyNot` set, when there is no test server.
    static std::unique_ptr<TestPostgreSqlDatabase> create(QString* whyNot)
    {
        const LogbookLocationChoice server = testPostgreSqlServer();
        if (!server.location) {
            *whyNot = server.error;
            return nullptr;
        }
        auto created = std::unique_ptr<TestPostgreSqlDatabase>(new TestPostgreSqlDatabase(*server.location));
        if (!created->valid_) {
            *whyNot = u"the test database could not be created"_s;
            return nullptr;
        }
        return created;
    }

    ~TestPostgreSqlDatabase()
    {
        if (valid_)
            execute(admin_->database(), u"DROP DATABASE IF EXISTS %1 WITH (FORCE)"_s.arg(location_.database));
    }

    const LogbookLocation& location() const { return location_; }

private:
    explicit TestPostgreSqlDatabase(const LogbookLocation& server)
        : admin_(rawConnection(server))
        , location_(server)
    {
        location_.database = u"keelwise_test_%1_%2"_s.arg(QCoreApplication::applicationPid())
                                 .arg(QRandomGenerator::global()->generate64(), 16, 16, QChar(u'0'));
        QSqlQuery query(admin_->database());
        valid_ = query.exec(u"CREATE DATABASE %1"_s.arg(location_.database));
        EXPECT_TRUE(valid_) << query.lastError().text().toStdString();
    }

    std::unique_ptr<logbook::LogbookConnection> admin_;
    LogbookLocation location_;
    bool valid_ = false;
};

// A fresh logbook location of one kind ("sqlite" or "postgresql").
class LogbookBackEnd {
public:
    explicit LogbookBackEnd(const std::string& kind)
    {
        if (kind == "postgresql") {
            database_ = TestPostgreSqlDatabase::create(&skipReason_);
            if (database_)
                location_ = database_->location();
        } else {
            location_.file = folder_.filePath(u"logbook.sqlite"_s);
        }
    }

    // Why the back end is not there (no PostgreSQL server); empty when it is.
    const QString& skipReason() const { return skipReason_; }
    const LogbookLocation& location() const { return location_; }

private:
    QTemporaryDir folder_;
    std::unique_ptr<TestPostgreSqlDatabase> database_;
    LogbookLocation location_;
    QString skipReason_;
};

}  // namespace keelwise::fixtures
