#pragma once

// Which records a changes-only run writes, and the comparisons limited to
// them. Pure functions over configurations and record images.
#include "compare/ConfigurationDiff.h"
#include "compare/RecordKind.h"
#include "link/TransferScope.h"
#include "model/Configuration.h"

#include <QString>

namespace keelwise {

// The record of the comparison's terms that a link record is, and back
// (the system block is record 1 on the link, index 0 in a diff).
RecordKind recordKindOf(WireSection section);
RecordRef recordRefOf(RecordKind kind, int index);
// "extension 3", "PIN ID 17", "system".
QString recordLabel(const RecordRef& ref);

// The records of `file` that go to the exchange: the line records a file
// of it holds (fileLineRecords), every PIN and the system block.
RecordSelection fileRecords(const Configuration& file);

// Those of fileRecords(file) whose image made from `file` differs from the
// image the exchange returned (a record with no image read counts as
// different).
RecordSelection recordsThatDiffer(const Configuration& file, const RecordImageMap& imagesRead);

// `diff` limited to `records`, each record's differences in the fields its
// image carries: ExtDigits and SlotCount, which an obtain derives from the
// line records read rather than from the system block, are left out.
// recordsCompared becomes the number of records.
ConfigurationDiff onlyRecords(const ConfigurationDiff& diff, const RecordSelection& records);

// The same difference seen from the other side: `a` and `b` swapped.
FieldDifference reversed(const FieldDifference& field);

}  // namespace keelwise
