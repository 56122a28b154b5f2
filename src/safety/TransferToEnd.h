#pragma once

// A transfer run to its end on the caller's thread, for front ends that
// wait for it (the command-line tool, tests).
#include "safety/TransferRunner.h"

#include "link/PortChoice.h"
#include "link/TransferDriver.h"

#include <functional>
#include <optional>

namespace keelwise {

class TransferToEnd : public TransferRunner {
public:
    TransferToEnd(TransferDisplay& display, PortChoice port) : display_(display), port_(std::move(port)) {}

    TransferEnd run(Configuration& config, TransferOperation operation, ObtainTally* tally = nullptr,
                    const TransferScope& scope = {}) override;
    QString lastVersionReply() const override { return lastVersionReply_; }

    // Asked while a transfer runs; true cancels it (Ctrl+C).
    void setCancelRequest(std::function<bool()> requested) { cancelRequested_ = std::move(requested); }
    // The transfer running, for the display's questions; null between runs.
    const TransferDriver* runningDriver() const { return driver_; }
    // How the last run ended in the session's terms (cancelled, no answer, ...).
    std::optional<TransferOutcome> lastOutcome() const { return lastOutcome_; }
    // Called with each run's driver before it starts (a line log's observers).
    void setDriverSetup(std::function<void(TransferDriver&)> setup) { driverSetup_ = std::move(setup); }
    // Shorter reply time-outs, for tests only.
    void setReplyTimeout(int milliseconds) { replyTimeoutMs_ = milliseconds; }

private:
    TransferDisplay& display_;
    PortChoice port_;
    std::function<bool()> cancelRequested_;
    std::function<void(TransferDriver&)> driverSetup_;
    const TransferDriver* driver_ = nullptr;
    std::optional<int> replyTimeoutMs_;
    std::optional<TransferOutcome> lastOutcome_;
    QString lastVersionReply_;
};

}  // namespace keelwise
