/*
 * Gathers the facts of one logged run and its comparison from entryChanges into the content of a
 * service report.
 */
#include "logbook/EntryReport.h"

#include "logbook/EntryChanges.h"

namespace keelwise {

std::optional<ServiceReportContent> serviceReportContent(const Logbook& logbook, const LogEntry& entry, bool showPins,
                                                         QString& failure)
{
    const EntryChanges changes = entryChanges(logbook, entry);
    // The comparison is empty after a failed decoding, which would read as a run that changed
    // nothing, so no report is made.
    if (!changes.failure.isEmpty()) {
        failure = changes.failure;
        return std::nullopt;
    }
    ServiceReportContent content;
    content.ship = entry.ship;
    content.time = entry.time;
    content.technician = entry.user;
    content.host = entry.host;
    content.port = entry.port;
    content.exchangeVersion = entry.exchangeVersion;
    content.operation = logOperationWord(entry.operation);
    content.outcome = logOutcomeWord(entry.outcome);
    content.programVersion = entry.programVersion;
    content.simulator = entry.simulator;
    content.changes = changes.diff;
    // For a first entry, or one without a configuration, this is a whole sentence and the diff
    // beside it is empty.
    content.changesAgainst = changes.basisName();
    content.verify = entry.verify;
    content.recordsWritten = entry.recordsWritten;
    content.entryId = entry.id;
    content.showPins = showPins;
    return content;
}

}  // namespace keelwise
