// keelwise-cli reset: returns the exchange to its factory or last user
// configuration.
#include "CliSupport.h"
#include "CommandRegistry.h"
#include "LinkCommandSupport.h"

#include "link/TransferOperation.h"

namespace keelwise::cli {

namespace {

int runReset(const QStringList& arguments)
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
    if (!parseArguments(parser, arguments))
        return ExitUsage;

    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("reset takes no file"));
    if (parser.isSet(factory) == parser.isSet(last))
        return usageError(QStringLiteral("give either --factory or --last"));
    const std::optional<LinkTarget> target = linkTarget(parser, link);
    if (!target)
        return ExitUsage;

    Configuration unused;
    return runTransfer(unused, parser.isSet(factory) ? TransferResetFactory : TransferResetLastUser, *target);
}

const RegisterCommand registration(QStringLiteral("reset"),
                                   QStringLiteral("Reset the exchange to its factory or last configuration"),
                                   runReset);

}  // namespace

}  // namespace keelwise::cli
