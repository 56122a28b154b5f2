/*
 * Reads the exchange back over a scratch copy held by the comparison, and reports how it differs
 * from what was sent.
 */
#include "safety/ReadBack.h"

#include "compare/ReadBackComparison.h"
#include "file/LoadConfiguration.h"
#include "link/TransferOperation.h"

namespace keelwise {

ReadBackOutcome readBackAndCompare(TransferRunner& transfers, const Configuration& sent, TransferOperation operation)
{
    ReadBackComparison comparison(sent, operationSections(operation));
    ReadBackOutcome outcome;
    outcome.transfer = transfers.run(comparison.scratch(), TransferOperation::Obtain, &comparison.tally());
    if (outcome.readBack()) {
        // The differences are taken first, from the values as read, before
        // applyObtainedConfiguration works on the outcome's configuration.
        outcome.differences = comparison.differences();
        outcome.exchange = comparison.scratch();
        applyObtainedConfiguration(*outcome.exchange, true);
        outcome.exchange->DocumentChanged = false;
    }
    return outcome;
}

}  // namespace keelwise
