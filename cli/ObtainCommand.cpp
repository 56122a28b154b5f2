// keelwise-cli obtain: reads the exchange's configuration into a file.
#include "CliSupport.h"
#include "CommandList.h"
#include "LinkCommandSupport.h"

#include "config/LoadConfiguration.h"
#include "config/ConfigFile.h"
#include "config/NewConfiguration.h"
#include "config/ProgramFolder.h"
#include "link/TransferOperation.h"

namespace keelwise::cli {

namespace {

std::optional<Configuration> newThreeDigitConfiguration(CommandIo& io)
{
    Configuration config;
    ProgramSettings settings;
    const FileResult result =
        buildNewConfiguration(config, settings, Configuration::MaxSlots, 1, programFolder());
    if (!result.ok()) {
        printMessage(io, result.message);
        return std::nullopt;
    }
    return config;
}

class ObtainCommand final : public Command {
public:
    ObtainCommand() : Command(QStringLiteral("obtain"), QStringLiteral("Read the exchange's configuration into a file")) {}
    int execute(const QStringList& arguments, CommandIo& io) override;
};

int ObtainCommand::execute(const QStringList& arguments, CommandIo& io)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Reads the exchange's configuration and saves it as OUTPUT. The records are read into the\n"
        "configuration of --base FILE (default: a new three-digit configuration), so that what the\n"
        "exchange does not hold (ship's name and notes, classes) comes from there. OUTPUT is written\n"
        "only when the whole configuration has been read. An existing OUTPUT is replaced only with\n"
        "--force; an OUTPUT that cannot be written is refused before anything is sent.\n"
        "Exit status: 0 done, 2 usage, file or port error,\n"
        "3 the exchange did not answer, refused the version, or the run was cancelled."));
    const QCommandLineOption base(QStringLiteral("base"),
                                  QStringLiteral("The configuration to read the exchange's records into."),
                                  QStringLiteral("FILE"));
    parser.addOption(base);
    const QCommandLineOption force({QStringLiteral("f"), QStringLiteral("force")},
                                   QStringLiteral("Replace OUTPUT if it already exists."));
    parser.addOption(force);
    const LinkOptions link;
    link.addTo(parser);
    parser.addPositionalArgument(QStringLiteral("OUTPUT"), QStringLiteral("The configuration file to write."));
    if (const std::optional<int> end = parseArguments(parser, arguments, io))
        return *end;

    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        return usageError(io, QStringLiteral("obtain needs exactly one OUTPUT file"));
    const std::optional<LinkTarget> target = linkTarget(parser, link, io);
    if (!target)
        return ExitUsage;
    // Refused before anything is sent rather than after the whole run.
    if (!checkOutputFile(io, files.first(), parser.isSet(force)))
        return ExitUsage;

    std::optional<Configuration> config =
        parser.isSet(base) ? loadConfiguration(io, parser.value(base)) : newThreeDigitConfiguration(io);
    if (!config)
        return ExitUsage;
    const int status = runTransfer(*config, TransferObtain, *target, io);
    if (status != ExitOk)
        return status;
    // Only a completed run is saved, and it received every record.
    applyObtainedConfiguration(*config, true);
    if (!saveConfiguration(io, *config, files.first()))
        return ExitUsage;
    return ExitOk;
}

}  // namespace

std::unique_ptr<Command> makeObtainCommand()
{
    return std::make_unique<ObtainCommand>();
}

}  // namespace keelwise::cli
