#pragma once

// The service report of one logbook entry: the run's facts, and what it
// changed (EntryChanges).
#include "logbook/Logbook.h"
#include "logbook/LogbookEntry.h"
#include "print/ServiceReport.h"

#include <optional>

namespace keelwise {

// Nothing, with `failure` saying why, when a stored configuration cannot
// be read.
std::optional<ServiceReportContent> serviceReportContent(const Logbook& logbook, const LogEntry& entry, bool showPins,
                                                         QString& failure);

}  // namespace keelwise
