// SafeProgrammingRun against helmcentral-sim: the backup, the programming
// run and the read-back, in that order, and what stops the run.
#include "NotedTransfers.h"

#include "safety/SafeProgrammingRun.h"
#include "safety/TransferToEnd.h"

#include "file/ConfigFile.h"
#include "link/TransferOperation.h"
#include "support/ShipToProgram.h"
#include "support/SimulatorProcess.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

using fixtures::SimulatorProcess;

using safetytest::NotedTransfers;

using SafeProgrammingRunTest = fixtures::ShipToProgram;

// The simulated exchange starts out with another name for extension 2 than `config` has, so old
// and new content can be told apart: the backup must show the old name, while the read-back must
// match `config`. The second run uses the same simulator and the same `NotedTransfers`, so it
// meets an exchange that is already programmed.
TEST_F(SafeProgrammingRunTest, BacksUpThenProgramsThenReadsBack)
{
    Configuration before = config;
    before.Extensions[2].Name.setText(QStringLiteral("Old galley"));
    SimulatorProcess simulator({u"--memory"_s, memoryFile(before)});
    ASSERT_TRUE(simulator.ready());
    NotedTransfers transfers(simulator.device());

    // The plan lists the operation, the configuration's path, the backup's path and whether to
    // read back afterwards.
    SafeProgrammingRun run(config, {TransferOperation::ProgramAll, configPath(), path("before.hcf"), true});
    std::size_t transfersAtBackup = 0;
    // `NotedTransfers` notes an operation before running it, so the size taken here counts
    // transfers begun. A size of 1 means that the Obtain for the backup had been started and
    // ProgramAll had not.
    run.setBackupSaved([&](const QString& saved) {
        EXPECT_EQ(saved, path("before.hcf"));
        transfersAtBackup = transfers.operations.size();
    });
    const SafeProgrammingOutcome outcome = run.run(transfers);

    EXPECT_EQ(outcome.end, SafeProgrammingEnd::Verified);
    EXPECT_TRUE(outcome.succeeded());
    EXPECT_TRUE(outcome.backupTaken);
    EXPECT_TRUE(outcome.differences.same());
    // A comparison over no records would also find no difference, so the count is checked along
    // with `same()`.
    EXPECT_EQ(outcome.differences.recordsCompared, 300);
    EXPECT_EQ(transfers.operations, (std::vector<TransferOperation>{TransferOperation::Obtain,
                                                                    TransferOperation::ProgramAll,
                                                                    TransferOperation::Obtain}));
    EXPECT_EQ(transfersAtBackup, 1U);  // saved before anything was sent
    Configuration backup;
    ASSERT_TRUE(ReadConfigurationFile(backup, path("before.hcf")).ok());
    EXPECT_EQ(backup.Extensions[2].Name.text(), QStringLiteral("Old galley"));
    // This test never sets the PIN, so it comes from the fixture's configuration by way of the
    // simulator's memory. It shows that the backup holds more than the section changed above.
    EXPECT_EQ(backup.Pins[3].PinCode, 2468);

    // One section, not read back: that one transfer only.
    transfers.operations.clear();
    // With an empty backup path and no read-back, neither Obtain takes place, and a good run ends
    // as Programmed instead of Verified. The list was emptied first, so it holds this run's
    // transfers alone.
    SafeProgrammingRun pinsOnly(config, {TransferOperation::PinsOnly, configPath(), {}, false});
    const SafeProgrammingOutcome programmed = pinsOnly.run(transfers);
    EXPECT_EQ(programmed.end, SafeProgrammingEnd::Programmed);
    EXPECT_FALSE(programmed.backupTaken);
    EXPECT_EQ(transfers.operations, std::vector<TransferOperation>{TransferOperation::PinsOnly});
}

// A backup kept by the caller alone (its logbook entry): read before
// anything is sent, handed over, and written to no file.
TEST_F(SafeProgrammingRunTest, ABackupWithoutFileIsHandedToTheCallerOnly)
{
    Configuration before = config;
    before.Extensions[2].Name.setText(QStringLiteral("Old galley"));
    SimulatorProcess simulator({u"--memory"_s, memoryFile(before)});
    ASSERT_TRUE(simulator.ready());
    // Listed before the run, so the comparison at the end shows any file that the run itself adds.
    const QStringList filesBefore = QDir(dir.path()).entryList(QDir::Files);
    NotedTransfers transfers(simulator.device());

    SafeProgrammingPlan plan{TransferOperation::ProgramAll, configPath(), {}, true};
    // An empty path alone means no backup, as the PinsOnly run above shows. This flag asks for one
    // that is read but kept in memory.
    plan.backupWithoutFile = true;
    SafeProgrammingRun run(config, plan);
    bool saved = false;
    run.setBackupSaved([&saved](const QString&) { saved = true; });
    // Stays empty if the hook is not called or gets a null backup, and an empty optional never
    // equals the expected name.
    std::optional<QString> handed;
    std::size_t transfersBeforeSending = 0;
    run.setBeforeSending([&](const Configuration* backup) {
        if (backup)
            handed = backup->Extensions[2].Name.text();
        transfersBeforeSending = transfers.operations.size();
        // The run goes on to ProgramAll after this answer.
        return true;
    });
    const SafeProgrammingOutcome outcome = run.run(transfers);

    EXPECT_EQ(outcome.end, SafeProgrammingEnd::Verified);
    EXPECT_TRUE(outcome.backupTaken);
    ASSERT_TRUE(outcome.backup);
    EXPECT_EQ(handed, QStringLiteral("Old galley"));
    EXPECT_EQ(transfersBeforeSending, 1U);
    // The saved hook belongs to backups written to a file, so it must stay silent here even though
    // a backup was taken.
    EXPECT_FALSE(saved);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), filesBefore);
    EXPECT_EQ(transfers.operations, (std::vector<TransferOperation>{TransferOperation::Obtain,
                                                                    TransferOperation::ProgramAll,
                                                                    TransferOperation::Obtain}));
}

// A backup that cannot be saved, or an exchange that cannot be read, ends
// the run before the first write command.
TEST_F(SafeProgrammingRunTest, NoBackupMeansNothingIsSent)
{
    // Each row gives the simulator's arguments, the backup path, the expected failure and the
    // transfers begun. The first two rows expect no transfer at all: a missing folder or the
    // configuration's own file as the target ends the run before the exchange is asked. In the
    // third the exchange stays silent; its Obtain is still listed because it is noted before it
    // runs, and `SilentDisplay` cancels at the first time-out.
    const struct {
        QStringList simulator;
        QString backup;
        BackupFailure failure;
        std::vector<TransferOperation> operations;
    } cases[] = {
        {{}, path("no-such-folder/before.hcf"), BackupFailure::Unwritable, {}},
        {{}, configPath(), BackupFailure::Unwritable, {}},
        {{u"--fault"_s, u"silent=1"_s}, path("before.hcf"), BackupFailure::NotRead, {TransferOperation::Obtain}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.backup.toStdString());
        SimulatorProcess simulator(c.simulator + QStringList{u"--verbose"_s});
        ASSERT_TRUE(simulator.ready());
        NotedTransfers transfers(simulator.device());
        SafeProgrammingRun run(config, {TransferOperation::ProgramAll, configPath(), c.backup, true});
        bool saved = false;
        run.setBackupSaved([&saved](const QString&) { saved = true; });
        const SafeProgrammingOutcome outcome = run.run(transfers);

        EXPECT_EQ(outcome.end, SafeProgrammingEnd::NoBackup);
        EXPECT_FALSE(outcome.succeeded());
        EXPECT_EQ(outcome.backupFailure, c.failure);
        // The message has text exactly when the backup could not be written. For a NotRead failure
        // it must be empty.
        EXPECT_EQ(outcome.backupMessage.text.isEmpty(), c.failure == BackupFailure::NotRead);
        EXPECT_FALSE(outcome.backupTaken);
        EXPECT_FALSE(saved);
        EXPECT_EQ(transfers.operations, c.operations);
        // Stopped first, so that the output searched next is complete.
        simulator.stop();
        EXPECT_FALSE(simulator.standardError().contains(QStringLiteral("< %05"))) << simulator.standardError().toStdString();
    }
    // Checked after all three cases: not even the failed Obtain may leave a backup file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"ship.hcf"_s});
}

// The exchange is changed by someone else between programming and the
// read-back: the read-back names that record.
TEST_F(SafeProgrammingRunTest, AReadBackThatDiffersNamesTheRecord)
{
    SimulatorProcess simulator({});
    ASSERT_TRUE(simulator.ready());
    NotedTransfers transfers(simulator.device());
    Configuration changed = config;
    changed.Extensions[5].Name.setText(QStringLiteral("Bridge"));
    // The hook runs inside `NotedTransfers::run`, after ProgramAll has completed and before the
    // run gets control back, so the change lands ahead of the read-back. Going through
    // `transfers()` bypasses the noting and the hook, so this extra transfer cannot call the hook
    // again. The read-back's own Obtain does reach the hook, and the test on the operation ignores
    // it.
    transfers.after = [&](TransferOperation operation) {
        if (operation == TransferOperation::ProgramAll) {
            ASSERT_EQ(transfers.transfers().run(changed, TransferOperation::ExtensionsOnly), TransferEnd::Completed);
        }
    };

    SafeProgrammingRun run(config, {TransferOperation::ProgramAll, configPath(), {}, true});
    const SafeProgrammingOutcome outcome = run.run(transfers);

    EXPECT_EQ(outcome.end, SafeProgrammingEnd::Differs);
    // Every transfer went through; the run ends as Differs because of the content alone.
    EXPECT_EQ(outcome.transfer, TransferEnd::Completed);
    // Must stop the test on failure, since `front()` on an empty list is undefined.
    ASSERT_EQ(outcome.differences.records.size(), 1U);
    const RecordDifference& record = outcome.differences.records.front();
    EXPECT_EQ(record.label(), recordLabel(RecordKind::Extension, 5));
    ASSERT_EQ(record.fields.size(), 1U);
    // `b` is the side read back from the exchange, so it carries the name set by the hook.
    EXPECT_EQ(record.fields.front().b.toString(), QStringLiteral("Bridge"));
    EXPECT_NE(config.Extensions[5].Name.text(), QStringLiteral("Bridge"));  // what was sent stays
}

}  // namespace
}  // namespace keelwise
