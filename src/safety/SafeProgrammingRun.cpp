/*
 * Programs the exchange in fixed steps: an optional backup, the caller's go-ahead, the programming
 * transfer, and an optional read-back with comparison. A step that fails fills in the outcome and
 * returns at once, so a later step runs only when the earlier ones succeeded. Each transfer
 * overwrites the outcome's `transfer`, which therefore describes the last one.
 */
#include "safety/SafeProgrammingRun.h"

#include "file/BackupFile.h"
#include "file/ConfigFile.h"
#include "file/LoadConfiguration.h"
#include "link/TransferOperation.h"

namespace keelwise {

// The records land in a copy of the configuration about to be sent, so
// that the backup keeps its ship's name, notes and classes, and a diff
// against the programmed file shows only what the exchange holds
// differently.
bool SafeProgrammingRun::takeBackup(TransferRunner& transfers, SafeProgrammingOutcome& outcome)
{
    const QString& path = plan_.backupPath;
    const bool toFile = !path.isEmpty();
    // Set ahead of the checks so that each early return below carries it. After a successful
    // backup run() replaces it on whichever way it ends.
    outcome.end = SafeProgrammingEnd::NoBackup;
    // The target is checked before the obtain, so an unusable path is found without a transfer.
    const FileResult writable = toFile ? checkBackupTarget(path, plan_.programmedFile) : FileResult{};
    if (!writable.ok()) {
        outcome.backupFailure = BackupFailure::Unwritable;
        outcome.backupMessage = writable.message;
        return false;
    }
    Configuration backup = config_;
    outcome.transfer = transfers.run(backup, TransferOperation::Obtain);
    if (outcome.transfer != TransferEnd::Completed) {
        outcome.backupFailure = BackupFailure::NotRead;
        return false;
    }
    applyObtainedConfiguration(backup, true);
    backup.DocumentChanged = false;
    const FileResult saved = toFile ? WriteConfigurationFile(backup, path) : FileResult{};
    if (!saved.ok()) {
        outcome.backupFailure = BackupFailure::NotSaved;
        outcome.backupMessage = fileFailureMessage(saved, path);
        return false;
    }
    outcome.backupTaken = true;
    outcome.backup = std::move(backup);
    return true;
}

SafeProgrammingOutcome SafeProgrammingRun::run(TransferRunner& transfers)
{
    SafeProgrammingOutcome outcome;
    if (!plan_.backupPath.isEmpty() || plan_.backupWithoutFile) {
        if (!takeBackup(transfers, outcome))
            return outcome;
        // This callback is given a path, so a backup without a file skips it and reaches the
        // caller through beforeSending_ alone.
        if (backupSaved_ && !plan_.backupPath.isEmpty())
            backupSaved_(plan_.backupPath);
    }
    // With no callback set the run goes on. The pointer is null when the plan asked for no backup;
    // otherwise it points into this local outcome, so the callback must copy what it wants to
    // keep.
    if (beforeSending_ && !beforeSending_(outcome.backup ? &*outcome.backup : nullptr)) {
        outcome.end = SafeProgrammingEnd::NoBackup;
        outcome.backupFailure = BackupFailure::NotRecorded;
        return outcome;
    }
    outcome.transfer = transfers.run(config_, plan_.operation);
    if (outcome.transfer != TransferEnd::Completed) {
        outcome.end = SafeProgrammingEnd::ProgrammingFailed;
        return outcome;
    }
    if (!plan_.verify) {
        outcome.end = SafeProgrammingEnd::Programmed;
        return outcome;
    }
    ReadBackOutcome readBack = readBackAndCompare(transfers, config_, plan_.operation);
    outcome.transfer = readBack.transfer;
    if (!readBack.readBack()) {
        outcome.end = SafeProgrammingEnd::ReadBackFailed;
        return outcome;
    }
    outcome.end = readBack.differences.same() ? SafeProgrammingEnd::Verified : SafeProgrammingEnd::Differs;
    outcome.differences = std::move(readBack.differences);
    outcome.readBack = std::move(readBack.exchange);
    return outcome;
}

}  // namespace keelwise
