#pragma once

#include "link/LineFormat.h"

#include <QString>
#include <optional>
#include <vector>

namespace keelwise {

// Values of TransferOperation.
enum TransferOperation : int {
    TransferIdle = 0,
    TransferProgramAll = 1,
    TransferObtain = 2,
    TransferResetFactory = 3,
    TransferResetLastUser = 4,
    TransferExtensionsOnly = 5,
    TransferTieLinesOnly = 6,
    TransferPaLinesOnly = 7,
    TransferPinsOnly = 8,
    TransferSystemOnly = 9,
};

bool isValidTransferOperation(int operation);
bool isProgrammingOperation(int operation);  // 1 and 5..9
bool isResetOperation(int operation);        // 3 and 4

// The operation line shown while the operation runs.
QString operationText(int operation);
// The sections an operation transfers, in order (none for the resets).
std::vector<WireSection> operationSections(int operation);
// ProgressTotal of the operation; nothing when it keeps the opening value.
std::optional<int> operationProgressTotal(int operation);
// The single-section programming operation of a section (5..9).
int singleSectionOperation(WireSection section);

}  // namespace keelwise
