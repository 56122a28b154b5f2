// keelwise-cli program: sends a configuration (or one section of it) to the
// exchange, after the check that the desktop program runs first.
#include "CliSupport.h"
#include "CommandList.h"
#include "LinkCommandSupport.h"
#include "SafeProgramming.h"

#include "check/ProgrammingCheck.h"
#include "link/TransferOperation.h"

#include <map>

namespace keelwise::cli {

namespace {

const std::map<QString, int>& sectionOperations()
{
    static const std::map<QString, int> operations{
        {QStringLiteral("extensions"), TransferExtensionsOnly},
        {QStringLiteral("ties"), TransferTieLinesOnly},
        {QStringLiteral("pas"), TransferPaLinesOnly},
        {QStringLiteral("pins"), TransferPinsOnly},
        {QStringLiteral("system"), TransferSystemOnly},
    };
    return operations;
}

class ProgramCommand final : public Command {
public:
    ProgramCommand() : Command(QStringLiteral("program"), QStringLiteral("Program the exchange with a configuration")) {}
    int execute(const QStringList& arguments, CommandIo& io) override;
};

int ProgramCommand::execute(const QStringList& arguments, CommandIo& io)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Programs the exchange with a configuration: all of it, or one section with --section.\n"
        "The configuration is checked first (with the automatic corrections) and nothing is sent\n"
        "when the check finds errors. Ctrl+C cancels (so do SIGTERM and a hang-up); the exchange\n"
        "then returns to its last user configuration.\n"
        "Exit status: 0 done, 1 refused by the check, 2 usage, file or port error,\n"
        "3 the exchange did not answer, refused the version, or the run was cancelled,\n"
        "4 the exchange read back differs from what was sent, 5 no backup could be taken."));
    const QCommandLineOption section(QStringLiteral("section"),
                                     QStringLiteral("Send one section only: extensions, ties, pas, pins or system."),
                                     QStringLiteral("SECTION"));
    parser.addOption(section);
    const LinkOptions link;
    link.addTo(parser);
    const SafetyOptions safety;
    safety.addTo(parser);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The configuration file (.HCF)."));
    if (const std::optional<int> end = parseArguments(parser, arguments, io))
        return *end;

    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        return usageError(io, QStringLiteral("program needs exactly one FILE"));
    int operation = TransferProgramAll;
    if (parser.isSet(section)) {
        const auto found = sectionOperations().find(parser.value(section).toLower());
        if (found == sectionOperations().end())
            return usageError(io, QStringLiteral("unknown section '%1'").arg(parser.value(section)));
        operation = found->second;
    }
    const std::optional<LinkTarget> target = linkTarget(parser, link, io);
    if (!target)
        return ExitUsage;

    std::optional<Configuration> config = loadConfiguration(io, files.first());
    if (!config)
        return ExitUsage;
    const CheckOutcome check = checkBeforeProgramming(*config);
    if (!check.mayProgram()) {
        for (const QString& line : check.result.lines())
            io.out << line << '\n';
        io.out.flush();
        io.err << "keelwise-cli: " << files.first() << ": the check found errors; nothing was sent" << Qt::endl;
        return ExitFindings;
    }
    if (check.corrected) {
        // What goes to the exchange is the corrected configuration; say so,
        // since the file keeps its own numbers.
        io.err << "keelwise-cli: " << files.first() << ": sending with the check's corrections (the file is unchanged):"
               << Qt::endl;
        for (const QString& line : check.result.lines())
            io.err << "  " << line << '\n';
        io.err.flush();
    }
    return programSafely(*config, operation, *target, safetyPlan(parser, safety, files.first()), files.first(), io);
}

}  // namespace

std::unique_ptr<Command> makeProgramCommand()
{
    return std::make_unique<ProgramCommand>();
}

}  // namespace keelwise::cli
