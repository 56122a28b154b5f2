#pragma once

#include "link/LineFormat.h"

#include <QString>
#include <optional>
#include <vector>

namespace keelwise {

// What a transfer does. The numbers are the exchange's own for the
// operations, kept where they cross into files and tables.
enum class TransferOperation : int {
    Idle = 0,
    ProgramAll = 1,
    Obtain = 2,
    ResetFactory = 3,
    ResetLastUser = 4,
    ExtensionsOnly = 5,
    TieLinesOnly = 6,
    PaLinesOnly = 7,
    PinsOnly = 8,
    SystemOnly = 9,
};

bool isValidTransferOperation(TransferOperation operation);  // 1..9
bool isProgrammingOperation(TransferOperation operation);    // 1 and 5..9
bool isResetOperation(TransferOperation operation);          // 3 and 4

// The operation line shown while the operation runs.
QString operationText(TransferOperation operation);
// The sections an operation transfers, in order (none for the resets).
std::vector<WireSection> operationSections(TransferOperation operation);
// ProgressTotal of the operation; nothing when it keeps the opening value.
std::optional<int> operationProgressTotal(TransferOperation operation);
// The single-section programming operation of a section (5..9).
TransferOperation singleSectionOperation(WireSection section);

}  // namespace keelwise
