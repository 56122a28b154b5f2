#pragma once

#include "check/UsedNumbers.h"
#include "model/Configuration.h"

#include <QString>
#include <vector>

namespace keelwise::check {

// Gives every position not in service whose number is also used by a
// position in service the highest number still free, equipment 32 taking
// the highest. Returns one "Unused Extension" line per changed position.
struct RenumberedPosition {
    int position;
    QString line;
};
std::vector<RenumberedPosition> renumberPositionsNotInService(Configuration& config, const UsedNumbers& inService);

}  // namespace keelwise::check
