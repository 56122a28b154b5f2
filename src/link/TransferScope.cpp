/*
 * Narrows an operation to chosen records, using one validity check both to pick the sections and
 * to count the records.
 */
#include "link/TransferScope.h"

#include <algorithm>

namespace keelwise {

bool isRecordOfSection(const RecordRef& ref)
{
    // Tested first, so that sectionLayout() is asked only about sections 1 to 5.
    if (int(ref.section) < 1 || int(ref.section) > 5)
        return false;
    return ref.record >= 1 && ref.record <= sectionLayout(ref.section).records;
}

std::vector<WireSection> selectedSections(TransferOperation operation, const RecordSelection& only)
{
    std::vector<WireSection> sections = operationSections(operation);
    // Keeps the operation's section order; an empty selection leaves nothing, which TransferDriver
    // refuses before opening the port.
    std::erase_if(sections, [&only](WireSection section) {
        return std::none_of(only.begin(), only.end(), [section](const RecordRef& ref) {
            return ref.section == section && isRecordOfSection(ref);
        });
    });
    return sections;
}

int selectedRecordCount(const std::vector<WireSection>& sections, const RecordSelection& only)
{
    return int(std::count_if(only.begin(), only.end(), [&sections](const RecordRef& ref) {
        return isRecordOfSection(ref) && std::find(sections.begin(), sections.end(), ref.section) != sections.end();
    }));
}

}  // namespace keelwise
