#pragma once

#include "model/Configuration.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace keelwise {

// Rules for what the user types into the editors' boxes. The windows only
// show the outcome; the rules live here so that every front end agrees.

// A text of decimal digits only, at least one.
bool isNumericEntry(const QString& text);

// What leaving a box that holds an extension number finds.
enum class ExtNoEntry {
    Empty,        // accepted, the status bar is cleared
    NotNumeric,   // refused, the text stays as typed
    OutOfRange,   // refused, the box goes back to its text on entry
    Valid,
};
ExtNoEntry checkExtNoEntry(const Configuration& config, const QString& text);

// The extensions window's record check: an extension number inside the
// numbering range and a PIN ID of 1..255.
bool isValidExtNoBox(const Configuration& config, const QString& text);
constexpr int FirstPinId = 1;
constexpr int LastPinId = 255;
bool isValidPinIdEntry(const QString& text);

// The record an equipment-number box asks for, when it names one in
// first..last.
std::optional<int> equipmentNumberEntry(const QString& text, int first, int last);

// What a number box stores: its numeric value, 0 for an empty box, a text
// that is not a number, or a number too large for the record.
std::int16_t numberBoxValue(const QString& text);
// What a number box shows for a stored value: empty for 0.
QString memberBoxText(std::int16_t value);

// Member lists keep used boxes first, in their order.
void compactMemberTexts(QStringList& texts);

// Sets or clears `bit` in `flags`.
void setFlagBit(std::int16_t& flags, std::int16_t bit, bool on);

}  // namespace keelwise
