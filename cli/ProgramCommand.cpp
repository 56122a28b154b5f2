// keelwise-cli program: sends a configuration (or one section of it) to the
// exchange, after the check that the desktop program runs first.
#include "CliSupport.h"
#include "CommandList.h"
#include "LinkCommand.h"
#include "LogbookOption.h"
#include "ChangesOnlyProgramming.h"
#include "SafeProgramming.h"

#include "check/ProgrammingCheck.h"
#include "link/TransferOperation.h"

#include <map>

namespace keelwise::cli {

namespace {

// Maps the words of --section to transfers. The keys must be lower case, since run() lowers the
// user's word before it looks it up, and a new one also belongs in the help text of section_. The
// map is built on the first call and lives on, so the returned reference stays valid.
const std::map<QString, TransferOperation>& sectionOperations()
{
    static const std::map<QString, TransferOperation> operations{
        {QStringLiteral("extensions"), TransferOperation::ExtensionsOnly},
        {QStringLiteral("ties"), TransferOperation::TieLinesOnly},
        {QStringLiteral("pas"), TransferOperation::PaLinesOnly},
        {QStringLiteral("pins"), TransferOperation::PinsOnly},
        {QStringLiteral("system"), TransferOperation::SystemOnly},
    };
    return operations;
}

// What --help says.
CommandHelp programHelp()
{
    CommandHelp help;
    help.description = QStringLiteral(
        "Programs the exchange with a configuration: all of it, or one section with --section.\n"
        "The configuration is checked first (with the automatic corrections) and nothing is sent\n"
        "when the check finds errors. Ctrl+C cancels (so do SIGTERM and a hang-up); the exchange\n"
        "then returns to its last user configuration. With --changes-only the exchange is read\n"
        "first (the backup, kept in the logbook) and compared with what the ship's last programming\n"
        "in the logbook sent: a change made on board since stops the run before any write, unless\n"
        "--accept-drift. Then only the records that differ are written and read back.");
    help.exitStatuses = exchangeExitStatuses(
        {{ExitOk, QStringLiteral("done")}, {ExitFindings, QStringLiteral("refused by the check")}},
        {{ExitVerifyDifferences, QStringLiteral("the exchange read back differs from what was sent")},
         {ExitNoBackup, QStringLiteral("no backup could be taken (or the logbook could not record it)")},
         {ExitDrift, QStringLiteral("--changes-only: refused, the exchange was changed since its last programming")},
         {ExitNotRecorded, QStringLiteral("the logbook could not record the run's end")}});
    return help;
}

// Gathers and checks the arguments, then leaves the sending and the logbook entry to
// programSafely() or programChangesOnly().
class ProgramCommand final : public LinkCommand {
public:
    ProgramCommand()
        : LinkCommand(QStringLiteral("program"), QStringLiteral("Program the exchange with a configuration"),
                      programHelp(), {1, QStringLiteral("program needs exactly one FILE")})
    {
    }

private:
    void addCommandArguments(QCommandLineParser& parser) const override
    {
        parser.addOption(section_);
        parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The configuration file (.HCF)."));
    }
    // The option objects registered here are the ones run() later asks the parser about, so both
    // groups are kept as members.
    void addArgumentsAfterPort(QCommandLineParser& parser) const override
    {
        safety_.addTo(parser);
        changesOnly_.addTo(parser);
    }
    int run(const QCommandLineParser& parser, const QStringList& files, CommandIo& io) override;

    const QCommandLineOption section_{QStringLiteral("section"),
                                      QStringLiteral("Send one section only: extensions, ties, pas, pins or system."),
                                      QStringLiteral("SECTION")};
    const SafetyOptions safety_;
    const ChangesOnlyOptions changesOnly_;
};

// Goes from the cheapest refusal to the dearest: option combinations, port, file, logbook, then
// the programming check. Nothing is sent until one of the two calls at the end.
int ProgramCommand::run(const QCommandLineParser& parser, const QStringList& files, CommandIo& io)
{
    TransferOperation operation = TransferOperation::ProgramAll;
    if (parser.isSet(section_)) {
        // "Pins" is lowered to "pins" and gives PinsOnly. A word not in the map, the empty one
        // included, is a usage error and does not fall back to programming everything.
        const auto found = sectionOperations().find(parser.value(section_).toLower());
        if (found == sectionOperations().end())
            return usageError(io, QStringLiteral("unknown section '%1'").arg(parser.value(section_)));
        operation = found->second;
    }
    const bool changesOnly = parser.isSet(changesOnly_.changesOnly);
    // Refused rather than ignored: a user who gives --dry-run alone expects that nothing is
    // written, while the run would program the exchange.
    if (!changesOnly && (parser.isSet(changesOnly_.acceptDrift) || parser.isSet(changesOnly_.dryRun)))
        return usageError(io, QStringLiteral("--accept-drift and --dry-run go with --changes-only"));
    if (changesOnly && parser.isSet(section_))
        return usageError(io, QStringLiteral("--changes-only writes what differs in any section; leave out --section"));
    // These options would contradict or repeat what a changes-only run does by itself.
    if (changesOnly && (parser.isSet(safety_.noVerify) || parser.isSet(safety_.backup)))
        return usageError(io, QStringLiteral("--changes-only always reads the exchange before (its backup, kept in "
                                             "the logbook) and after; leave out --backup and --no-verify"));
    const std::optional<LinkTarget> link = target(parser, io);
    if (!link)
        return ExitUsage;

    // Not const, because the check below may correct it, and the corrected object is what is sent.
    std::optional<Configuration> config = loadConfiguration(io, files.first());
    if (!config)
        return ExitUsage;
    const std::unique_ptr<Logbook> book = logbook(parser, io);
    if (!book)
        return ExitUsage;
    const CheckOutcome check = checkBeforeProgramming(*config);
    // The findings go to stdout and the refusal to stderr, so that a redirected report holds just
    // the findings. No LoggedRun has been started at this point.
    if (!check.mayProgram()) {
        for (const QString& line : check.result.lines())
            io.out << line << '\n';
        io.out.flush();
        io.err << "keelwise-cli: " << files.first() << ": the check found errors; nothing was sent" << Qt::endl;
        return ExitFindings;
    }
    // Corrections do not stop the run, so they are told on stderr before the first transfer.
    if (check.corrected) {
        // What goes to the exchange is the corrected configuration; say so,
        // since the file keeps its own numbers.
        io.err << "keelwise-cli: " << files.first() << ": sending with the check's corrections (the file is unchanged):"
               << Qt::endl;
        for (const QString& line : check.result.lines())
            io.err << "  " << line << '\n';
        io.err.flush();
    }
    // The chosen operation is not passed on; it is still ProgramAll here, since --section was
    // refused together with --changes-only.
    if (changesOnly)
        return programChangesOnly(*config, *link,
                                  {parser.isSet(changesOnly_.acceptDrift), parser.isSet(changesOnly_.dryRun)},
                                  files.first(), *book, io);
    // The plan is made from the options now, and programSafely() checks it before it starts its
    // entry.
    return programSafely(*config, operation, *link, safetyPlan(parser, safety_, files.first()), files.first(), *book,
                         io);
}

}  // namespace

std::unique_ptr<Command> makeProgramCommand()
{
    return std::make_unique<ProgramCommand>();
}

}  // namespace keelwise::cli
