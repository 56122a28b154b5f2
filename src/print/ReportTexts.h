#pragma once

#include "config/Configuration.h"
#include "config/DisplayTexts.h"
#include "config/FixedText.h"
#include "config/Windows1252.h"

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace keelwise {

// A text field as stored, padding blanks included: the report prints names
// in their full width.
template <std::size_t N>
QString storedText(const FixedText<N>& field)
{
    return fromWindows1252(field.raw());
}

// The digits of the set access flags in ascending order, "2,3,9"; element i
// stands for digit i + firstDigit. Empty when none is set.
QString accessDigitList(std::span<const std::int16_t> flags, int firstDigit);

// Tie lines: element i is digit i + 2. The detail page shows elements 0..8,
// the summary only 0..7.
QString tieAccessDigits(const TieLineRecord& tie, int elementCount = 9);
// PA lines: element i is digit i + 1, elements 0..7.
QString paAccessDigits(const PaLineRecord& pa);

// "Internal, Incoming, Outgoing (AND format)" from LoggingFlags.
QString loggingText(std::int16_t loggingFlags);
// The PIN ID line of the summary from PinIdFlags.
QString pinIdText(std::int16_t pinIdFlags);
// A name followed by " (DIS)" when its record is out of service.
QString markedName(const QString& name, bool disabled);
// "Tie, PA, Engineer" from a PIN's access bits.
QString pinAccessText(std::int16_t features);

// Names looked up by index; an index outside the table in use gives no
// name rather than a stray record.
QString classNameOf(const Configuration& config, int classIndex);
QString pinNameOf(const Configuration& config, int pinId);

}  // namespace keelwise
