// keelwise-cli reset: returns the exchange to its factory or last user
// configuration.
#include "CliSupport.h"
#include "CommandList.h"
#include "LinkCommand.h"
#include "LoggedRun.h"

#include "link/TransferOperation.h"

namespace keelwise::cli {

namespace {

// What --help says.
CommandHelp resetHelp()
{
    CommandHelp help;
    help.description = QStringLiteral(
        "Tells the exchange to return to its factory configuration (--factory) or to its last user\n"
        "configuration (--last). The exchange sends no answer to either command.");
    help.exitStatuses = {{ExitOk, QStringLiteral("done")}, {ExitUsage, usageErrorMeaning(false, true)}};
    return help;
}

// Takes no file, and works without a default: the user has to name the configuration to return to.
class ResetCommand final : public LinkCommand {
public:
    ResetCommand()
        : LinkCommand(QStringLiteral("reset"), QStringLiteral("Reset the exchange to its factory or last configuration"),
                      resetHelp(), {0, QStringLiteral("reset takes no file")})
    {
    }

private:
    void addCommandArguments(QCommandLineParser& parser) const override
    {
        parser.addOption(factory_);
        parser.addOption(last_);
    }
    int run(const QCommandLineParser& parser, const QStringList& files, CommandIo& io) override;

    const QCommandLineOption factory_{QStringLiteral("factory"), QStringLiteral("Reset to the factory configuration.")};
    const QCommandLineOption last_{QStringLiteral("last"), QStringLiteral("Reset to the last user configuration.")};
};

int ResetCommand::run(const QCommandLineParser& parser, const QStringList& /*files*/, CommandIo& io)
{
    // The two flags are equal both when neither is given and when both are, so this one test
    // refuses either case and lets exactly one through.
    if (parser.isSet(factory_) == parser.isSet(last_))
        return usageError(io, QStringLiteral("give either --factory or --last"));
    const std::optional<LinkTarget> link = target(parser, io);
    if (!link)
        return ExitUsage;

    const std::unique_ptr<Logbook> book = logbook(parser, io);
    if (!book)
        return ExitUsage;
    // The transfer call takes a configuration for every operation. A reset gets an empty one, and
    // nothing is read from it afterwards.
    Configuration unused;
    const bool factory = parser.isSet(factory_);
    // The same flag picks the transfer here and the logbook operation below; the two must agree,
    // or the entry would name the other reset.
    const TransferOperation reset = factory ? TransferOperation::ResetFactory : TransferOperation::ResetLastUser;
    LoggedRun logged(*book, factory ? LogOperation::ResetFactory : LogOperation::ResetLastUser, *link, io);
    ConsoleTransfers transfers(*link, logged.io());
    const TransferEnd end = transfers.run(unused, reset);
    // As the exchange does not answer a reset, Completed tells that the command went out, not that
    // the exchange has returned to that configuration. The message given to finish() therefore
    // speaks of sending.
    if (end != TransferEnd::Completed)
        return logged.finish(stoppedOutcome(transfers.lastOutcome()), exitStatus(end));
    return logged.finish(LogOutcome::Ok, ExitOk, resetSentWords(reset));
}

}  // namespace

std::unique_ptr<Command> makeResetCommand()
{
    return std::make_unique<ResetCommand>();
}

}  // namespace keelwise::cli
