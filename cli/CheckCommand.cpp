// keelwise-cli check: the consistency check that runs before programming.
#include "CliSupport.h"
#include "CommandList.h"

#include "check/ProgrammingCheck.h"

namespace keelwise::cli {

namespace {

class CheckCommand final : public Command {
public:
    CheckCommand() : Command(QStringLiteral("check"), QStringLiteral("Check a configuration before programming")) {}
    int execute(const QStringList& arguments, CommandIo& io) override;
};

int CheckCommand::execute(const QStringList& arguments, CommandIo& io)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Checks a configuration for extension numbers out of range or used twice, more than one\n"
        "night-bell extension, members and tie-line extensions that name no extension.\n"
        "Exit status: 0 no errors, 1 errors found, 2 usage or file error."));
    const QCommandLineOption autoChange(QStringLiteral("auto-change"),
                                        QStringLiteral("Also renumber the positions not in service, as "
                                                       "programming the exchange does."));
    const QCommandLineOption write(QStringLiteral("write"),
                                   QStringLiteral("Save the corrections back to FILE when there are any "
                                                  "(needs --auto-change)."));
    parser.addOption(autoChange);
    parser.addOption(write);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The configuration file (.HCF)."));
    if (const std::optional<int> end = parseArguments(parser, arguments, io))
        return *end;

    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        return usageError(io, QStringLiteral("check needs exactly one FILE"));
    if (parser.isSet(write) && !parser.isSet(autoChange))
        return usageError(io, QStringLiteral("--write needs --auto-change"));
    const QString& path = files.first();

    std::optional<Configuration> config = loadConfiguration(io, path);
    if (!config)
        return ExitUsage;

    const CheckOutcome check = checkWithCorrections(*config, parser.isSet(autoChange));
    for (const QString& line : check.result.lines())
        io.out << line << '\n';
    io.out.flush();

    // A correction to a record the file does not hold is no reason to
    // rewrite it.
    if (parser.isSet(write) && check.corrected) {
        if (!saveConfiguration(io, *config, path))
            return ExitUsage;
        io.err << "keelwise-cli: corrections saved to " << path << Qt::endl;
    }
    return check.result.hasErrors() ? ExitFindings : ExitOk;
}

}  // namespace

std::unique_ptr<Command> makeCheckCommand()
{
    return std::make_unique<CheckCommand>();
}

}  // namespace keelwise::cli
