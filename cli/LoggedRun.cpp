/*
 * Ties a command's run to its logbook entry, ending it with the given message or else the last one
 * printed, and maps transfer results to logbook outcomes.
 */
#include "LoggedRun.h"

namespace keelwise::cli {

LoggedRun::LoggedRun(Logbook& logbook, LogOperation operation, const LinkTarget& target, CommandIo& io)
    : original_(io), messages_(io), log_(logbook, operation, target.port.name(), isSimulatorPort(target.port.device()))
{
}

int LoggedRun::finish(LogOutcome outcome, int status, const QString& message)
{
    const QString words = message.isEmpty() ? messages_.lastMessage() : message;
    if (log_.finish(outcome, status, words))
        return status;
    original_.err << "keelwise-cli: the logbook did not record this run's end: " << log_.error() << Qt::endl;
    // A failed run keeps its own status: 3 stays 3, and only ExitOk becomes ExitNotRecorded.
    return status == ExitOk ? ExitNotRecorded : status;
}

LogOutcome stoppedOutcome(const std::optional<TransferOutcome>& last)
{
    return stoppedRunOutcome(last);
}

LogOutcome readBackOutcome(const ReadBackOutcome& readBack, const std::optional<TransferOutcome>& last)
{
    return readBackRunOutcome(readBack, last);
}

}  // namespace keelwise::cli
