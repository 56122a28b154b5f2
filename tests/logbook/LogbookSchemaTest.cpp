// The schema's steps: a logbook of an older version is taken forward by the
// steps after its version, in one transaction, keeping what it holds; a step
// that fails leaves the logbook as it was. On both back ends.
#include "support/LogbookBackEnds.h"

#include "logbook/Logbook.h"
#include "logbook/LogbookSchema.h"

#include <gtest/gtest.h>

namespace keelwise {
namespace {

using namespace Qt::StringLiterals;
using fixtures::LogbookBackEnd;
using fixtures::rawConnection;
using fixtures::valueOf;
using logbook::SqlDialect;

class LogbookSchemaTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        if (!backEnd.skipReason().isEmpty())
            GTEST_SKIP() << backEnd.skipReason().toStdString();
        // A logbook of the current version, with one entry.
        const Logbook::Opening opening = Logbook::open(backEnd.location());
        ASSERT_TRUE(opening.logbook) << opening.failure.toStdString();
        LogEntry entry;
        entry.ship = u"Alpha"_s;
        entry.before = StoredConfiguration::of("kept through every step");
        ASSERT_TRUE(opening.logbook->add(entry)) << opening.logbook->lastError().toStdString();
    }

    SqlDialect dialect() const { return logbook::dialectOf(backEnd.location()); }

    int version(QSqlDatabase database) const
    {
        QString error;
        const int read = logbook::readSchemaVersion(database, dialect(), &error);
        EXPECT_GE(read, 0) << error.toStdString();
        return read;
    }

    // Today's steps and one more after them.
    std::vector<logbook::SchemaStep> withNextStep(const QStringList& statements) const
    {
        std::vector<logbook::SchemaStep> steps = logbook::schemaSteps(dialect());
        steps.push_back({Logbook::SchemaVersion + 1, statements});
        return steps;
    }

    LogbookBackEnd backEnd{GetParam()};
};

TEST_P(LogbookSchemaTest, AnOlderLogbookIsTakenForwardByTheLaterStepsOnly)
{
    const auto raw = rawConnection(backEnd.location());
    QSqlDatabase database = raw->database();
    ASSERT_EQ(version(database), Logbook::SchemaVersion);

    // The earlier steps would fail if they ran again (their tables exist).
    const QString error =
        logbook::migrate(database, dialect(), withNextStep({u"ALTER TABLE entries ADD COLUMN note TEXT"_s}));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    EXPECT_EQ(version(database), Logbook::SchemaVersion + 1);
    EXPECT_EQ(valueOf(database, u"SELECT COUNT(*) FROM entries WHERE note IS NULL"_s).toInt(), 1);
    EXPECT_EQ(valueOf(database, u"SELECT COUNT(*) FROM configurations"_s).toInt(), 1);
    // And this program now refuses it as newer, leaving it as it is.
    const Logbook::Opening opening = Logbook::open(backEnd.location());
    EXPECT_FALSE(opening.logbook);
    EXPECT_TRUE(opening.failure.contains(u"schema version %1"_s.arg(Logbook::SchemaVersion + 1)))
        << opening.failure.toStdString();
}

TEST_P(LogbookSchemaTest, AStepThatFailsLeavesTheLogbookAsItWas)
{
    const auto raw = rawConnection(backEnd.location());
    QSqlDatabase database = raw->database();

    const QStringList failingStep{u"CREATE TABLE extra (a INTEGER)"_s, u"ALTER TABLE missing ADD COLUMN b TEXT"_s};
    const QString error = logbook::migrate(database, dialect(), withNextStep(failingStep));

    EXPECT_TRUE(error.contains(u"schema version %1"_s.arg(Logbook::SchemaVersion + 1))) << error.toStdString();
    EXPECT_EQ(version(database), Logbook::SchemaVersion);
    QSqlQuery extra(database);
    EXPECT_FALSE(extra.exec(u"SELECT COUNT(*) FROM extra"_s));  // the step's first statement was undone
    extra.finish();
    EXPECT_EQ(valueOf(database, u"SELECT COUNT(*) FROM entries"_s).toInt(), 1);
    const Logbook::Opening opening = Logbook::open(backEnd.location());
    EXPECT_TRUE(opening.logbook) << opening.failure.toStdString();
}

INSTANTIATE_TEST_SUITE_P(BackEnds, LogbookSchemaTest, ::testing::Values("sqlite", "postgresql"),
                         [](const ::testing::TestParamInfo<std::string>& kind) { return kind.param; });

}  // namespace
}  // namespace keelwise
