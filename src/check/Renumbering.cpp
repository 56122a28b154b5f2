#include "check/Renumbering.h"

#include <array>

namespace keelwise::check {

std::vector<RenumberedPosition> renumberPositionsNotInService(Configuration& config, const UsedNumbers& inService)
{
    const int firstNotInService = config.extensionCount() + 1;

    // Choose all the new numbers first, from the top of the range down,
    // skipping the numbers in service. A number not in service is never a
    // reason to skip: each such position is about to get its own.
    std::array<int, Configuration::MaxExtensions + 1> newNumber{};
    int candidate = config.System.MaxExtNo;
    for (int p = Configuration::MaxExtensions; p >= firstNotInService; --p) {
        while (inService.exists(candidate))
            --candidate;
        newNumber[std::size_t(p)] = candidate--;
    }

    std::vector<RenumberedPosition> lines;
    for (int p = Configuration::MaxExtensions; p >= firstNotInService; --p) {
        ExtensionRecord& ext = config.Extensions[std::size_t(p)];
        if (!inService.exists(ext.ExtNo))
            continue;
        lines.push_back({p, QStringLiteral("Unused Extension %1 auto changed (%2 -> %3)")
                                .arg(p)
                                .arg(ext.ExtNo)
                                .arg(newNumber[std::size_t(p)])});
        ext.ExtNo = std::int16_t(newNumber[std::size_t(p)]);
    }
    return lines;
}

}  // namespace keelwise::check
