#pragma once

// The words the Differences window's headings share: when, which file, and
// what was found.
#include "compare/ConfigurationDiff.h"

#include <QString>

namespace keelwise {

// The time now, as the headings show it.
QString comparisonTimeNow();
// How the heading and the columns name a configuration's file.
QString comparisonFileCaption(const QString& path, bool untitled);
// "It differs in 2 of 300 records." or "No differences: 300 records match."
QString comparisonFindings(const ConfigurationDiff& diff);

}  // namespace keelwise
