// keelwise-cli program --changes-only against helmcentral-sim, with the
// logbook as the technician's laptop keeps it between visits.
#include "file/ConfigFile.h"
#include "link/simulator/SimulatorMemory.h"
#include "support/CliRunner.h"
#include "support/Fixtures.h"
#include "support/SimulatorProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

using fixtures::CliRun;
using fixtures::runCli;
using fixtures::SimulatorProcess;

// The simulator's log marks every command received with "< "; writes are
// "%05" commands.
int writesIn(const QString& simulatorLog)
{
    // Counts matches in the text it is given, so callers first cut the log at the point where
    // their run began.
    return int(simulatorLog.count(u"< %05"_s));
}

// The simulator's log once the lines of a run that has ended have all
// arrived: it logs each command as it takes it, before it answers.
QString settledLog(SimulatorProcess& simulator)
{
    // The text never comes, so the wait runs to its limit of 300 while late lines are still taken
    // in.
    simulator.waitForStandardError(u"(a line it never writes)"_s, 300);
    return simulator.standardError();
}

// Gives each test its own temporary directory with two files, ship.hcf and changed.hcf, that
// differ only in the name of extension 3. The logbook lies in the same directory, so what one test
// programs is unknown to the next.
class ChangesOnlyCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs with a file
        // missing.
        ASSERT_TRUE(dir.isValid());
        ship = fixtures::newConfiguration(4, 1);
        ship.System.ShipName.setText(u"MV Keel"_s);
        ASSERT_TRUE(WriteConfigurationFile(ship, path(u"ship.hcf"_s)).ok());
        Configuration changed = ship;
        changed.Extensions[3].Name.setText(u"Galley"_s);
        ASSERT_TRUE(WriteConfigurationFile(changed, path(u"changed.hcf"_s)).ok());
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    CliRun cli(QStringList arguments) const
    {
        // All commands of a test share this logbook. A --changes-only run finds the earlier
        // programming there, and newestEntry reads back what the run recorded.
        arguments << u"--logbook"_s << path(u"logbook.sqlite"_s);
        return runCli(arguments);
    }
    CliRun changesOnly(const SimulatorProcess& simulator, const QString& file, const QStringList& more = {}) const
    {
        return cli(QStringList{u"program"_s, u"--changes-only"_s, u"--port"_s, simulator.device(), file} + more);
    }
    QJsonObject newestEntry() const
    {
        const CliRun list = cli({u"log"_s, u"--json"_s});
        // Relies on the log command listing the newest entry first. Output that is not a JSON
        // array ends as an empty object, so the expectations on it fail without a crash.
        return QJsonDocument::fromJson(list.out.toUtf8()).array().first().toObject();
    }

    QTemporaryDir dir;
    Configuration ship;
};

TEST_F(ChangesOnlyCommandTest, WritesOnlyWhatChangedAndThenNothing)
{
    // Programmed in full first; the simulator that logs every command
    // starts from that memory (a whole verified run would fill the pipe of
    // its log while this test waits for keelwise-cli).
    {
        SimulatorProcess office({u"--save"_s, path(u"memory.txt"_s)});
        ASSERT_TRUE(office.ready());
        ASSERT_EQ(cli({u"program"_s, u"--port"_s, office.device(), path(u"ship.hcf"_s)}).exitCode, 0);
        // The next simulator loads this file, so it has to be there before that one starts.
        ASSERT_TRUE(fixtures::waitForFile(path(u"memory.txt"_s)));
    }
    SimulatorProcess simulator({u"--verbose"_s, u"--memory"_s, path(u"memory.txt"_s)});
    ASSERT_TRUE(simulator.ready());
    // The length of the log so far marks where the next run begins; mid(before) then leaves only
    // the commands of that run.
    const qsizetype before = settledLog(simulator).size();

    const CliRun run = changesOnly(simulator, path(u"changed.hcf"_s));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(u"Galley"_s)) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(u"Exchange verified: 1 records match"_s)) << run.out.toStdString();
    const QString written = settledLog(simulator).mid(before);
    // The exchange holds ship.hcf and the file differs in one extension, so one write is right; a
    // full programming would show many more.
    EXPECT_EQ(writesIn(written), 1);
    EXPECT_EQ(written.count(u"< %1F$10:"_s), 1);
    const QJsonObject entry = newestEntry();
    EXPECT_EQ(entry[u"operation"_s].toString(), u"changes-only"_s);
    EXPECT_EQ(entry[u"outcome"_s].toString(), u"ok"_s);
    EXPECT_TRUE(entry.contains(u"read"_s));
    EXPECT_TRUE(entry.contains(u"sent"_s));
    EXPECT_EQ(entry[u"recordsWritten"_s].toArray().size(), 1);

    const qsizetype afterWrite = settledLog(simulator).size();
    // The same file again: the first run has brought both the exchange and the logbook up to it,
    // so nothing is left to write.
    const CliRun again = changesOnly(simulator, path(u"changed.hcf"_s));
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.contains(u"already holds"_s)) << again.out.toStdString();
    // Once the simulator has stopped its log cannot grow, so it is read directly without
    // settledLog.
    simulator.stop();
    EXPECT_EQ(writesIn(simulator.standardError().mid(afterWrite)), 0);
    EXPECT_FALSE(simulator.standardError().mid(afterWrite).contains(u"< %1F$10:"_s));
}

// Someone changed extension 2 on board since the ship was last programmed.
TEST_F(ChangesOnlyCommandTest, ADriftIsRefusedListedAndThenAccepted)
{
    {
        SimulatorProcess office({});
        ASSERT_TRUE(office.ready());
        ASSERT_EQ(cli({u"program"_s, u"--port"_s, office.device(), path(u"ship.hcf"_s)}).exitCode, 0);
    }
    // The change on board is put straight into the simulator's memory. The logbook knows only the
    // programming of ship.hcf above, and that gap is the drift.
    Configuration onBoard = ship;
    onBoard.Extensions[2].Name.setText(u"Purser"_s);
    ASSERT_EQ(SimulatorMemory::fromConfiguration(onBoard).save(path(u"memory.txt"_s)), QString());
    SimulatorProcess simulator({u"--verbose"_s, u"--memory"_s, path(u"memory.txt"_s)});
    ASSERT_TRUE(simulator.ready());

    struct Step {
        const char* name;
        QStringList options;
        int exit;
        QString outcome;
        int writes;
    };
    // The steps share one simulator and one logbook, so their order matters. The refused run and
    // the dry run write nothing and leave the drift in place for the accepted run. That one writes
    // 2 records: extension 3 becomes Galley, and extension 2 goes from Purser back to the name in
    // the file. The last run needs no option any more.
    const std::vector<Step> steps{
        {"refused", {}, 6, u"drift"_s, 0},
        {"dry run", {u"--accept-drift"_s, u"--dry-run"_s}, 0, u"dry-run"_s, 0},
        {"accepted", {u"--accept-drift"_s}, 0, u"ok"_s, 2},
        // The baseline is now what the accepted run sent.
        {"again", {}, 0, u"ok"_s, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const qsizetype before = settledLog(simulator).size();
        const CliRun run = changesOnly(simulator, path(u"changed.hcf"_s), step.options);
        EXPECT_EQ(run.exitCode, step.exit) << run.err.toStdString();
        if (step.exit == 6) {
            EXPECT_TRUE(run.out.contains(u"Purser"_s)) << run.out.toStdString();
            EXPECT_TRUE(run.err.contains(u"changed since its last programming"_s)) << run.err.toStdString();
        }
        if (step.options.contains(u"--dry-run"_s)) {
            EXPECT_TRUE(run.out.contains(u"Galley"_s) && run.out.contains(u"Purser"_s)) << run.out.toStdString();
        }
        // Refused and dry runs leave a logbook entry too, so each step finds its own outcome as
        // the newest.
        EXPECT_EQ(newestEntry()[u"outcome"_s].toString(), step.outcome);
        EXPECT_EQ(writesIn(settledLog(simulator).mid(before)), step.writes);
    }
}

// The exchange stops answering at the second of two writes: the run fails
// as a full run without an answer does, and its entry names the record that
// was written.
TEST_F(ChangesOnlyCommandTest, ARunStoppedPartWayRecordsWhatWasWritten)
{
    Configuration twoChanges = ship;
    twoChanges.Extensions[3].Name.setText(u"Galley"_s);
    twoChanges.Extensions[6].Name.setText(u"Mess"_s);
    ASSERT_TRUE(WriteConfigurationFile(twoChanges, path(u"two.hcf"_s)).ok());
    ASSERT_EQ(SimulatorMemory::fromConfiguration(ship).save(path(u"memory.txt"_s)), QString());
    // Command 1 is the version request, 2..301 the full read, 302 the
    // first write.
    SimulatorProcess simulator({u"--memory"_s, path(u"memory.txt"_s), u"--fault"_s, u"silent=303"_s});
    ASSERT_TRUE(simulator.ready());
    // Extension 3 is written by command 302 and extension 6 by 303, the one that gets no answer.
    // With no retries the run gives up there instead of sending it again.
    const CliRun run = changesOnly(simulator, path(u"two.hcf"_s), {u"--retries"_s, u"0"_s});
    EXPECT_EQ(run.exitCode, 3) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(u"stopped after writing 1 of 2 records"_s)) << run.err.toStdString();
    const QJsonObject entry = newestEntry();
    EXPECT_EQ(entry[u"outcome"_s].toString(), u"failed"_s);
    EXPECT_FALSE(entry[u"programmed"_s].toBool());
    // Only the answered write is listed. Extension 6 was sent but never confirmed, so it must not
    // appear.
    EXPECT_EQ(entry[u"recordsWritten"_s].toArray(), QJsonArray{u"extension 3"_s});
}

// Without a baseline in the logbook no drift can be told, so the run says so on the error output
// and goes ahead with exit code 0, not the 6 of a refusal.
TEST_F(ChangesOnlyCommandTest, AShipWithNoEarlierProgrammingHasNothingToCheckAgainst)
{
    SimulatorProcess simulator({});
    ASSERT_TRUE(simulator.ready());
    const CliRun run = changesOnly(simulator, path(u"changed.hcf"_s));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(u"no earlier programming of this ship"_s)) << run.err.toStdString();
}

TEST_F(ChangesOnlyCommandTest, OptionsThatDoNotGoTogetherAreUsageErrors)
{
    const QString file = path(u"ship.hcf"_s);
    // The first two cases use options that need --changes-only without giving it; the last two
    // combine it with options it does not allow. Either way the message must name --changes-only.
    // No simulator is started, as the arguments alone have to bring exit code 2.
    const std::vector<QStringList> cases{
        {u"program"_s, u"--dry-run"_s, u"--port"_s, u"/dev/null"_s, file},
        {u"program"_s, u"--accept-drift"_s, u"--port"_s, u"/dev/null"_s, file},
        {u"program"_s, u"--changes-only"_s, u"--section"_s, u"pins"_s, u"--port"_s, u"/dev/null"_s, file},
        {u"program"_s, u"--changes-only"_s, u"--no-verify"_s, u"--port"_s, u"/dev/null"_s, file},
    };
    for (const QStringList& arguments : cases) {
        const CliRun run = cli(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(u"--changes-only"_s)) << run.err.toStdString();
    }
}

}  // namespace
}  // namespace keelwise
