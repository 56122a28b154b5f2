#pragma once

// Programming only what changed: the whole exchange is read first (the
// backup, and the check for changes made on board since the last run),
// then only the records whose images differ from what the exchange holds
// are written, with the version check and finishing step of a full run,
// and only those records are read back and compared as verify compares.
// Front ends show the transfers as they go (TransferRunner) and the
// outcome at the end; the run itself shows nothing and records nothing.
#include "safety/TransferRunner.h"

#include "compare/ConfigurationDiff.h"
#include "link/TransferScope.h"
#include "model/Configuration.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace keelwise {

struct ChangesOnlyPlan {
    // What the exchange should hold from the last completed programming
    // run; nothing when there is no such run to compare with.
    std::optional<Configuration> driftBaseline;
    // Go on even when the exchange differs from the baseline.
    bool acceptDrift = false;
    // Only list what would be written; send nothing but the reads.
    bool dryRun = false;
};

enum class ChangesOnlyEnd {
    Verified,           // written, and the records written read back as sent
    Differs,            // written, but records written read back otherwise
    NothingToWrite,     // the exchange holds the file; nothing was written
    DryRun,             // the plan said list only; nothing was written
    Declined,           // the caller did not confirm the writes (setConfirmWrites); nothing was written
    Drift,              // the exchange differs from the baseline; nothing was written
    NotRead,            // the exchange could not be read; nothing was written
    BackupRefused,      // the read was not recorded (the callback said so); nothing was written
    ProgrammingFailed,  // the writes stopped part-way (cancel, no answer): ended as a cancelled run
    ReadBackFailed,     // written, but the records could not be read back
};

struct ChangesOnlyOutcome {
    ChangesOnlyEnd end = ChangesOnlyEnd::NotRead;
    // How the transfer that ended the run went: the full read, the
    // programming run or the read-back (Completed for the ends between).
    TransferEnd transfer = TransferEnd::Completed;
    // The exchange's version reply to the full read, as received.
    QString versionReply;

    // The exchange as read, in a copy of the configuration to send (its
    // ship's name, notes and classes); set once the full read completed.
    std::optional<Configuration> exchangeRead;

    // Whether a baseline was given and compared. `drift`: a = the baseline,
    // b = the exchange, as verify compares; set whether or not accepted.
    bool baselineCompared = false;
    ConfigurationDiff drift;

    // The records to write and, for each, its differences: a = the
    // exchange (old), b = the file (new). A record with no field listed
    // differs only in bytes no field shows, and is written all the same.
    // Worked out whenever the exchange was read (and not refused by the
    // callback), also for a run stopped on drift.
    RecordSelection toWrite;
    ConfigurationDiff changes;

    // The records whose write the exchange acknowledged, in the order sent
    // (all of toWrite when the programming run completed).
    std::vector<RecordRef> recordsWritten;

    // The read-back of the records written: a = what was sent, b = the
    // exchange; recordsCompared is the number read back.
    ConfigurationDiff readBack;

    // "extension 3", ... for recordsWritten.
    QStringList recordsWrittenLabels() const;
    bool succeeded() const
    {
        return end == ChangesOnlyEnd::Verified || end == ChangesOnlyEnd::NothingToWrite
            || end == ChangesOnlyEnd::DryRun;
    }
};

class ChangesOnlyRun {
public:
    // `config` is what is sent (after the check's corrections).
    ChangesOnlyRun(Configuration config, ChangesOnlyPlan plan) : config_(std::move(config)), plan_(std::move(plan)) {}

    // Called once, right after the full read and before anything else,
    // with the configuration read (as an obtain leaves it). Returning false
    // ends the run there (BackupRefused): the caller could not record it.
    void setExchangeRead(std::function<bool(const Configuration& read)> recorded)
    {
        exchangeRead_ = std::move(recorded);
    }

    // Called once the records to write are known, after the drift check
    // and before anything is written, with the outcome so far (toWrite,
    // changes, drift); not called when nothing is to be written or the run
    // ended before. Returning false ends the run there (Declined).
    void setConfirmWrites(std::function<bool(const ChangesOnlyOutcome& planned)> confirm)
    {
        confirmWrites_ = std::move(confirm);
    }

    ChangesOnlyOutcome run(TransferRunner& transfers);

    const ChangesOnlyPlan& plan() const { return plan_; }

private:
    Configuration config_;
    ChangesOnlyPlan plan_;
    std::function<bool(const Configuration&)> exchangeRead_;
    std::function<bool(const ChangesOnlyOutcome&)> confirmWrites_;
};

}  // namespace keelwise
