#pragma once

#include "compare/ConfigurationDiff.h"

#include <QString>

namespace keelwise {

// What a masked PIN code prints as.
inline const QString MaskedPinCode = QStringLiteral("****");

// The differences with every PIN code hidden: the logbook keeps the codes
// (it is a backup), but what is printed from it shows them only when the
// user asks. Both the stored and the shown values of each PIN's code become
// "****", so no caller can print a code by accident; a code that shows as
// inactive keeps that word, since it reveals no code and tells the reader
// the PIN was switched on or off. Every other field is left as it is.
ConfigurationDiff maskedPinCodes(ConfigurationDiff diff);

}  // namespace keelwise
