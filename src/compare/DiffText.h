#pragma once

#include "compare/ConfigurationDiff.h"

#include <QStringList>

namespace keelwise {

// The differences for a reader, one record per block, each field named as
// the windows caption it:
//   extension 2
//     Name: A.HCF "Galley", B.HCF "Mess"
//     Extension Enabled: A.HCF on, B.HCF off
//   extension 25: only in B.HCF
// Texts are quoted, without their padding.
QStringList diffLines(const ConfigurationDiff& diff, const QString& nameA, const QString& nameB);

// The first line of a record's block: "extension 2", or "extension 25:
// only in B.HCF" for a record that one side alone holds.
QString recordHeading(const RecordDifference& record, const QString& nameA, const QString& nameB);

}  // namespace keelwise
