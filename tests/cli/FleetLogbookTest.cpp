// keelwise-cli with the logbook on a fleet office's PostgreSQL server (the
// throw-away one ./test.sh starts): the runs are recorded there, and a
// server lost in mid-run leaves the exchange reported and the run failed.
#include "file/ConfigFile.h"
#include "support/CliRunner.h"
#include "support/Fixtures.h"
#include "support/LogbookBackEnds.h"
#include "support/SimulatorProcess.h"
#include "support/TestFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

using fixtures::CliRun;
using fixtures::runCli;
using fixtures::SimulatorProcess;

// The URL of a test database, as a technician would type it.
QString urlOf(const LogbookLocation& location)
{
    return u"postgresql://%1@/%2?host=%3&port=%4"_s.arg(location.user, location.database, location.host)
        .arg(location.port.value_or(5432));
}

class FleetLogbookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString whyNot;
        database = fixtures::TestPostgreSqlDatabase::create(&whyNot);
        if (!database)
            GTEST_SKIP() << whyNot.toStdString();
        ASSERT_TRUE(dir.isValid());
        Configuration config = fixtures::newConfiguration(2, 1);
        config.System.ShipName.setText(u"MV Fleet"_s);
        ASSERT_TRUE(WriteConfigurationFile(config, file()).ok());
    }
    QString file() const { return dir.filePath(u"ship.hcf"_s); }
    QString url() const { return urlOf(database->location()); }

    std::unique_ptr<fixtures::TestPostgreSqlDatabase> database;
    QTemporaryDir dir;
};

TEST_F(FleetLogbookTest, RunsAreRecordedOnTheServer)
{
    SimulatorProcess simulator({});
    ASSERT_TRUE(simulator.ready());
    const CliRun program = runCli({u"program"_s, u"--logbook"_s, url(), u"--port"_s, simulator.device(), file()});
    ASSERT_EQ(program.exitCode, 0) << program.err.toStdString();
    const CliRun list = runCli({u"log"_s, u"--json"_s, u"--logbook"_s, url()});
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    const QJsonArray entries = QJsonDocument::fromJson(list.out.toUtf8()).array();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first()[u"ship"_s].toString(), u"MV Fleet"_s);
    EXPECT_EQ(entries.first()[u"outcome"_s].toString(), u"ok"_s);
    ASSERT_EQ(runCli({u"log"_s, u"restore"_s, u"1"_s, dir.filePath(u"back.hcf"_s), u"--logbook"_s, url()}).exitCode, 0);
    EXPECT_EQ(fixtures::readAll(dir.filePath(u"back.hcf"_s)), fixtures::readAll(file()));
}

// The server goes away while the exchange is being programmed: the run
// still says what the exchange holds, says the logbook did not record it,
// and fails.
TEST_F(FleetLogbookTest, AServerLostInMidRunIsSaidAndTheRunFails)
{
    SimulatorProcess simulator({u"--verbose"_s, u"--fault"_s, u"delay=2"_s});
    ASSERT_TRUE(simulator.ready());
    QProcess cli;
    cli.start(QStringLiteral(KEELWISE_CLI), {u"program"_s, u"--logbook"_s, url(), u"--port"_s, simulator.device(), file()});
    ASSERT_TRUE(cli.waitForStarted(5000));
    ASSERT_TRUE(simulator.waitForStandardError(u"< %05"_s)) << "no write arrived";

    const LogbookLocationChoice server = fixtures::testPostgreSqlServer();
    ASSERT_TRUE(server.location);
    const auto admin = fixtures::rawConnection(*server.location);
    fixtures::execute(admin->database(),
                      u"SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '%1'"_s.arg(
                          database->location().database));
    // The simulator's log is read on as the run goes, so that it never
    // fills its pipe.
    for (int waited = 0; cli.state() != QProcess::NotRunning && waited < 60000; waited += 70) {
        simulator.waitForStandardError(u"(a line it never writes)"_s, 20);
        cli.waitForFinished(50);
    }
    ASSERT_EQ(cli.state(), QProcess::NotRunning);
    const QString out = QString::fromLocal8Bit(cli.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(cli.readAllStandardError());
    EXPECT_EQ(cli.exitCode(), 7) << err.toStdString();
    EXPECT_TRUE(out.contains(u"Exchange verified"_s)) << out.toStdString();
    EXPECT_TRUE(err.contains(u"the logbook did not record this run's end"_s)) << err.toStdString();
}

}  // namespace
}  // namespace keelwise
