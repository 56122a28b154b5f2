#pragma once

// --table of export and import: which table of a configuration.
#include "Command.h"

#include "csv/TableColumns.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <optional>

namespace keelwise::cli {

struct TableOption {
    QCommandLineOption option{QStringLiteral("table"),
                              QStringLiteral("The table: extensions, ties, pas, pins or classes."),
                              QStringLiteral("TABLE")};

    // The table named; prints the usage error and returns nothing for a
    // missing or unknown one.
    std::optional<CsvTable> read(const QCommandLineParser& parser, CommandIo& io) const;
};

}  // namespace keelwise::cli
