#pragma once

// --logbook: where the commands that talk to the exchange, and log, keep
// their entries.
#include "Command.h"

#include "logbook/Logbook.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <memory>

namespace keelwise::cli {

// The logbook could not record the run's end after the exchange was
// talked to.
constexpr int ExitNotRecorded = 7;

struct LogbookOption {
    QCommandLineOption logbook{
        QStringLiteral("logbook"),
        QStringLiteral("The logbook: an SQLite FILE, or postgresql://USER@HOST[:PORT]/DB (default: "
                       "KEELWISE_LOGBOOK, else logbook.sqlite in the user's data folder)."),
        QStringLiteral("LOGBOOK")};

    void addTo(QCommandLineParser& parser) const { parser.addOption(logbook); }
};

// Opens the logbook the option (or KEELWISE_LOGBOOK, or the default) names;
// prints why and returns null when it cannot be used.
std::unique_ptr<Logbook> openLogbook(const QCommandLineParser& parser, const LogbookOption& option, CommandIo& io);

}  // namespace keelwise::cli
