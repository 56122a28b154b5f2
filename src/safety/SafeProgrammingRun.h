#pragma once

// Programming the exchange with a backup of it before and a read-back
// after: the backup is taken first and nothing is sent without it; the
// exchange is read back only when the programming run completed. Front
// ends show the transfers as they go (TransferRunner) and the outcome at
// the end; the run itself shows nothing.
#include "safety/ReadBack.h"
#include "safety/TransferRunner.h"

#include "model/Configuration.h"
#include "model/UserMessage.h"

#include <QString>
#include <functional>
#include <optional>

namespace keelwise {

struct SafeProgrammingPlan {
    TransferOperation operation = TransferOperation::Idle;  // a programming one (ProgramAll, ...)
    QString programmedFile;      // the file the configuration came from
    QString backupPath;          // empty: no backup file
    bool verify = true;          // read the exchange back afterwards
    // Take the backup without a file: the caller keeps it (its logbook
    // entry, setBeforeSending). Ignored when backupPath names a file.
    bool backupWithoutFile = false;
};

enum class SafeProgrammingEnd {
    Programmed,         // sent; not read back (the plan said so)
    Verified,           // sent, and the exchange holds what was sent
    Differs,            // sent, and the exchange holds something else
    NoBackup,           // no backup could be taken; nothing was sent
    ProgrammingFailed,  // the programming run did not complete
    ReadBackFailed,     // sent, but the exchange could not be read back
};

// Why no backup was taken.
enum class BackupFailure {
    None,
    Unwritable,  // the backup file could not be made; nothing was read
    NotRead,     // the exchange's configuration could not be read
    NotSaved,    // read, but saving it failed
    NotRecorded, // read (or none asked for), but the caller could not record the run's start
};

struct SafeProgrammingOutcome {
    SafeProgrammingEnd end = SafeProgrammingEnd::Programmed;
    // How the transfer that ended the run went: the backup's obtain for
    // NotRead, the programming run, or the read-back.
    TransferEnd transfer = TransferEnd::Completed;

    bool backupTaken = false;
    BackupFailure backupFailure = BackupFailure::None;
    // For Unwritable and NotSaved: the file's message, to be shown with
    // the backup's path.
    UserMessage backupMessage;

    // The read-back, for Verified and Differs.
    ConfigurationDiff differences;
    // What the exchange held before the run, when a backup was taken, and
    // what it held when read back.
    std::optional<Configuration> backup;
    std::optional<Configuration> readBack;

    bool succeeded() const { return end == SafeProgrammingEnd::Programmed || end == SafeProgrammingEnd::Verified; }
};

class SafeProgrammingRun {
public:
    // `config` is what is sent (after the check's corrections); it must
    // outlive the run.
    SafeProgrammingRun(Configuration& config, SafeProgrammingPlan plan) : config_(config), plan_(std::move(plan)) {}

    // Called once the backup is saved, before anything is sent.
    void setBackupSaved(std::function<void(const QString& path)> saved) { backupSaved_ = std::move(saved); }
    // Called just before anything is sent, with the backup when one was
    // taken; false stops the run there (NoBackup, NotRecorded).
    void setBeforeSending(std::function<bool(const Configuration* backup)> check)
    {
        beforeSending_ = std::move(check);
    }

    SafeProgrammingOutcome run(TransferRunner& transfers);

    const SafeProgrammingPlan& plan() const { return plan_; }

private:
    // False with the outcome filled in when no backup could be taken.
    bool takeBackup(TransferRunner& transfers, SafeProgrammingOutcome& outcome);

    Configuration& config_;
    SafeProgrammingPlan plan_;
    std::function<void(const QString&)> backupSaved_;
    std::function<bool(const Configuration*)> beforeSending_;
};

}  // namespace keelwise
