/*
 * Turns the stored counts into usable bounds, looks up classes and PINs within them, and marks the
 * document changed when the slot count, the numbering or the classes are edited.
 */
#include "config/Configuration.h"

#include <algorithm>
#include <utility>

namespace keelwise {

int Configuration::usedSlots() const
{
    return std::clamp<int>(System.SlotCount, 0, MaxSlots);
}

int Configuration::classCount() const
{
    // LastClass is an index, with -1 for no classes: -1 gives 0 and 7 gives 8.
    return std::clamp<int>(LastClass, -1, MaxClassIndex) + 1;
}

const ClassOfServiceRecord* Configuration::classAt(int classIndex) const
{
    if (classIndex < 0 || classIndex >= classCount())
        return nullptr;
    return &Classes[std::size_t(classIndex)];
}

ClassOfServiceRecord* Configuration::classAt(int classIndex)
{
    // This object is not const, so the const added to share the look-up may be cast away again.
    return const_cast<ClassOfServiceRecord*>(std::as_const(*this).classAt(classIndex));
}

const PinRecord* Configuration::pinAt(int pinId) const
{
    if (pinId < 1 || pinId > PinCount)
        return nullptr;
    return &Pins[std::size_t(pinId)];
}

PinRecord* Configuration::pinAt(int pinId)
{
    return const_cast<PinRecord*>(std::as_const(*this).pinAt(pinId));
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

// Leaves DocumentChanged alone, so a caller can bring the limits into line without marking an
// edit.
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
