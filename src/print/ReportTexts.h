#pragma once

#include "model/Configuration.h"
#include "model/RecordTexts.h"

#include <QString>
#include <cstdint>

namespace keelwise {

// How the report words a record; the words themselves are the records'
// own (RecordTexts).

// The access digits joined as the report lists them, "2,3,9". Tie lines:
// the detail page shows elements 0..8, the summary only 0..7.
QString tieAccessDigits(const TieLineRecord& tie, int elementCount = 9);
// PA lines: elements 0..7.
QString paAccessDigits(const PaLineRecord& pa);

// The PIN ID line of the summary from PinIdFlags.
QString pinIdText(std::int16_t pinIdFlags);
// A name followed by " (DIS)" when its record is out of service.
QString markedName(const QString& name, bool disabled);

}  // namespace keelwise
