/*
 * Builds a full-size default configuration in local objects and turns it into exchange memory,
 * handing a build failure back as text when the caller gave `error`.
 */
#include "link/simulator/FactoryMemory.h"

#include "file/NewConfiguration.h"

namespace keelwise {

std::optional<SimulatorMemory> factoryMemory(const QString& folder, QString* error)
{
    Configuration config;
    ProgramSettings settings;
    const FileResult result = buildNewConfiguration(config, settings, Configuration::MaxSlots, 1, folder);
    if (!result.ok()) {
        if (error)
            *error = result.message.text;
        return std::nullopt;
    }
    return SimulatorMemory::fromConfiguration(config);
}

}  // namespace keelwise
