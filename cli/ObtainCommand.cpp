// keelwise-cli obtain: reads the exchange's configuration into a file.
#include "CliSupport.h"
#include "CommandRegistry.h"
#include "LinkCommandSupport.h"

#include "config/ConfigFile.h"
#include "config/NewConfiguration.h"
#include "config/ProgramFolder.h"
#include "link/TransferOperation.h"

namespace keelwise::cli {

namespace {

std::optional<Configuration> newThreeDigitConfiguration()
{
    Configuration config;
    ProgramSettings settings;
    const FileResult result =
        buildNewConfiguration(config, settings, Configuration::MaxSlots, 1, programFolder());
    if (!result.ok()) {
        printMessage(result.message);
        return std::nullopt;
    }
    return config;
}

int runObtain(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Reads the exchange's configuration and saves it as OUTPUT. The records are read into the\n"
        "configuration of --base FILE (default: a new three-digit configuration), so that what the\n"
        "exchange does not hold (ship's name and notes, classes) comes from there. OUTPUT is written\n"
        "only when the whole configuration has been read.\n"
        "Exit status: 0 done, 2 usage, file or port error,\n"
        "3 the exchange did not answer, refused the version, or the run was cancelled."));
    const QCommandLineOption base(QStringLiteral("base"),
                                  QStringLiteral("The configuration to read the exchange's records into."),
                                  QStringLiteral("FILE"));
    parser.addOption(base);
    const LinkOptions link;
    link.addTo(parser);
    parser.addPositionalArgument(QStringLiteral("OUTPUT"), QStringLiteral("The configuration file to write."));
    if (!parseArguments(parser, arguments))
        return ExitUsage;

    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        return usageError(QStringLiteral("obtain needs exactly one OUTPUT file"));
    const std::optional<LinkTarget> target = linkTarget(parser, link);
    if (!target)
        return ExitUsage;
    // Refused before the run rather than after it.
    const FileResult output = checkConfigurationFileTarget(files.first());
    if (!output.ok()) {
        printMessage(output.message, files.first());
        return ExitUsage;
    }

    std::optional<Configuration> config =
        parser.isSet(base) ? loadConfiguration(parser.value(base)) : newThreeDigitConfiguration();
    if (!config)
        return ExitUsage;
    const int status = runTransfer(*config, TransferObtain, *target);
    if (status != ExitOk)
        return status;
    // The numbering received decides the valid range, as it does for a
    // configuration the technician switches over by hand.
    config->applyNumberingLimits();
    config->DocumentChanged = false;
    if (!saveConfiguration(*config, files.first()))
        return ExitUsage;
    return ExitOk;
}

const RegisterCommand registration(QStringLiteral("obtain"),
                                   QStringLiteral("Read the exchange's configuration into a file"), runObtain);

}  // namespace

}  // namespace keelwise::cli
