// keelwise-cli verify: reads the exchange back and compares it with a
// configuration file, as program does after sending it.
#include "CliSupport.h"
#include "CommandList.h"
#include "LinkCommandSupport.h"
#include "SafeProgramming.h"

#include "check/ProgrammingCheck.h"
#include "link/TransferOperation.h"

namespace keelwise::cli {

namespace {

class VerifyCommand final : public Command {
public:
    VerifyCommand()
        : Command(QStringLiteral("verify"), QStringLiteral("Compare the exchange with a configuration file"))
    {
    }
    int execute(const QStringList& arguments, CommandIo& io) override;
};

int VerifyCommand::execute(const QStringList& arguments, CommandIo& io)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Reads the exchange's configuration back and compares it, record by record and field by\n"
        "field, with what program would send for FILE (after the check's corrections), for the\n"
        "fields the exchange stores and the records FILE holds. Nothing is sent but read commands;\n"
        "FILE is not changed.\n"
        "Exit status: 0 the exchange holds FILE, 2 usage, file or port error,\n"
        "3 the exchange did not answer, refused the version, or the run was cancelled,\n"
        "4 the exchange differs."));
    const LinkOptions link;
    link.addTo(parser);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The configuration file (.HCF)."));
    if (const std::optional<int> end = parseArguments(parser, arguments, io))
        return *end;
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        return usageError(io, QStringLiteral("verify needs exactly one FILE"));
    const std::optional<LinkTarget> target = linkTarget(parser, link, io);
    if (!target)
        return ExitUsage;
    std::optional<Configuration> config = loadConfiguration(io, files.first());
    if (!config)
        return ExitUsage;
    // Compared with what a programming run sends: the corrected records.
    checkBeforeProgramming(*config);
    return verifyExchange(*config, TransferProgramAll, *target, files.first(), ReadBackBasis::File, io);
}

}  // namespace

std::unique_ptr<Command> makeVerifyCommand()
{
    return std::make_unique<VerifyCommand>();
}

}  // namespace keelwise::cli
