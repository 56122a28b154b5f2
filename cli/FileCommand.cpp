/*
 * Takes a command from its raw arguments to its own work: the derived class adds its options, the
 * parser reads them, the files are counted and run() gets the result.
 */
#include "FileCommand.h"

#include "CliSupport.h"

namespace keelwise::cli {

FileCommand::FileCommand(QString name, QString summary, CommandHelp help, FileCount files, Application application)
    : Command(std::move(name), std::move(summary), application), help_(std::move(help)), files_(std::move(files))
{
}

int FileCommand::execute(const QStringList& arguments, CommandIo& io)
{
    QCommandLineParser parser;
    const QString statuses = exitStatusHelp(help_.exitStatuses);
    parser.setApplicationDescription(statuses.isEmpty() ? help_.description
                                                        : help_.description + QLatin1Char('\n') + statuses);
    addArguments(parser);
    // A value is the status to end with, so neither the count nor run() is reached.
    if (const std::optional<int> end = parseArguments(parser, arguments, io))
        return *end;
    const QStringList files = parser.positionalArguments();
    // A negative count skips this check, and run() must then cope with a list of any length, even
    // an empty one.
    if (files_.count >= 0 && files.size() != files_.count)
        return usageError(io, files_.wrongCount);
    return run(parser, files, io);
}

}  // namespace keelwise::cli
