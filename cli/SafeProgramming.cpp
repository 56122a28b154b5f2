#include "SafeProgramming.h"

#include "CliSupport.h"

#include "compare/DiffText.h"
#include "config/BackupFile.h"
#include "config/ConfigFile.h"
#include "config/LoadConfiguration.h"
#include "link/TransferOperation.h"

#include <QDateTime>

namespace keelwise::cli {

namespace {

// Obtains the exchange's configuration and saves it before anything is
// written to the exchange. The records land in a copy of the configuration
// about to be sent, so that the backup keeps its ship's name, notes and
// classes, and a diff against the programmed file shows only what the
// exchange holds differently. Returns nothing when the backup is saved.
std::optional<int> takeBackup(const Configuration& base, const QString& path, const QString& programmedFile,
                              const LinkTarget& target, CommandIo& io)
{
    const FileResult writable = checkBackupTarget(path, programmedFile);
    if (!writable.ok()) {
        printMessage(io, writable.message, path);
        io.err << "keelwise-cli: no backup was taken; nothing was sent" << Qt::endl;
        return ExitNoBackup;
    }
    Configuration backup = base;
    if (runTransfer(backup, TransferObtain, target, io) != ExitOk) {
        io.err << "keelwise-cli: " << target.describe()
               << ": the exchange's configuration could not be read; no backup was taken and nothing was sent"
               << Qt::endl;
        return ExitNoBackup;
    }
    applyObtainedConfiguration(backup, true);
    backup.DocumentChanged = false;
    const FileResult saved = WriteConfigurationFile(backup, path);
    if (!saved.ok()) {
        printMessage(io, fileFailureMessage(saved, path), path);
        io.err << "keelwise-cli: no backup was taken; nothing was sent" << Qt::endl;
        return ExitNoBackup;
    }
    io.err << "keelwise-cli: backup saved as " << path << Qt::endl;
    return std::nullopt;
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
    if (plan.backupRequested) {
        const QString value = parser.value(options.backup);
        plan.backupPath = value == QLatin1String("auto")
            ? automaticBackupPath(programmedFile, QDateTime::currentDateTime())
            : value;
    }
    return plan;
}

int programSafely(Configuration& config, int operation, const LinkTarget& target, const SafetyPlan& plan,
                  const QString& programmedFile, CommandIo& io)
{
    if (plan.backupRequested) {
        if (plan.backupPath.isEmpty())
            return usageError(io, QStringLiteral("--backup needs a FILE or auto"));
        if (const std::optional<int> failed = takeBackup(config, plan.backupPath, programmedFile, target, io))
            return *failed;
    }
    const int status = runTransfer(config, operation, target, io);
    if (status != ExitOk || !plan.verify)
        return status;
    return verifyExchange(config, operation, target, programmedFile, ReadBackBasis::Sent, io);
}

int readBack(ReadBackComparison& comparison, const LinkTarget& target, CommandIo& io)
{
    return runTransfer(comparison.scratch(), TransferObtain, target, io, &comparison.tally());
}

int verifyExchange(const Configuration& sent, int operation, const LinkTarget& target, const QString& file,
                   ReadBackBasis basis, CommandIo& io)
{
    ReadBackComparison comparison(sent, operationSections(operation));
    const int status = readBack(comparison, target, io);
    if (status != ExitOk) {
        io.err << "keelwise-cli: " << target.describe() << ": the exchange could not be read back; not verified"
               << Qt::endl;
        return status;
    }
    const ConfigurationDiff diff = comparison.differences();
    if (diff.same()) {
        io.out << "Exchange verified: " << diff.recordsCompared << " records match" << Qt::endl;
        return ExitOk;
    }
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
