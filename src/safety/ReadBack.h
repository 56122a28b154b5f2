#pragma once

#include "safety/TransferRunner.h"

#include "compare/ConfigurationDiff.h"
#include "model/Configuration.h"

#include <optional>

namespace keelwise {

// The exchange read back and compared with what was sent (or with a file):
// how the obtain run ended and, when it completed, what differs.
struct ReadBackOutcome {
    TransferEnd transfer = TransferEnd::Completed;
    ConfigurationDiff differences;
    // What the exchange holds, as an obtain would save it, when read back.
    std::optional<Configuration> exchange;

    bool readBack() const { return transfer == TransferEnd::Completed; }
};

// Reads back the sections of programming `operation` into a scratch copy
// of `sent` (ReadBackComparison) and compares. `sent` is not touched.
ReadBackOutcome readBackAndCompare(TransferRunner& transfers, const Configuration& sent, TransferOperation operation);

}  // namespace keelwise
