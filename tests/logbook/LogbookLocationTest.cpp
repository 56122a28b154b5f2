// Where the logbook is: a file path or a PostgreSQL URL, as --logbook and
// KEELWISE_LOGBOOK give it, and the default file.
#include "logbook/DesktopLogbook.h"
#include "logbook/LogbookLocation.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

namespace keelwise {
namespace {

using namespace Qt::StringLiterals;
using Kind = LogbookLocation::Kind;

TEST(LogbookLocationTest, TextsNameAFileOrAPostgreSqlDatabase)
{
    struct Case {
        QString text;
        Kind kind;
        QString file, user, host;
        std::optional<int> port;
        QString database;
        QString shown;  // displayName()
    };
    const std::vector<Case> cases{
        {u"/var/lib/keelwise/fleet.sqlite"_s, Kind::SqliteFile, u"/var/lib/keelwise/fleet.sqlite"_s, {}, {}, {}, {},
         u"/var/lib/keelwise/fleet.sqlite"_s},
        {u"logbook.sqlite"_s, Kind::SqliteFile, u"logbook.sqlite"_s, {}, {}, {}, {}, u"logbook.sqlite"_s},
        {u"postgresql://surveyor@fleet.example.com/logbook"_s, Kind::PostgreSql, {}, u"surveyor"_s,
         u"fleet.example.com"_s, {}, u"logbook"_s, u"postgresql://surveyor@fleet.example.com/logbook"_s},
        {u"postgres://surveyor@10.0.0.5:6543/logbook"_s, Kind::PostgreSql, {}, u"surveyor"_s, u"10.0.0.5"_s, 6543,
         u"logbook"_s, u"postgresql://surveyor@10.0.0.5:6543/logbook"_s},
        {u"postgresql://surveyor:secret@office/logbook"_s, Kind::PostgreSql, {}, u"surveyor"_s, u"office"_s, {},
         u"logbook"_s, u"postgresql://surveyor@office/logbook"_s},  // never the password
        {u"postgresql://tester@/postgres?host=/tmp/pg.x1&port=54321"_s, Kind::PostgreSql, {}, u"tester"_s,
         u"/tmp/pg.x1"_s, 54321, u"postgres"_s, u"postgresql://tester@/postgres?host=/tmp/pg.x1&port=54321"_s},
        {u"postgresql://tester@/fleet?host=%2Fvar%2Frun%2Fpostgresql"_s, Kind::PostgreSql, {}, u"tester"_s,
         u"/var/run/postgresql"_s, {}, u"fleet"_s, u"postgresql://tester@/fleet?host=/var/run/postgresql"_s},
        {u"postgresql://[::1]:5433/fleet"_s, Kind::PostgreSql, {}, {}, u"::1"_s, 5433, u"fleet"_s,
         u"postgresql://[::1]:5433/fleet"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const LogbookLocationChoice choice = parseLogbookLocation(c.text);
        ASSERT_TRUE(choice.location) << choice.error.toStdString();
        EXPECT_TRUE(choice.error.isEmpty());
        const LogbookLocation& location = *choice.location;
        EXPECT_EQ(location.kind, c.kind);
        EXPECT_EQ(location.file, c.file);
        EXPECT_EQ(location.user, c.user);
        EXPECT_EQ(location.host, c.host);
        EXPECT_EQ(location.port, c.port);
        EXPECT_EQ(location.database, c.database);
        EXPECT_EQ(location.displayName(), c.shown);
    }
    EXPECT_EQ(parseLogbookLocation(u"postgresql://surveyor:secret@office/logbook"_s).location->password, u"secret"_s);
}

TEST(LogbookLocationTest, AMalformedUrlSaysWhatIsWrong)
{
    struct Case {
        QString text;
        QString reason;
    };
    const std::vector<Case> cases{
        {u"postgresql://surveyor@office"_s, u"no database name"_s},
        {u"postgresql://surveyor@office/"_s, u"no database name"_s},
        {u"postgresql://surveyor@/?host=/tmp"_s, u"no database name"_s},
        {u"postgresql://surveyor@office:port/logbook"_s, u"\"port\" is not a port number"_s},
        {u"postgresql://surveyor@office:70000/logbook"_s, u"\"70000\" is not a port number"_s},
        {u"postgresql://surveyor@office:/logbook"_s, u"the port after ':' is missing"_s},
        {u"postgresql://surveyor@/logbook?host=/tmp&port=0"_s, u"\"0\" is not a port number"_s},
        {u"postgresql://surveyor@office/logbook?sslmode=require"_s, u"\"sslmode\" is not known"_s},
        {u"mysql://surveyor@office/logbook"_s, u"\"mysql://\" is not a logbook's kind"_s},
        {u""_s, u"names no logbook"_s},
    };
    for (const Case& c : cases) {
        const LogbookLocationChoice choice = parseLogbookLocation(c.text);
        EXPECT_FALSE(choice.location) << c.text.toStdString();
        EXPECT_TRUE(choice.error.contains(c.reason)) << c.text.toStdString() << ": " << choice.error.toStdString();
        EXPECT_TRUE(choice.error.contains(c.text)) << choice.error.toStdString();
    }
}

TEST(LogbookLocationTest, TheDefaultIsInTheUsersGenericDataFolderWhateverTheProgramsName)
{
    const LogbookLocation location = defaultLogbookLocation();
    EXPECT_EQ(location.kind, Kind::SqliteFile);
    EXPECT_EQ(location.file,
              QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/keelwise/logbook.sqlite"_s);
}

// Sets KEELWISE_LOGBOOK for one test, and puts back what was there.
class LogbookVariable {
public:
    explicit LogbookVariable(const QByteArray& value)
        : had_(qEnvironmentVariableIsSet(Name))
        , saved_(qgetenv(Name))
    {
        if (value.isNull())
            qunsetenv(Name);
        else
            qputenv(Name, value);
    }
    ~LogbookVariable()
    {
        if (had_)
            qputenv(Name, saved_);
        else
            qunsetenv(Name);
    }

private:
    static constexpr const char* Name = "KEELWISE_LOGBOOK";
    bool had_;
    QByteArray saved_;
};

TEST(LogbookLocationTest, TheOptionWinsOverTheVariableWhichWinsOverTheDefault)
{
    struct Case {
        const char* what;
        QByteArray variable;  // null: not set
        QString option;
        QString shown;  // empty: an error, containing `error`
        QString error;
    };
    const QString fallback = defaultLogbookLocation().displayName();
    const std::vector<Case> cases{
        {"neither", QByteArray(), {}, fallback, {}},
        {"an empty variable", QByteArray(""), {}, fallback, {}},
        {"the variable", "postgresql://office@fleet/logbook", {}, u"postgresql://office@fleet/logbook"_s, {}},
        {"both", "postgresql://office@fleet/logbook", u"/tmp/mine.sqlite"_s, u"/tmp/mine.sqlite"_s, {}},
        {"the option alone", QByteArray(), u"/tmp/mine.sqlite"_s, u"/tmp/mine.sqlite"_s, {}},
        {"a bad variable", "mysql://office/logbook", {}, {}, u"KEELWISE_LOGBOOK: mysql://office/logbook"_s},
        {"a bad option over a good variable", "/tmp/fine.sqlite", u"postgresql://office"_s, {},
         u"postgresql://office names no logbook"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LogbookVariable variable(c.variable);
        const LogbookLocationChoice choice = chooseLogbookLocation(c.option);
        if (c.shown.isEmpty()) {
            EXPECT_FALSE(choice.location);
            EXPECT_TRUE(choice.error.contains(c.error)) << choice.error.toStdString();
        } else {
            ASSERT_TRUE(choice.location) << choice.error.toStdString();
            EXPECT_EQ(choice.location->displayName(), c.shown);
        }
    }
}

TEST(LogbookLocationTest, TheDesktopsOptionsChoiceWinsOverTheVariableWhichWinsOverTheDefault)
{
    struct Case {
        const char* what;
        QByteArray variable;  // null: not set
        QString choice;       // ProgramSettings::LogbookChoice
        QString shown;        // empty: an error, containing `error`
        QString error;
    };
    const QString fallback = defaultLogbookLocation().displayName();
    const std::vector<Case> cases{
        {"nothing chosen", QByteArray(), {}, fallback, {}},
        {"blanks only", QByteArray(), u"  "_s, fallback, {}},
        {"the variable", "/tmp/variable.sqlite", {}, u"/tmp/variable.sqlite"_s, {}},
        {"the choice over the variable", "/tmp/variable.sqlite", u"postgresql://office@fleet/logbook"_s,
         u"postgresql://office@fleet/logbook"_s, {}},
        {"a chosen file with blanks around", QByteArray(), u" /tmp/chosen.sqlite "_s, u"/tmp/chosen.sqlite"_s, {}},
        {"a bad choice", "/tmp/variable.sqlite", u"mysql://office/logbook"_s, {},
         u"mysql://office/logbook names no logbook"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LogbookVariable variable(c.variable);
        ProgramSettings settings;
        settings.LogbookChoice = c.choice;
        const LogbookLocationChoice choice = desktopLogbookLocation(settings);
        if (c.shown.isEmpty()) {
            EXPECT_FALSE(choice.location);
            EXPECT_TRUE(choice.error.contains(c.error)) << choice.error.toStdString();
        } else {
            ASSERT_TRUE(choice.location) << choice.error.toStdString();
            EXPECT_EQ(choice.location->displayName(), c.shown);
        }
    }
}

TEST(LogbookLocationTest, AConfigurationsEntriesGoUnderItsShipsNameWithoutPadding)
{
    Configuration config;
    config.System.ShipName.setText(u"MV Keel   "_s);
    EXPECT_EQ(logbookShipName(config), u"MV Keel"_s);
}

}  // namespace
}  // namespace keelwise
