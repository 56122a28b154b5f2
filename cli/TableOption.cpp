/*
 * Looks the --table word up by name and, when that fails, lists the accepted names in the usage
 * error.
 */
#include "TableOption.h"

#include "CliSupport.h"

namespace keelwise::cli {

std::optional<CsvTable> TableOption::read(const QCommandLineParser& parser, CommandIo& io) const
{
    const std::optional<CsvTable> table = csvTableFromName(parser.value(option));
    if (!table)
        usageError(io, QStringLiteral("--table needs one of ") + csvTableNameList());
    return table;
}

}  // namespace keelwise::cli
