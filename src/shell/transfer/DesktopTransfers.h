#pragma once

// The desktop's transfers for the core's runs around programming
// (SafeProgrammingRun, readBackAndCompare): each transfer runs in its own
// modal transfer window, one after the other.
#include "safety/TransferRunner.h"

#include "link/PortChoice.h"
#include "link/TransferDriver.h"

#include <QPointer>
#include <functional>
#include <optional>

class QWidget;

namespace keelwise {

class TransferWindow;

class DesktopTransfers : public TransferRunner {
public:
    // `showing` is told of each window (and its operation) just before it
    // runs, and of null when it has gone (the main window's close question
    // needs it).
    using Showing = std::function<void(TransferWindow*, TransferOperation)>;
    DesktopTransfers(QWidget* parent, PortChoice port, Showing showing = {})
        : parent_(parent), port_(std::move(port)), showing_(std::move(showing))
    {
    }

    TransferEnd run(Configuration& config, TransferOperation operation, ObtainTally* tally = nullptr,
                    const TransferScope& scope = {}) override;
    QString lastVersionReply() const override { return lastVersionReply_; }

    // How the last run ended in the session's terms (cancelled, ...).
    std::optional<TransferOutcome> lastOutcome() const { return lastOutcome_; }
    // The records the last run decoded (an obtain's, whole or part).
    int lastRecordsRead() const { return lastRecordsRead_; }
    const PortChoice& port() const { return port_; }
    // Shorter reply time-outs, for tests only.
    void setReplyTimeout(int milliseconds) { replyTimeoutMs_ = milliseconds; }

private:
    QPointer<QWidget> parent_;
    PortChoice port_;
    Showing showing_;
    std::optional<int> replyTimeoutMs_;
    std::optional<TransferOutcome> lastOutcome_;
    QString lastVersionReply_;
    int lastRecordsRead_ = 0;
};

}  // namespace keelwise
