#pragma once

#include "link/TransferOperation.h"
#include "link/RecordImages.h"
#include "link/TransferScope.h"
#include "model/Configuration.h"

#include <QString>

namespace keelwise {

// How one transfer ended.
enum class TransferEnd {
    Completed,
    PortNotOpened,  // nothing was sent; the display has said why
    Stopped,        // no answer, the version refused, or cancelled
};

// Runs one transfer to its end, shown by the front end as it goes.
class TransferRunner {
public:
    virtual ~TransferRunner() = default;
    // `tally`, when given, receives what the run collected besides the
    // records (ObtainTally: an obtain's tally, the images read, the writes
    // acknowledged). `scope` may limit the run to some records, or leave
    // out the version check just made (TransferScope).
    virtual TransferEnd run(Configuration& config, TransferOperation operation, ObtainTally* tally = nullptr,
                            const TransferScope& scope = {}) = 0;
    // The exchange's version reply in the last run, as received; empty when
    // none came (a reset, no answer, the port not opened).
    virtual QString lastVersionReply() const = 0;
};

}  // namespace keelwise
