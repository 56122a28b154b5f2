#pragma once

#include "link/simulator/SimulatorMemory.h"

#include <QString>
#include <optional>

namespace keelwise {

// The memory a HelmCentral leaves the factory with: a new four-slot,
// three-digit configuration (extensions 100..131, every line enabled, no
// active PIN) as it would be programmed. Built from the three-digit
// template in `folder`; nothing, and the reason in `error`, when that
// cannot be read.
std::optional<SimulatorMemory> factoryMemory(const QString& folder, QString* error = nullptr);

}  // namespace keelwise
