#pragma once

// How keelwise-cli program --changes-only shows its run (ChangesOnlyRun):
// the drift check against the logbook, the records it would write or
// wrote, and the read-back of those.
#include "Command.h"
#include "LinkCommandSupport.h"

#include "logbook/Logbook.h"
#include "model/Configuration.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace keelwise::cli {

// The exchange was changed since the ship's last recorded programming.
constexpr int ExitDrift = 6;

struct ChangesOnlyOptions {
    QCommandLineOption changesOnly{
        QStringLiteral("changes-only"),
        QStringLiteral("Read the exchange, then write only the records that differ from FILE and read those back.")};
    QCommandLineOption acceptDrift{QStringLiteral("accept-drift"),
                                   QStringLiteral("--changes-only: go on although the exchange was changed since "
                                                  "the ship's last programming in the logbook.")};
    QCommandLineOption dryRun{QStringLiteral("dry-run"),
                              QStringLiteral("--changes-only: list what would be written; send only the reads.")};

    void addTo(QCommandLineParser& parser) const;
};

struct ChangesOnlyChoice {
    bool acceptDrift = false;
    bool dryRun = false;
};

// Returns the exit status: 0 done or nothing to write, 4 the read-back
// differs, 5 the read could not be recorded, 6 refused on drift, or the
// transfers' own.
int programChangesOnly(const Configuration& config, const LinkTarget& target, ChangesOnlyChoice choice,
                       const QString& programmedFile, Logbook& logbook, CommandIo& io);

}  // namespace keelwise::cli
