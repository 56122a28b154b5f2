// keelwise-cli obtain: reads the exchange's configuration into a file.
#include "CliSupport.h"
#include "CommandList.h"
#include "LinkCommand.h"
#include "LoggedRun.h"

#include "file/LoadConfiguration.h"
#include "file/ProgramFolder.h"
#include "link/TransferOperation.h"

namespace keelwise::cli {

namespace {

// Supplies the starting configuration when --base is not given. On failure the message is printed
// here and nullopt returned, so run() has nothing more to say before it gives up with ExitUsage.
// The settings are needed for the call alone and are dropped on return.
std::optional<Configuration> newObtainConfiguration(CommandIo& io)
{
    Configuration config;
    ProgramSettings settings;
    const FileResult result = buildObtainConfiguration(config, settings, programFolder());
    if (!result.ok()) {
        printMessage(io, result.message);
        return std::nullopt;
    }
    return config;
}

// What --help says.
CommandHelp obtainHelp()
{
    CommandHelp help;
    help.description = QStringLiteral(
        "Reads the exchange's configuration and saves it as OUTPUT. The records are read into the\n"
        "configuration of --base FILE (default: a new three-digit configuration), so that what the\n"
        "exchange does not hold (ship's name and notes, classes) comes from there. OUTPUT is written\n"
        "only when the whole configuration has been read. An existing OUTPUT is replaced only with\n"
        "--force; an OUTPUT that cannot be written is refused before anything is sent.");
    help.exitStatuses = exchangeExitStatuses({{ExitOk, QStringLiteral("done")}});
    return help;
}

class ObtainCommand final : public LinkCommand {
public:
    ObtainCommand()
        : LinkCommand(QStringLiteral("obtain"), QStringLiteral("Read the exchange's configuration into a file"),
                      obtainHelp(), {1, QStringLiteral("obtain needs exactly one OUTPUT file")})
    {
    }

private:
    void addCommandArguments(QCommandLineParser& parser) const override
    {
        parser.addOption(base_);
        parser.addOption(force_);
        parser.addPositionalArgument(QStringLiteral("OUTPUT"), QStringLiteral("The configuration file to write."));
    }
    int run(const QCommandLineParser& parser, const QStringList& files, CommandIo& io) override;

    const QCommandLineOption base_{QStringLiteral("base"),
                                   QStringLiteral("The configuration to read the exchange's records into."),
                                   QStringLiteral("FILE")};
    const QCommandLineOption force_{{QStringLiteral("f"), QStringLiteral("force")},
                                    QStringLiteral("Replace OUTPUT if it already exists.")};
};

// Whatever can be refused is refused first: target, OUTPUT, base configuration and logbook each
// return ExitUsage before any transfer object exists. OUTPUT is written after the last record is
// in, so a failed or cancelled run leaves an existing file as it was.
int ObtainCommand::run(const QCommandLineParser& parser, const QStringList& files, CommandIo& io)
{
    const std::optional<LinkTarget> link = target(parser, io);
    if (!link)
        return ExitUsage;
    // Refused before anything is sent rather than after the whole run.
    if (!checkOutputFile(io, files.first(), parser.isSet(force_)))
        return ExitUsage;

    // The transfer reads into this object, so whatever it does not overwrite keeps the value from
    // the base.
    std::optional<Configuration> config =
        parser.isSet(base_) ? loadConfiguration(io, parser.value(base_)) : newObtainConfiguration(io);
    if (!config)
        return ExitUsage;
    const std::unique_ptr<Logbook> book = logbook(parser, io);
    if (!book)
        return ExitUsage;
    // From here on, output goes through logged.io() and not io: the last line said there becomes
    // the entry's message when finish() is given none.
    LoggedRun logged(*book, LogOperation::Obtain, *link, io);
    ConsoleTransfers transfers(*link, logged.io());
    const TransferEnd end = transfers.run(*config, TransferOperation::Obtain);
    // Set before the end is looked at, so that the entry of a stopped run gets it too.
    logged.log().setExchangeVersion(transfers.lastVersionReply());
    if (end != TransferEnd::Completed)
        return logged.finish(stoppedOutcome(transfers.lastOutcome()), exitStatus(end));
    // Only a completed run is saved, and it received every record.
    applyObtainedConfiguration(*config, true);
    // Both follow applyObtainedConfiguration(), so that the entry describes the same configuration
    // that is saved below, and both precede the save, so that the entry still has it when OUTPUT
    // cannot be written.
    logged.log().setShip(*config);
    logged.log().setBefore(*config);
    // The exchange was read, but without the file the run has failed; saveConfiguration() gets the
    // logged streams, so what it says there can become the entry's message.
    if (!saveConfiguration(logged.io(), *config, files.first()))
        return logged.finish(LogOutcome::Failed, ExitUsage);
    return logged.finish(LogOutcome::Ok, ExitOk, QStringLiteral("saved as %1").arg(files.first()));
}

}  // namespace

std::unique_ptr<Command> makeObtainCommand()
{
    return std::make_unique<ObtainCommand>();
}

}  // namespace keelwise::cli
