#include "safety/ChangesOnlyRun.h"

#include "compare/ReadBackComparison.h"
#include "file/LoadConfiguration.h"
#include "link/TransferOperation.h"
#include "safety/ChangedRecords.h"

#include <algorithm>

namespace keelwise {

namespace {

const std::vector<WireSection>& allSections()
{
    static const std::vector<WireSection> all = operationSections(TransferOperation::ProgramAll);
    return all;
}

// The exchange as `baseline` would be verified against it: its images
// decoded into a copy of the baseline, so that only the fields the
// exchange stores can differ.
ConfigurationDiff driftFrom(const Configuration& baseline, const RecordImageMap& imagesRead)
{
    ReadBackComparison comparison(baseline, allSections());
    decodeRecordImages(comparison.scratch(), imagesRead, comparison.tally());
    return comparison.differences();
}

// Each record to write with its field differences, the exchange's value
// first; records that differ in no field are listed without fields.
ConfigurationDiff plannedChanges(const ConfigurationDiff& sentAgainstExchange, const RecordSelection& toWrite,
                                 int recordsCompared)
{
    const ConfigurationDiff limited = onlyRecords(sentAgainstExchange, toWrite);
    ConfigurationDiff changes;
    changes.recordsCompared = recordsCompared;
    for (const RecordRef& ref : toWrite) {
        RecordDifference record{recordKindOf(ref.section),
                                ref.section == WireSection::System ? 0 : ref.record,
                                RecordDifference::Presence::Both,
                                {}};
        const auto found = std::find_if(limited.records.begin(), limited.records.end(), [&record](const auto& r) {
            return r.kind == record.kind && r.index == record.index;
        });
        if (found != limited.records.end()) {
            for (const FieldDifference& field : found->fields)
                record.fields.push_back(reversed(field));
        }
        changes.records.push_back(std::move(record));
    }
    // In the order of a diff: the system first, then the tables.
    std::stable_sort(changes.records.begin(), changes.records.end(),
                     [](const RecordDifference& a, const RecordDifference& b) {
                         return std::pair(a.kind, a.index) < std::pair(b.kind, b.index);
                     });
    return changes;
}

}  // namespace

QStringList ChangesOnlyOutcome::recordsWrittenLabels() const
{
    QStringList labels;
    for (const RecordRef& ref : recordsWritten)
        labels << recordLabel(ref);
    return labels;
}

ChangesOnlyOutcome ChangesOnlyRun::run(TransferRunner& transfers)
{
    ChangesOnlyOutcome outcome;

    // The whole exchange, read as verify reads it: into a copy of what is
    // to be sent.
    ReadBackComparison exchange(config_, allSections());
    outcome.transfer = transfers.run(exchange.scratch(), TransferOperation::Obtain, &exchange.tally());
    outcome.versionReply = transfers.lastVersionReply();
    if (outcome.transfer != TransferEnd::Completed) {
        outcome.end = ChangesOnlyEnd::NotRead;
        return outcome;
    }
    Configuration read = exchange.scratch();
    applyObtainedConfiguration(read, true);
    read.DocumentChanged = false;
    outcome.exchangeRead = read;
    if (exchangeRead_ && !exchangeRead_(read)) {
        outcome.end = ChangesOnlyEnd::BackupRefused;
        return outcome;
    }
    const RecordImageMap& imagesRead = exchange.tally().imagesRead;
    // Worked out before the drift check, so that a refused run can list
    // what it would have written too.
    outcome.toWrite = recordsThatDiffer(config_, imagesRead);
    outcome.changes = plannedChanges(exchange.differences(), outcome.toWrite, int(fileRecords(config_).size()));

    if (plan_.driftBaseline) {
        outcome.baselineCompared = true;
        outcome.drift = driftFrom(*plan_.driftBaseline, imagesRead);
        if (!outcome.drift.same() && !plan_.acceptDrift) {
            outcome.end = ChangesOnlyEnd::Drift;
            return outcome;
        }
    }

    if (plan_.dryRun) {
        outcome.end = ChangesOnlyEnd::DryRun;
        return outcome;
    }
    if (outcome.toWrite.empty()) {
        outcome.end = ChangesOnlyEnd::NothingToWrite;
        return outcome;
    }
    if (confirmWrites_ && !confirmWrites_(outcome)) {
        outcome.end = ChangesOnlyEnd::Declined;
        return outcome;
    }

    Configuration sent = config_;
    ObtainTally programming;
    // Straight on from the read: the version was checked a moment ago and
    // the exchange has not restarted since.
    outcome.transfer =
        transfers.run(sent, TransferOperation::ProgramAll, &programming, {outcome.toWrite, true});
    outcome.recordsWritten = programming.recordsWritten;
    if (outcome.transfer != TransferEnd::Completed) {
        outcome.end = ChangesOnlyEnd::ProgrammingFailed;
        return outcome;
    }

    const RecordSelection written(outcome.recordsWritten.begin(), outcome.recordsWritten.end());
    ReadBackComparison back(config_, allSections());
    // The finishing command restarts the exchange: the read-back checks
    // its version again.
    outcome.transfer = transfers.run(back.scratch(), TransferOperation::Obtain, &back.tally(), {written});
    if (outcome.transfer != TransferEnd::Completed) {
        outcome.end = ChangesOnlyEnd::ReadBackFailed;
        return outcome;
    }
    outcome.readBack = onlyRecords(back.differences(), written);
    outcome.end = outcome.readBack.same() ? ChangesOnlyEnd::Verified : ChangesOnlyEnd::Differs;
    return outcome;
}

}  // namespace keelwise
