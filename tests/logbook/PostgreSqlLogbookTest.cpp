// What only a PostgreSQL logbook does: it keeps its schema version in a
// table of its own, refuses a database of another program or of a newer
// schema without writing to it, and names a server it cannot reach.
#include "support/LogbookBackEnds.h"

#include "logbook/Logbook.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace keelwise {
namespace {

using namespace Qt::StringLiterals;
using fixtures::execute;
using fixtures::rawConnection;
using fixtures::valueOf;

// SetUp gives each test a database to start with. Where none can be had, the test is skipped with
// the reason, not failed.
class PostgreSqlLogbookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString whyNot;
        database = fixtures::TestPostgreSqlDatabase::create(&whyNot);
        if (!database)
            GTEST_SKIP() << whyNot.toStdString();
    }

    // Reads past the Logbook, over a raw connection. The names come sorted and joined by spaces,
    // so a single comparison notices a missing table as well as an extra one. With no tables
    // string_agg yields NULL, which COALESCE turns into an empty string.
    QString tables() const
    {
        const auto raw = rawConnection(database->location());
        return valueOf(raw->database(), u"SELECT COALESCE(string_agg(table_name, ' ' ORDER BY table_name), '') "
                                        "FROM information_schema.tables WHERE table_schema = current_schema()"_s)
            .toString();
    }

    // Null when SetUp skipped. A test may replace it, and tables() then reads the new one.
    std::unique_ptr<fixtures::TestPostgreSqlDatabase> database;
};

TEST_F(PostgreSqlLogbookTest, ANewDatabaseGetsTheSchemaWithItsVersionInATableOfItsOwn)
{
    {
        // The block closes the logbook first, so the checks below see what it left in the
        // database.
        const Logbook::Opening opening = Logbook::open(database->location());
        ASSERT_TRUE(opening.logbook) << opening.failure.toStdString();
    }
    EXPECT_EQ(tables(), u"configurations entries keelwise_schema"_s);
    const auto raw = rawConnection(database->location());
    EXPECT_EQ(valueOf(raw->database(), u"SELECT version FROM keelwise_schema"_s).toInt(), Logbook::SchemaVersion);
    // The version query gives one number; only the count would reveal a second row.
    EXPECT_EQ(valueOf(raw->database(), u"SELECT COUNT(*) FROM keelwise_schema"_s).toInt(), 1);
}

TEST_F(PostgreSqlLogbookTest, AnotherProgramsOrANewerSchemasDatabaseIsRefusedAndLeftAsItWas)
{
    // `reason` is a fragment the failure must contain, `tables` what tables() must still return
    // afterwards.
    struct Case {
        const char* what;
        QStringList statements;
        const char* reason;
        const char* tables;
    };
    const std::vector<Case> cases{
        {"another program's", {u"CREATE TABLE songs (title TEXT)"_s}, "another program's database (its tables: songs)",
         "songs"},
        {"a newer schema", {u"CREATE TABLE keelwise_schema (version INTEGER NOT NULL)"_s,
                            u"INSERT INTO keelwise_schema (version) VALUES (99)"_s},
         "newer Keelwise (schema version 99", "keelwise_schema"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString whyNot;
        // The new database is made before the assignment drops the previous one, so both exist for
        // a moment.
        database = fixtures::TestPostgreSqlDatabase::create(&whyNot);
        ASSERT_TRUE(database) << whyNot.toStdString();
        {
            const auto raw = rawConnection(database->location());
            for (const QString& statement : c.statements)
                execute(raw->database(), statement);
        }

        const Logbook::Opening opening = Logbook::open(database->location());

        EXPECT_FALSE(opening.logbook);
        EXPECT_TRUE(opening.failure.contains(database->location().displayName())) << opening.failure.toStdString();
        EXPECT_TRUE(opening.failure.contains(QString::fromLatin1(c.reason))) << opening.failure.toStdString();
        EXPECT_EQ(tables(), QString::fromLatin1(c.tables));
    }
    // `database` still holds the last case's database here, so the newer schema must stay last in
    // the list.
    const auto raw = rawConnection(database->location());
    EXPECT_EQ(valueOf(raw->database(), u"SELECT version FROM keelwise_schema"_s).toInt(), 99);
}

// Needs no fixture, so it runs even where SetUp would skip.
TEST(PostgreSqlLogbookLocationTest, AServerThatCannotBeReachedIsNamedInTheFailure)
{
    const QTemporaryDir folder;  // no server listens there
    LogbookLocation location;
    location.kind = LogbookLocation::Kind::PostgreSql;
    location.user = u"nobody"_s;
    // libpq takes a host that begins with a slash as the folder of a Unix socket, so no network is
    // involved.
    location.host = folder.path();
    location.port = 5999;
    location.database = u"fleet"_s;

    const Logbook::Opening opening = Logbook::open(location);

    EXPECT_FALSE(opening.logbook);
    EXPECT_TRUE(opening.failure.contains(u"postgresql://nobody@/fleet?host=%1&port=5999"_s.arg(folder.path())))
        << opening.failure.toStdString();
}

}  // namespace
}  // namespace keelwise
