/*
 * Gives commands that talk to the exchange their shared port and logbook options, and turns the
 * parsed values into a link target and an open logbook.
 */
#include "LinkCommand.h"

namespace keelwise::cli {

void LinkCommand::addArguments(QCommandLineParser& parser) const
{
    // This order is the order --help lists the options in.
    addCommandArguments(parser);
    link_.addTo(parser);
    addArgumentsAfterPort(parser);
    logbook_.addTo(parser);
}

std::optional<LinkTarget> LinkCommand::target(const QCommandLineParser& parser, CommandIo& io) const
{
    return linkTarget(parser, link_, io);
}

std::unique_ptr<Logbook> LinkCommand::logbook(const QCommandLineParser& parser, CommandIo& io) const
{
    return openLogbook(parser, logbook_, io);
}

bool LinkCommand::namesExchange(const QCommandLineParser& parser) const
{
    return parser.isSet(link_.port) || parser.isSet(link_.com);
}

}  // namespace keelwise::cli
