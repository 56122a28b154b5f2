#include "config/Configuration.h"

#include <algorithm>

namespace keelwise {

int Configuration::usedSlots() const
{
    return std::clamp<int>(System.SlotCount, 0, MaxSlots);
}

int Configuration::classCount() const
{
    return std::clamp<int>(LastClass, -1, MaxClassIndex) + 1;
}

void Configuration::setSlotCount(int slotCount)
{
    DocumentChanged = true;
    System.SlotCount = std::int16_t(slotCount);
}

void Configuration::setNumbering(int extDigits)
{
    DocumentChanged = true;
    System.ExtDigits = extDigits == 0 ? 0 : 1;
    applyNumberingLimits();
}

void Configuration::applyNumberingLimits()
{
    if (isThreeDigit()) {
        System.MinExtNo = 100;
        System.MaxExtNo = 499;
    } else {
        System.MinExtNo = 10;
        System.MaxExtNo = 49;
    }
}

bool Configuration::appendClass(const ClassOfServiceRecord& cls)
{
    if (!canAppendClass())
        return false;
    ++LastClass;
    Classes[std::size_t(LastClass)] = cls;
    DocumentChanged = true;
    return true;
}

}  // namespace keelwise
