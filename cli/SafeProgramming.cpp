/*
 * Turns the safety options into a plan, runs the programming by that plan and reports how it ended
 * as text and an exit status. safetyPlan reads the parsed options, programSafely gives the plan to
 * a SafeProgrammingRun, and printReadBack words the comparison with the exchange. Results of a
 * comparison go to stdout, failures and notices to stderr. The parser must have been filled
 * through addTo before safetyPlan asks it.
 */
#include "SafeProgramming.h"

#include "CliSupport.h"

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
    // A failed read has no message of its own in the outcome, so the port is named here; other
    // failures bring backupMessage, printed with the backup path.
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

SafetyPlan safetyPlan(const QCommandLineParser& parser, const SafetyOptions& options, const QString& programmedFile)
{
    SafetyPlan plan;
    plan.verify = !parser.isSet(options.noVerify);
    plan.backupRequested = parser.isSet(options.backup);
    // Without --backup the path stays empty.
    if (plan.backupRequested) {
        const QString value = parser.value(options.backup);
        // Only the exact word "auto" asks for a generated name, which takes in the current time.
        // "Auto" or "./auto" is taken as a file name.
        plan.backupPath = value == QLatin1String("auto")
            ? automaticBackupPath(programmedFile, QDateTime::currentDateTime())
            : value;
    }
    return plan;
}

int programSafely(Configuration& config, TransferOperation operation, const LinkTarget& target, const SafetyPlan& plan,
                  const QString& programmedFile, CommandIo& io)
{
    // The plan given to the run below holds only the path, where empty also means that no backup
    // was asked for. An empty --backup value is therefore refused here, before anything is
    // transferred.
    if (plan.backupRequested && plan.backupPath.isEmpty())
        return usageError(io, QStringLiteral("--backup needs a FILE or auto"));
    SafeProgrammingRun run(config, SafeProgrammingPlan{operation, programmedFile, plan.backupPath, plan.verify});
    // Set before run() so that the saved path is announced as soon as the run reports it. The
    // lambda holds io by reference, which is fine because the run ends within this function.
    run.setBackupSaved(
        [&io](const QString& path) { io.err << "keelwise-cli: backup saved as " << path << Qt::endl; });
    ConsoleTransfers transfers(target, io);
    const SafeProgrammingOutcome outcome = run.run(transfers);
    switch (outcome.end) {
    case SafeProgrammingEnd::NoBackup:
        printNoBackup(outcome, plan.backupPath, target, io);
        return ExitNoBackup;
    // These two ends have no comparison to show, so the transfer's status is the answer. The three
    // below reached the read-back and go on to printReadBack.
    case SafeProgrammingEnd::Programmed:
    case SafeProgrammingEnd::ProgrammingFailed:
        return exitStatus(outcome.transfer);
    case SafeProgrammingEnd::Verified:
    case SafeProgrammingEnd::Differs:
    case SafeProgrammingEnd::ReadBackFailed:
        break;
    }
    return printReadBack(ReadBackOutcome{outcome.transfer, outcome.differences}, target, programmedFile,
                         ReadBackBasis::Sent, io);
}

int printReadBack(const ReadBackOutcome& readBack, const LinkTarget& target, const QString& file,
                  ReadBackBasis basis, CommandIo& io)
{
    // Without a read-back there are no differences to judge, so this has to be tested before the
    // diff is used.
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
    // Only the wording depends on the basis; the comparison and the status are the same for both.
    const bool sentNow = basis == ReadBackBasis::Sent;
    for (const QString& line :
         diffLines(diff, sentNow ? QStringLiteral("sent") : QStringLiteral("file"), QStringLiteral("exchange")))
        io.out << line << '\n';
    // Puts the differing records ahead of the summary on stderr, which reads for example "in 3 of
    // 250 records".
    io.out.flush();
    io.err << "keelwise-cli: " << file << ": the exchange differs from "
           << (sentNow ? QStringLiteral("what was sent") : QStringLiteral("the file")) << " in "
           << diff.records.size() << " of " << diff.recordsCompared << " records" << Qt::endl;
    return ExitVerifyDifferences;
}

}  // namespace keelwise::cli
