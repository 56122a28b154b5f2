#pragma once

// A command's run with the exchange and its logbook entry: what the run
// writes passes through to the command's streams, its last words become
// the entry's message, and a logbook that cannot record the end is said
// and makes the run end non-zero.
#include "Command.h"
#include "LinkCommandSupport.h"
#include "LogbookOption.h"
#include "RunMessages.h"

#include "link/TransferHost.h"
#include "logbook/Logbook.h"
#include "safety/RunLog.h"

#include <optional>

namespace keelwise::cli {

class LoggedRun {
public:
    LoggedRun(Logbook& logbook, LogOperation operation, const LinkTarget& target, CommandIo& io);

    CommandIo& io() { return messages_.io(); }
    RunLog& log() { return log_; }

    // Records the run's end with `status` and the run's last words (or
    // `message` when given). Returns `status`, or ExitNotRecorded after
    // saying what was not recorded when a run that succeeded could not be.
    int finish(LogOutcome outcome, int status, const QString& message = {});

private:
    CommandIo& original_;
    RunMessages messages_;
    RunLog log_;
};

// How a run of transfers ended, for its entry: failed, or cancelled when
// the last transfer was (Ctrl+C).
LogOutcome stoppedOutcome(const std::optional<TransferOutcome>& last);
// A read-back's: ok, differences, or as a stopped run.
LogOutcome readBackOutcome(const ReadBackOutcome& readBack, const std::optional<TransferOutcome>& last);

}  // namespace keelwise::cli
