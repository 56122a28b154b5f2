/*
 * Works out what a run changed by choosing two configurations, decoding both and comparing them.
 * The basis is settled first, from the run itself or else through the logbook, and
 * entryConfiguration decides which configuration speaks for an entry on either side of the
 * comparison. The basis then selects the wording of the two text methods.
 */
#include "logbook/EntryChanges.h"

#include "file/LoadConfiguration.h"
#include "file/ProgramFolder.h"

namespace keelwise {

const std::optional<StoredConfiguration>& entryConfiguration(const LogEntry& entry, bool read)
{
    return read || !entry.sent ? entry.before : entry.sent;
}

std::optional<Configuration> decodeStoredConfiguration(const StoredConfiguration& stored, QString& failure)
{
    Configuration config;
    ProgramSettings settings;
    const LoadResult loaded = loadConfigurationBytes(config, settings, stored.bytes,
                                                     QStringLiteral("configuration %1").arg(stored.sha256.left(12)),
                                                     programFolder());
    if (!loaded.ok()) {
        failure = loaded.failedPath + QStringLiteral(": ") + loaded.result.message.text;
        return std::nullopt;
    }
    return config;
}

QString EntryChanges::basisText() const
{
    // This method and basisName call each other, but for separate cases: here basisName is asked
    // only when there is a basis, and it comes back here only when there is none. A case moved in
    // one switch alone could make them recurse without end.
    switch (basis) {
    case Basis::ReadInRun:
    case Basis::PreviousEntry:
        return QStringLiteral("against ") + basisName();
    case Basis::NoEarlierEntry:
        return QStringLiteral("The ship has no earlier entry.");
    case Basis::NothingStored:
        break;
    }
    return QStringLiteral("The run stored no configuration.");
}

QString EntryChanges::basisName() const
{
    switch (basis) {
    case Basis::ReadInRun:
        return QStringLiteral("the configuration read before the run");
    case Basis::PreviousEntry:
        return QStringLiteral("entry %1 of %2")
            .arg(previous->id)
            .arg(previous->time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    case Basis::NoEarlierEntry:
    case Basis::NothingStored:
        break;
    }
    return basisText();
}

EntryChanges entryChanges(const Logbook& logbook, const LogEntry& entry)
{
    EntryChanges changes;
    const std::optional<StoredConfiguration>& after = entryConfiguration(entry);
    if (!after)
        return changes;
    std::optional<StoredConfiguration> before;
    if (entry.sent && entry.before) {
        changes.basis = EntryChanges::Basis::ReadInRun;
        before = entry.before;
    } else if (std::optional<LogEntry> previous = logbook.previousEntry(entry.ship, entry.id)) {
        changes.basis = EntryChanges::Basis::PreviousEntry;
        // previousEntry returns only entries that name a configuration, so `before` has a value
        // when it is decoded below. The copy has to be taken before the entry is moved from.
        before = entryConfiguration(*previous);
        changes.previous = std::move(previous);
    } else {
        changes.basis = EntryChanges::Basis::NoEarlierEntry;
        return changes;
    }
    std::optional<Configuration> a = decodeStoredConfiguration(*before, changes.failure);
    // The second is decoded only if the first succeeded, so `failure` keeps the first reason and
    // the diff stays empty.
    std::optional<Configuration> b = a ? decodeStoredConfiguration(*after, changes.failure) : std::nullopt;
    if (a && b)
        changes.diff = compareConfigurations(*a, *b);
    return changes;
}

}  // namespace keelwise
