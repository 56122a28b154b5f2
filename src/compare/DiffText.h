#pragma once

#include "compare/ConfigurationDiff.h"

#include <QStringList>

namespace keelwise {

// The differences for a reader, one record per block:
//   extension 2
//     Name: A.HCF "Galley", B.HCF "Mess"
//   extension 25: only in B.HCF
// Texts are quoted, without their padding.
QStringList diffLines(const ConfigurationDiff& diff, const QString& nameA, const QString& nameB);

// A field value as the lines show it.
QString shownValue(const QVariant& value);

}  // namespace keelwise
