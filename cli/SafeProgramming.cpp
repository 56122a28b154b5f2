/*
 * Programs the exchange with a backup before and a read-back after, and keeps the logbook entry in
 * step. The options become a SafetyPlan, which programSafely() hands to a SafeProgrammingRun; two
 * callbacks report the saved backup and record the entry before anything is sent. The way the run
 * ended then decides the entry's outcome and the exit status. printReadBack() words the comparison
 * for a configuration just sent or for a file.
 */
#include "SafeProgramming.h"

#include "CliSupport.h"
#include "LoggedRun.h"

#include "compare/DiffText.h"
#include "file/BackupFile.h"
#include "safety/SafeProgrammingRun.h"

#include <QDateTime>

namespace keelwise::cli {

namespace {

// Why no backup was taken, after what the transfer itself said.
void printNoBackup(const SafeProgrammingOutcome& outcome, const QString& path, const LinkTarget& target,
                   CommandIo& io)
{
    // The callback that could not record the run has already said so.
    if (outcome.backupFailure == BackupFailure::NotRecorded)
        return;
    if (outcome.backupFailure == BackupFailure::NotRead) {
        io.err << "keelwise-cli: " << target.port.name()
               << ": the exchange's configuration could not be read; no backup was taken and nothing was sent"
               << Qt::endl;
        return;
    }
    printMessage(io, outcome.backupMessage, path);
    io.err << "keelwise-cli: no backup was taken; nothing was sent" << Qt::endl;
}

}  // namespace

void SafetyOptions::addTo(QCommandLineParser& parser) const
{
    parser.addOption(noVerify);
    parser.addOption(backup);
}

// Turns the options into a plan without judging them: an empty --backup value stays an empty path,
// which programSafely() refuses.
SafetyPlan safetyPlan(const QCommandLineParser& parser, const SafetyOptions& options, const QString& programmedFile)
{
    SafetyPlan plan;
    plan.verify = !parser.isSet(options.noVerify);
    plan.backupRequested = parser.isSet(options.backup);
    if (plan.backupRequested) {
        const QString value = parser.value(options.backup);
        // "auto" is a keyword here, so the path is made from the programmed file and the present
        // time; other values are taken as the path itself.
        plan.backupPath = value == QLatin1String("auto")
            ? automaticBackupPath(programmedFile, QDateTime::currentDateTime())
            : value;
    }
    return plan;
}

int programSafely(Configuration& config, TransferOperation operation, const LinkTarget& target, const SafetyPlan& plan,
                  const QString& programmedFile, Logbook& logbook, CommandIo& io)
{
    // Comes before LoggedRun, so this usage error is said on the plain streams.
    if (plan.backupRequested && plan.backupPath.isEmpty())
        return usageError(io, QStringLiteral("--backup needs a FILE or auto"));
    LoggedRun logged(logbook, LogOperation::Program, target, io);
    RunLog& log = logged.log();
    log.setShip(config);
    // Only a run of every section leaves the exchange holding the file: the
    // next changes-only run's baseline.
    const bool whole = operation == TransferOperation::ProgramAll;
    // Given as not whole for now, even when everything is to be sent, since the entry is recorded
    // before the transfer. If the run stops halfway, this stands, and a half-programmed exchange
    // does not become a baseline.
    log.setSent(config, false);
    CommandIo& runIo = logged.io();
    SafeProgrammingRun run(config, SafeProgrammingPlan{operation, programmedFile, plan.backupPath, plan.verify});
    run.setBackupSaved(
        [&runIo](const QString& path) { runIo.err << "keelwise-cli: backup saved as " << path << Qt::endl; });
    // The entry is recorded before anything is sent: a logbook that cannot
    // record the backup stops the run as a backup that cannot be saved does.
    run.setBeforeSending([&log, &runIo](const Configuration* backup) {
        // The pointer is null when there is no backup to record.
        if (backup)
            log.setBefore(*backup);
        if (log.recordSoFar())
            return true;
        runIo.err << "keelwise-cli: " << log.error() << Qt::endl;
        runIo.err << "keelwise-cli: the logbook could not record the run; nothing was sent" << Qt::endl;
        return false;
    });
    ConsoleTransfers transfers(target, runIo);
    const SafeProgrammingOutcome outcome = run.run(transfers);
    log.setExchangeVersion(transfers.lastVersionReply());
    switch (outcome.end) {
    case SafeProgrammingEnd::NoBackup:
        printNoBackup(outcome, plan.backupPath, target, runIo);
        // Returns without finish(): the logbook has just failed to record this run, and
        // ExitNoBackup already tells the caller that nothing was sent.
        if (outcome.backupFailure == BackupFailure::NotRecorded)
            return ExitNoBackup;
        return logged.finish(LogOutcome::Failed, ExitNoBackup);
    case SafeProgrammingEnd::ProgrammingFailed:
        return logged.finish(stoppedOutcome(transfers.lastOutcome()), exitStatus(outcome.transfer));
    case SafeProgrammingEnd::Programmed:
        // Now that the transfer is complete, a run of all sections may count as the baseline; with
        // --section, whole is false and it does not.
        log.setSent(config, whole);
        return logged.finish(LogOutcome::Ok, ExitOk, QStringLiteral("the exchange was programmed; not read back"));
    case SafeProgrammingEnd::Verified:
    case SafeProgrammingEnd::Differs:
    case SafeProgrammingEnd::ReadBackFailed:
        break;
    }
    // Done for all three remaining ends, a failed read-back included, because the programming
    // itself had succeeded by then.
    log.setSent(config, whole);
    const ReadBackOutcome readBack{outcome.transfer, outcome.differences, outcome.readBack};
    // Printed through runIo before finish(), which gets no message of its own, so the last line
    // said here ends up in the entry.
    const int status = printReadBack(readBack, target, programmedFile, ReadBackBasis::Sent, runIo);
    log.setVerify(readBackWords(readBack));
    return logged.finish(readBackOutcome(readBack, transfers.lastOutcome()), status);
}

int printReadBack(const ReadBackOutcome& readBack, const LinkTarget& target, const QString& file,
                  ReadBackBasis basis, CommandIo& io)
{
    // Without a read-back there is nothing to compare, so the status comes from how the transfer
    // ended and not from the differences.
    if (!readBack.readBack()) {
        io.err << "keelwise-cli: " << target.port.name() << ": the exchange could not be read back; not verified"
               << Qt::endl;
        return exitStatus(readBack.transfer);
    }
    const ConfigurationDiff& diff = readBack.differences;
    if (diff.same()) {
        io.out << "Exchange verified: " << diff.recordsCompared << " records match" << Qt::endl;
        return ExitOk;
    }
    // The basis changes just the wording: the left side is called "sent" after programming and
    // "file" otherwise.
    const bool sentNow = basis == ReadBackBasis::Sent;
    for (const QString& line :
         diffLines(diff, sentNow ? QStringLiteral("sent") : QStringLiteral("file"), QStringLiteral("exchange")))
        io.out << line << '\n';
    io.out.flush();
    io.err << "keelwise-cli: " << file << ": the exchange differs from "
           << (sentNow ? QStringLiteral("what was sent") : QStringLiteral("the file")) << " in "
           << diff.records.size() << " of " << diff.recordsCompared << " records" << Qt::endl;
    return ExitVerifyDifferences;
}

}  // namespace keelwise::cli
