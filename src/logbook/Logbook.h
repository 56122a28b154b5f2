#pragma once

// The logbook: every run that talked to an exchange, and the configurations
// read and sent, through Qt SQL. The SQL is the same for SQLite and
// PostgreSQL; the schema carries a version and is migrated forward.
#include "logbook/LogbookEntry.h"
#include "logbook/LogbookLocation.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace keelwise {

class Logbook {
public:
    static constexpr int SchemaVersion = 1;

    struct Opening {
        std::unique_ptr<Logbook> logbook;
        // Why it could not be opened, naming the location and the reason
        // (a damaged file, another program's database, a newer schema, no
        // server); nothing was written to it.
        QString failure;
    };
    // Opens the logbook, creating an SQLite file (and its folder) on first
    // use and migrating an older schema.
    static Opening open(const LogbookLocation& location);

    ~Logbook();
    Logbook(const Logbook&) = delete;
    Logbook& operator=(const Logbook&) = delete;

    const LogbookLocation& location() const;

    // Adds an entry with its configurations (each distinct one stored
    // once; a configuration's hash is taken from its bytes); its id, or
    // nothing when it could not be recorded (lastError()). An entry without
    // a time gets the time it is added.
    std::optional<qint64> add(const LogEntry& entry);
    // Replaces the entry with `entry.id` by `entry` (a run's outcome after
    // its first record); false when it could not be recorded.
    bool update(const LogEntry& entry);

    // Entries newest first, of one ship when `ship` is given; their
    // configurations carry hashes, not bytes.
    std::vector<LogEntry> entries(const std::optional<QString>& ship = std::nullopt) const;
    // One entry with its configurations' bytes.
    std::optional<LogEntry> entry(qint64 id) const;
    // The ship's latest entry before entry `id` that holds a configuration,
    // with its bytes.
    std::optional<LogEntry> previousEntry(const QString& ship, qint64 id) const;
    // The ship's latest entry with `programmed` set, with its bytes: what
    // the exchange should hold unless someone changed it since.
    std::optional<LogEntry> driftBaseline(const QString& ship) const;

    // What the last failed call found, naming the logbook.
    QString lastError() const;

private:
    struct Private;
    explicit Logbook(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d_;
};

}  // namespace keelwise
