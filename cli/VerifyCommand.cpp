// keelwise-cli verify: reads the exchange back and compares it with a
// configuration file, as program does after sending it.
#include "CliSupport.h"
#include "CommandList.h"
#include "LinkCommand.h"
#include "LoggedRun.h"
#include "SafeProgramming.h"

#include "check/ProgrammingCheck.h"
#include "link/TransferOperation.h"

namespace keelwise::cli {

namespace {

// What --help says.
CommandHelp verifyHelp()
{
    CommandHelp help;
    help.description = QStringLiteral(
        "Reads the exchange's configuration back and compares it, record by record and field by\n"
        "field, with what program would send for FILE (after the check's corrections), for the\n"
        "fields the exchange stores and the records FILE holds. Nothing is sent but read commands;\n"
        "FILE is not changed.");
    help.exitStatuses = exchangeExitStatuses({{ExitOk, QStringLiteral("the exchange holds FILE")}},
                                             {{ExitVerifyDifferences, QStringLiteral("the exchange differs")}});
    return help;
}

class VerifyCommand final : public LinkCommand {
public:
    // The count of 1 is what lets run take files.first() without testing for an empty list.
    VerifyCommand()
        : LinkCommand(QStringLiteral("verify"), QStringLiteral("Compare the exchange with a configuration file"),
                      verifyHelp(), {1, QStringLiteral("verify needs exactly one FILE")})
    {
    }

private:
    void addCommandArguments(QCommandLineParser& parser) const override
    {
        parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The configuration file (.HCF)."));
    }
    int run(const QCommandLineParser& parser, const QStringList& files, CommandIo& io) override;
};

// The link options, FILE and the logbook are settled first, each failure ending with ExitUsage, so
// a bad call stops before the exchange is read.
int VerifyCommand::run(const QCommandLineParser& parser, const QStringList& files, CommandIo& io)
{
    const std::optional<LinkTarget> link = target(parser, io);
    if (!link)
        return ExitUsage;
    // Not const, because the check below corrects this copy in memory; FILE itself stays as it
    // was.
    std::optional<Configuration> config = loadConfiguration(io, files.first());
    if (!config)
        return ExitUsage;
    // Declared ahead of the logged run, which is given *book, so that it is destroyed after it.
    const std::unique_ptr<Logbook> book = logbook(parser, io);
    if (!book)
        return ExitUsage;
    // Compared with what a programming run sends: the corrected records.
    checkBeforeProgramming(*config);
    LoggedRun logged(*book, LogOperation::Verify, *link, io);
    logged.log().setShip(*config);
    ConsoleTransfers transfers(*link, logged.io());
    // ProgramAll only chooses what is compared, namely what a full programming run would send;
    // nothing is programmed here.
    const ReadBackOutcome readBack = readBackAndCompare(transfers, *config, TransferOperation::ProgramAll);
    logged.log().setExchangeVersion(transfers.lastVersionReply());
    // Without a configuration read back there is nothing to record as the exchange's state, and
    // dereferencing it would be undefined.
    if (readBack.exchange)
        logged.log().setBefore(*readBack.exchange);
    const int status = printReadBack(readBack, *link, files.first(), ReadBackBasis::File, logged.io());
    logged.log().setVerify(readBackWords(readBack));
    // The log's outcome combines the comparison with how the last transfer ended, while status is
    // the exit code already chosen by printReadBack, such as 4 when a record differs.
    return logged.finish(readBackOutcome(readBack, transfers.lastOutcome()), status);
}

}  // namespace

std::unique_ptr<Command> makeVerifyCommand()
{
    return std::make_unique<VerifyCommand>();
}

}  // namespace keelwise::cli
