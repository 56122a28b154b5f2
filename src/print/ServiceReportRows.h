#pragma once

#include "compare/ConfigurationDiff.h"

#include <QString>
#include <vector>

namespace keelwise {

// One line of the service report's "Records changed" table.
struct ServiceReportRow {
    QString record;  // "extension 3", "PIN ID 12"
    QString field;   // the readable name, "Extension Enabled"
    QString oldValue;
    QString newValue;
};

// The table's rows in the order of the differences: one for each field
// that changed, as a reader sees its values, and one for a record that came
// into use or went out of use.
std::vector<ServiceReportRow> serviceReportRows(const ConfigurationDiff& changes);

}  // namespace keelwise
