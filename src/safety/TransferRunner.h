#pragma once

#include "link/TransferOperation.h"
#include "link/RecordImages.h"
#include "model/Configuration.h"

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
    // `tally`, when given, receives what an obtain collected besides the
    // records.
    virtual TransferEnd run(Configuration& config, TransferOperation operation, ObtainTally* tally = nullptr) = 0;
};

}  // namespace keelwise
