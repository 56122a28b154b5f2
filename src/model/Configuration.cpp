/*
 * Bounds access to the record tables by the part that is in use. SlotCount and LastClass are
 * clamped whenever a count is read, and the look-ups check their number against that count before
 * handing out a pointer into the table. Changing the slot count or the numbering moves the limits
 * but leaves the records as they are. Writing through a returned pointer does not set
 * DocumentChanged.
 */
#include "model/Configuration.h"

#include <algorithm>
#include <utility>

namespace keelwise {

int Configuration::usedSlots() const
{
    // A stored 9 counts as 4 slots and a stored -1 as none, which gives 32 and 0 extensions.
    return std::clamp<int>(System.SlotCount, 0, MaxSlots);
}

int Configuration::classCount() const
{
    // LastClass is an index, so the count is one more: 6 gives 7, 40 is held to 26 and gives 27,
    // and -5 is held to -1 and gives 0.
    return std::clamp<int>(LastClass, -1, MaxClassIndex) + 1;
}

namespace {

// Entry `number` of `table` when it lies in first..last.
template <typename Record, std::size_t N>
const Record* entryIn(const std::array<Record, N>& table, int number, int first, int last)
{
    // Both ends are inclusive. With no slots in use the range is 1..0, which refuses any number.
    if (number < first || number > last)
        return nullptr;
    return &table[std::size_t(number)];
}

}  // namespace

const ClassOfServiceRecord* Configuration::classAt(int classIndex) const
{
    return entryIn(Classes, classIndex, 0, classCount() - 1);
}

ClassOfServiceRecord* Configuration::classAt(int classIndex)
{
    // The const overload does the range check; the cast only takes off the const that as_const put
    // on this non-const object.
    return const_cast<ClassOfServiceRecord*>(std::as_const(*this).classAt(classIndex));
}

const PinRecord* Configuration::pinAt(int pinId) const
{
    return entryIn(Pins, pinId, 1, PinCount);
}

PinRecord* Configuration::pinAt(int pinId)
{
    return const_cast<PinRecord*>(std::as_const(*this).pinAt(pinId));
}


const ExtensionRecord* Configuration::extensionAt(int equipmentNo) const
{
    return entryIn(Extensions, equipmentNo, 1, extensionCount());
}

ExtensionRecord* Configuration::extensionAt(int equipmentNo)
{
    return const_cast<ExtensionRecord*>(std::as_const(*this).extensionAt(equipmentNo));
}

const TieLineRecord* Configuration::tieLineAt(int equipmentNo) const
{
    return entryIn(TieLines, equipmentNo, 1, tieLineCount());
}

TieLineRecord* Configuration::tieLineAt(int equipmentNo)
{
    return const_cast<TieLineRecord*>(std::as_const(*this).tieLineAt(equipmentNo));
}

const PaLineRecord* Configuration::paLineAt(int equipmentNo) const
{
    return entryIn(PaLines, equipmentNo, 1, paLineCount());
}

PaLineRecord* Configuration::paLineAt(int equipmentNo)
{
    return const_cast<PaLineRecord*>(std::as_const(*this).paLineAt(equipmentNo));
}

void Configuration::setSlotCount(int slotCount)
{
    DocumentChanged = true;
    // Stored without clamping, since usedSlots() clamps on reading.
    System.SlotCount = std::int16_t(slotCount);
}

void Configuration::setNumbering(int extDigits)
{
    DocumentChanged = true;
    System.ExtDigits = extDigits == 0 ? 0 : 1;
    // Must follow the assignment, because the limits are chosen from ExtDigits.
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
    // The index moves first so that the record lands in the new last place: LastClass 6 becomes 7
    // and Classes[7] is filled.
    ++LastClass;
    Classes[std::size_t(LastClass)] = cls;
    DocumentChanged = true;
    return true;
}

}  // namespace keelwise
