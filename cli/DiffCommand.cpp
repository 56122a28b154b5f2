// keelwise-cli diff: the differences between two configurations, or between
// a configuration and the exchange.
#include "CliSupport.h"
#include "CommandList.h"
#include "LinkCommand.h"
#include "LoggedRun.h"

#include "compare/DiffJson.h"
#include "compare/DiffText.h"
#include "link/TransferOperation.h"
#include "safety/ReadBack.h"

#include <QJsonDocument>

namespace keelwise::cli {

namespace {

// Text and JSON come from the same diff, with nameA and nameB labelling the two sides, so both
// modes of the command share this one exit to stdout.
void printDiff(CommandIo& io, const ConfigurationDiff& diff, const QString& nameA, const QString& nameB, bool json)
{
    if (json) {
        io.out << QJsonDocument(diffToJson(diff, nameA, nameB)).toJson(QJsonDocument::Indented);
    } else {
        for (const QString& line : diffLines(diff, nameA, nameB))
            io.out << line << '\n';
    }
    io.out.flush();
}

// What --help says.
CommandHelp diffHelp()
{
    CommandHelp help;
    help.description = QStringLiteral(
        "Lists every difference between A and B, record by record (system, extension n, tie line n,\n"
        "PA line n, PIN ID n, class n), each field named as the windows name it, with both values.\n"
        "Values are compared by what they mean: a flag is on or off, an inactive PIN has no code.\n"
        "With --port instead of B, compares A with what the exchange holds (read into memory,\n"
        "nothing saved), for the fields the exchange stores and the records A holds.");
    // Only the meanings of 0 and 1 are given here; exchangeExitStatuses adds the usage and
    // no-answer statuses shared by commands that talk to the exchange.
    help.exitStatuses = exchangeExitStatuses(
        {{ExitOk, QStringLiteral("the same")}, {ExitFindings, QStringLiteral("they differ")}});
    return help;
}

// Both files, or one and the exchange: counted by the command.
class DiffCommand final : public LinkCommand {
public:
    // The empty FileCount keeps its default of -1, which leaves the counting to run, since the
    // right number depends on whether the exchange is named.
    DiffCommand()
        : LinkCommand(QStringLiteral("diff"), QStringLiteral("List the differences between two configurations"),
                      diffHelp(), {})
    {
    }

private:
    void addCommandArguments(QCommandLineParser& parser) const override
    {
        parser.addOption(json_);
        parser.addPositionalArgument(QStringLiteral("A"), QStringLiteral("A configuration file (.HCF)."));
        parser.addPositionalArgument(QStringLiteral("B"),
                                     QStringLiteral("The other one, unless --port or --com is given."));
    }
    int run(const QCommandLineParser& parser, const QStringList& files, CommandIo& io) override;

    const QCommandLineOption json_{QStringLiteral("json"), QStringLiteral("Give the differences as JSON.")};
};

int DiffCommand::run(const QCommandLineParser& parser, const QStringList& files, CommandIo& io)
{
    // With --port or --com one file is expected, otherwise two. Two files together with --port are
    // therefore a usage error, and no file is silently ignored.
    const bool withExchange = namesExchange(parser);
    if (files.size() != (withExchange ? 1 : 2))
        return usageError(io, withExchange ? QStringLiteral("diff with the exchange needs exactly one file")
                                           : QStringLiteral("diff needs two files, or one and --port"));

    std::optional<Configuration> a = loadConfiguration(io, files.first());
    if (!a)
        return ExitUsage;
    if (withExchange) {
        // The port options and the logbook are checked before the LoggedRun exists, so a mistake
        // in either ends the command before any transfer. target and logbook print their own
        // messages.
        const std::optional<LinkTarget> link = target(parser, io);
        if (!link)
            return ExitUsage;
        const std::unique_ptr<Logbook> book = logbook(parser, io);
        if (!book)
            return ExitUsage;
        // Declared after book and so destroyed before it, which keeps the logbook alive for the
        // whole run. Output from here on goes through logged.io() instead of io.
        LoggedRun logged(*book, LogOperation::Diff, *link, io);
        logged.log().setShip(*a);
        ConsoleTransfers transfers(*link, logged.io());
        const ReadBackOutcome readBack = readBackAndCompare(transfers, *a, TransferOperation::ProgramAll);
        // Recorded before the result is checked, so that a run whose read failed still logs the
        // last version reply.
        logged.log().setExchangeVersion(transfers.lastVersionReply());
        // This check must stay ahead of the lines below: they dereference readBack.exchange and
        // report differences, which need a completed read.
        if (!readBack.readBack())
            return logged.finish(stoppedOutcome(transfers.lastOutcome()), exitStatus(readBack.transfer));
        logged.log().setBefore(*readBack.exchange);
        printDiff(logged.io(), readBack.differences, files.first(), link->port.name(), parser.isSet(json_));
        logged.log().setVerify(readBackWords(readBack));
        // Differences are a finding, not a failure: the outcome becomes Differences and the status
        // 1, matching what the comparison of two files returns.
        const bool same = readBack.differences.same();
        return logged.finish(same ? LogOutcome::Ok : LogOutcome::Differences, same ? ExitOk : ExitFindings,
                             readBackWords(readBack));
    }
    std::optional<Configuration> b = loadConfiguration(io, files.at(1));
    if (!b)
        return ExitUsage;
    // Two files are compared without a port or a logbook, so this path leaves no log entry.
    const ConfigurationDiff diff = compareConfigurations(*a, *b);
    printDiff(io, diff, files.first(), files.at(1), parser.isSet(json_));
    return diff.same() ? ExitOk : ExitFindings;
}

}  // namespace

std::unique_ptr<Command> makeDiffCommand()
{
    return std::make_unique<DiffCommand>();
}

}  // namespace keelwise::cli
