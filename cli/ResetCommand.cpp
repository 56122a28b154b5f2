// keelwise-cli reset: returns the exchange to its factory or last user
// configuration.
#include "CliSupport.h"
#include "CommandList.h"
#include "LinkCommandSupport.h"

#include "link/TransferOperation.h"

namespace keelwise::cli {

namespace {

class ResetCommand final : public Command {
public:
    ResetCommand() : Command(QStringLiteral("reset"), QStringLiteral("Reset the exchange to its factory or last configuration")) {}
    int execute(const QStringList& arguments, CommandIo& io) override;
};

int ResetCommand::execute(const QStringList& arguments, CommandIo& io)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Tells the exchange to return to its factory configuration (--factory) or to its last user\n"
        "configuration (--last). The exchange sends no answer to either command.\n"
        "Exit status: 0 done, 2 usage or port error."));
    const QCommandLineOption factory(QStringLiteral("factory"),
                                     QStringLiteral("Reset to the factory configuration."));
    const QCommandLineOption last(QStringLiteral("last"),
                                  QStringLiteral("Reset to the last user configuration."));
    parser.addOption(factory);
    parser.addOption(last);
    const LinkOptions link;
    link.addTo(parser);
    if (const std::optional<int> end = parseArguments(parser, arguments, io))
        return *end;

    if (!parser.positionalArguments().isEmpty())
        return usageError(io, QStringLiteral("reset takes no file"));
    if (parser.isSet(factory) == parser.isSet(last))
        return usageError(io, QStringLiteral("give either --factory or --last"));
    const std::optional<LinkTarget> target = linkTarget(parser, link, io);
    if (!target)
        return ExitUsage;

    Configuration unused;
    return runTransfer(unused, parser.isSet(factory) ? TransferResetFactory : TransferResetLastUser, *target, io);
}

}  // namespace

std::unique_ptr<Command> makeResetCommand()
{
    return std::make_unique<ResetCommand>();
}

}  // namespace keelwise::cli
