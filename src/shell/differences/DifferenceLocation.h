#pragma once

#include "check/CheckLocation.h"
#include "compare/RecordKind.h"

namespace keelwise {

// The editor place of a record a comparison names, as the error list names
// one: the extension, tie-line and PA-line records by their equipment
// number, a PIN by its ID, the system record. Classes have no editor of
// their own: none.
CheckLocation differenceLocation(RecordKind kind, int index);

}  // namespace keelwise
