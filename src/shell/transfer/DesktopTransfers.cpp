/*
 * Runs each transfer in a fresh modal TransferWindow and keeps its results, since the window is
 * gone once run returns.
 */
#include "shell/transfer/DesktopTransfers.h"

#include "shell/transfer/TransferWindow.h"

namespace keelwise {

TransferEnd DesktopTransfers::run(Configuration& config, TransferOperation operation, ObtainTally* tally,
                                  const TransferScope& scope)
{
    // Cleared first, because events are handled while the window is up and a reader must not meet
    // the previous run's results.
    lastOutcome_.reset();
    lastVersionReply_.clear();
    lastRecordsRead_ = 0;
    TransferWindow window(config, parent_);
    if (replyTimeoutMs_)
        window.setReplyTimeout(*replyTimeoutMs_);
    if (showing_)
        showing_(&window, operation);
    const std::optional<TransferOutcome> outcome = window.run(operation, port_, tally, scope);
    if (showing_)
        showing_(nullptr, operation);
    lastVersionReply_ = window.versionReply();
    lastRecordsRead_ = window.recordsRead();
    lastOutcome_ = outcome;
    if (!outcome)
        return TransferEnd::PortNotOpened;
    return *outcome == TransferOutcome::Completed ? TransferEnd::Completed : TransferEnd::Stopped;
}

}  // namespace keelwise
