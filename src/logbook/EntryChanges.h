#pragma once

// What a logbook entry changed: its configuration (the one sent, or else
// the one read) against the one read earlier in the same run, or else
// against the ship's previous entry.
#include "compare/ConfigurationDiff.h"
#include "logbook/Logbook.h"
#include "logbook/LogbookEntry.h"
#include "model/Configuration.h"

#include <QString>
#include <optional>

namespace keelwise {

// The configuration of an entry that log restore and log diff use: the
// one sent when there is one, otherwise the one read; `read` asks for the
// one read.
const std::optional<StoredConfiguration>& entryConfiguration(const LogEntry& entry, bool read = false);

// A stored configuration as a configuration, read over the template of its
// numbering as a file is; `failure` says why when it cannot be read.
std::optional<Configuration> decodeStoredConfiguration(const StoredConfiguration& stored, QString& failure);

struct EntryChanges {
    enum class Basis {
        ReadInRun,       // the configuration read before the run's own
        PreviousEntry,   // the ship's previous entry
        NoEarlierEntry,  // the ship's first entry
        NothingStored,   // the entry holds no configuration (a reset)
    };
    Basis basis = Basis::NothingStored;
    std::optional<LogEntry> previous;  // for PreviousEntry
    ConfigurationDiff diff;
    QString failure;  // a stored configuration could not be read

    // "against the configuration read before the run", "against entry 12
    // of 2026-12-20 10:15", "The ship has no earlier entry."
    QString basisText() const;
    // What the changes are measured against, as a report's "Measured
    // against:" names it: "the configuration read before the run", "entry
    // 12 of 2026-12-20 10:15", or basisText()'s sentence when there is none.
    QString basisName() const;
};

EntryChanges entryChanges(const Logbook& logbook, const LogEntry& entry);

}  // namespace keelwise
