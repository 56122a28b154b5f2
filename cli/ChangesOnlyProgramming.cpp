/*
 * Runs one changes-only programming from the command line and turns its result into console text,
 * a logbook entry and an exit status. The plan is filled first, with the drift baseline taken from
 * the logbook, and ChangesOnlyRun then works through ConsoleTransfers, calling back once the
 * exchange has been read. The switch ends the runs that stopped early or had nothing to write,
 * while the three ends that follow a full write share the code below it. Record lists go to
 * stdout, and most summaries and all failures to stderr.
 */
#include "ChangesOnlyProgramming.h"

#include "CliSupport.h"
#include "LoggedRun.h"
#include "SafeProgramming.h"

#include "compare/DiffText.h"
#include "logbook/EntryChanges.h"
#include "safety/ChangesOnlyRun.h"

namespace keelwise::cli {

namespace {

// Flushes at the end because callers usually go on to write a summary to stderr, a separate
// stream; without the flush the summary could show up ahead of the records it sums up.
void printRecords(CommandIo& io, const ConfigurationDiff& diff, const QString& nameA, const QString& nameB)
{
    for (const QString& line : diffLines(diff, nameA, nameB))
        io.out << line << '\n';
    // A record whose image differs in bytes no field shows is written too.
    for (const RecordDifference& record : diff.records) {
        // The presence test limits this line to records found on both sides, so a record that
        // exists on one side only is not reported as a byte difference.
        if (record.fields.empty() && record.presence == RecordDifference::Presence::Both)
            io.out << record.label() << ": differs in bytes that no field shows\n";
    }
    io.out.flush();
}

QString recordCount(qsizetype count)
{
    // Only 1 takes the singular: 0 gives "0 records", 1 gives "1 record" and 5 gives "5 records".
    return count == 1 ? QStringLiteral("1 record") : QStringLiteral("%1 records").arg(count);
}

}  // namespace

void ChangesOnlyOptions::addTo(QCommandLineParser& parser) const
{
    parser.addOption(changesOnly);
    parser.addOption(acceptDrift);
    parser.addOption(dryRun);
}

int programChangesOnly(const Configuration& config, const LinkTarget& target, ChangesOnlyChoice choice,
                       const QString& programmedFile, Logbook& logbook, CommandIo& io)
{
    LoggedRun logged(logbook, LogOperation::ChangesOnly, target, io);
    RunLog& log = logged.log();
    log.setShip(config);
    CommandIo& runIo = logged.io();

    // What the exchange should hold: what the ship's last completed
    // programming sent.
    ChangesOnlyPlan plan;
    plan.acceptDrift = choice.acceptDrift;
    plan.dryRun = choice.dryRun;
    // The ship is read back from the log entry, so setShip has to run before this lookup.
    const std::optional<LogEntry> baseline = logbook.driftBaseline(log.entry().ship);
    if (baseline && baseline->sent) {
        QString failure;
        plan.driftBaseline = decodeStoredConfiguration(*baseline->sent, failure);
        // A baseline that exists but cannot be decoded ends the command. Going on without it would
        // skip the drift check silently.
        if (!plan.driftBaseline) {
            runIo.err << "keelwise-cli: logbook entry " << baseline->id << ": " << failure << "; nothing was sent"
                      << Qt::endl;
            return ExitUsage;
        }
    } else if (!logbook.lastError().isEmpty()) {
        runIo.err << "keelwise-cli: " << logbook.lastError() << "; nothing was sent" << Qt::endl;
        return ExitUsage;
    } else {
        runIo.err << "keelwise-cli: " << programmedFile
                  << ": the logbook holds no earlier programming of this ship; there is nothing to check the "
                     "exchange against"
                  << Qt::endl;
    }

    ChangesOnlyRun run(config, plan);
    // The read is the backup: recorded before anything is written.
    run.setExchangeRead([&log, &runIo](const Configuration& read) {
        log.setBefore(read);
        if (log.recordSoFar())
            return true;
        runIo.err << "keelwise-cli: " << log.error() << Qt::endl;
        runIo.err << "keelwise-cli: the logbook could not record the exchange's configuration; nothing was written"
                  << Qt::endl;
        return false;
    });
    ConsoleTransfers transfers(target, runIo);
    const ChangesOnlyOutcome outcome = run.run(transfers);
    // Set ahead of the switch so that runs which fail or stop early carry the version reply and
    // the written records too.
    log.setExchangeVersion(outcome.versionReply);
    log.setRecordsWritten(outcome.recordsWrittenLabels());

    // Printed for refused and accepted drift alike; with acceptDrift the switch then reports how
    // the run itself ended. Using baseline->id relies on baselineCompared being set only when the
    // plan carried a baseline.
    if (outcome.baselineCompared && !outcome.drift.same()) {
        printRecords(runIo, outcome.drift, QStringLiteral("logbook"), QStringLiteral("exchange"));
        runIo.err << "keelwise-cli: " << programmedFile << ": the exchange was changed since its last programming "
                  << "(logbook entry " << baseline->id << ") in " << recordCount(outcome.drift.records.size())
                  << (choice.acceptDrift ? QStringLiteral("; going on (--accept-drift)")
                                         : QStringLiteral("; nothing was written (--accept-drift goes on)"))
                  << Qt::endl;
    }

    switch (outcome.end) {
    case ChangesOnlyEnd::NotRead:
        return logged.finish(stoppedOutcome(transfers.lastOutcome()), exitStatus(outcome.transfer));
    // The callback has already printed why, so no further message is needed here.
    case ChangesOnlyEnd::BackupRefused:
        return ExitNoBackup;
    case ChangesOnlyEnd::Drift:
        return logged.finish(LogOutcome::Drift, ExitDrift);
    case ChangesOnlyEnd::Declined:  // keelwise-cli asks for no confirmation
        return logged.finish(LogOutcome::Cancelled, ExitFindings);
    case ChangesOnlyEnd::DryRun:
        printRecords(runIo, outcome.changes, QStringLiteral("exchange"), QStringLiteral("file"));
        runIo.err << "keelwise-cli: " << programmedFile << ": would write " << recordCount(outcome.changes.records.size())
                  << "; nothing was written (--dry-run)" << Qt::endl;
        return logged.finish(LogOutcome::DryRun, ExitOk);
    case ChangesOnlyEnd::NothingToWrite:
        runIo.out << "The exchange already holds " << programmedFile << "; nothing was written" << Qt::endl;
        return logged.finish(LogOutcome::Ok, ExitOk);
    case ChangesOnlyEnd::ProgrammingFailed:
        // False marks the configuration as not completely sent, unlike the call after the switch.
        // With 3 of 5 records written the message reads "stopped after writing 3 of 5 records".
        log.setSent(config, false);
        runIo.err << "keelwise-cli: " << programmedFile << ": stopped after writing " << outcome.recordsWritten.size()
                  << " of " << recordCount(qsizetype(outcome.toWrite.size())) << Qt::endl;
        return logged.finish(stoppedOutcome(transfers.lastOutcome()), exitStatus(outcome.transfer));
    // All differing records were written in these three cases; they differ only in the read-back,
    // which the code below puts into words and an exit status.
    case ChangesOnlyEnd::Verified:
    case ChangesOnlyEnd::Differs:
    case ChangesOnlyEnd::ReadBackFailed:
        break;
    }
    // Every record that differed was written: the exchange now holds the
    // file, unless the read-back says otherwise.
    log.setSent(config, true);
    printRecords(runIo, outcome.changes, QStringLiteral("exchange"), QStringLiteral("file"));
    runIo.err << "keelwise-cli: " << programmedFile << ": wrote " << recordCount(qsizetype(outcome.recordsWritten.size()))
              << Qt::endl;
    // One ReadBackOutcome feeds the printed text, the logged words and the final outcome, which
    // keeps the three in agreement.
    const ReadBackOutcome readBack{outcome.transfer, outcome.readBack, std::nullopt};
    const int status = printReadBack(readBack, target, programmedFile, ReadBackBasis::Sent, runIo);
    log.setVerify(readBackWords(readBack));
    return logged.finish(readBackOutcome(readBack, transfers.lastOutcome()), status);
}

}  // namespace keelwise::cli
