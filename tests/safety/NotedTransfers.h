#pragma once

// The real transfers over the simulator for the runs around programming,
// each noted; a hook runs once a transfer has completed.
#include "safety/TransferRunner.h"
#include "safety/TransferToEnd.h"

#include <functional>
#include <optional>
#include <vector>

namespace keelwise::safetytest {

// Shows nothing and gives up at the first time-out.
class SilentDisplay : public TransferDisplay {
public:
    TimeoutAnswer askTimeout(const UserMessage&) override { return TimeoutAnswer::Cancel; }
    void showMessage(const UserMessage&) override {}
};

class NotedTransfers : public TransferRunner {
public:
    explicit NotedTransfers(const QString& device) : transfers_(display_, PortChoice::ofDevice(device))
    {
        transfers_.setReplyTimeout(300);
    }
    TransferEnd run(Configuration& config, TransferOperation operation, ObtainTally* tally,
                    const TransferScope& scope) override
    {
        operations.push_back(operation);
        scopes.push_back(scope);
        const TransferEnd end = transfers_.run(config, operation, tally, scope);
        if (end == TransferEnd::Completed && after)
            after(operation);
        return end;
    }
    QString lastVersionReply() const override { return transfers_.lastVersionReply(); }

    std::vector<TransferOperation> operations;
    std::vector<TransferScope> scopes;
    std::function<void(TransferOperation operation)> after;
    TransferToEnd& transfers() { return transfers_; }

private:
    SilentDisplay display_;
    TransferToEnd transfers_;
};

}  // namespace keelwise::safetytest
