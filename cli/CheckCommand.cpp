// keelwise-cli check: the consistency check that runs before programming.
#include "CliSupport.h"
#include "CommandList.h"
#include "FileCommand.h"

#include "check/ProgrammingCheck.h"

namespace keelwise::cli {

namespace {

// What --help says.
CommandHelp checkHelp()
{
    CommandHelp help;
    help.description = QStringLiteral(
        "Checks a configuration for extension numbers out of range or used twice, more than one\n"
        "night-bell extension, members and tie-line extensions that name no extension.");
    // These are the statuses that run() returns; a change there has to be made here as well.
    help.exitStatuses = {{ExitOk, QStringLiteral("no errors")},
                         {ExitFindings, QStringLiteral("errors found")},
                         {ExitUsage, usageErrorMeaning(true, false)}};
    return help;
}

// Hands its name, help and file count to the base class. run() takes the first file without
// testing the list, so it depends on the count of one given here.
class CheckCommand final : public FileCommand {
public:
    CheckCommand()
        : FileCommand(QStringLiteral("check"), QStringLiteral("Check a configuration before programming"),
                      checkHelp(), {1, QStringLiteral("check needs exactly one FILE")})
    {
    }

private:
    void addArguments(QCommandLineParser& parser) const override
    {
        // The options are members because run() asks the parser about the same objects.
        parser.addOption(autoChange_);
        parser.addOption(write_);
        parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The configuration file (.HCF)."));
    }
    int run(const QCommandLineParser& parser, const QStringList& files, CommandIo& io) override;

    const QCommandLineOption autoChange_{QStringLiteral("auto-change"),
                                         QStringLiteral("Also renumber the positions not in service, as "
                                                        "programming the exchange does.")};
    const QCommandLineOption write_{QStringLiteral("write"),
                                    QStringLiteral("Save the corrections back to FILE when there are any "
                                                   "(needs --auto-change).")};
};

int CheckCommand::run(const QCommandLineParser& parser, const QStringList& files, CommandIo& io)
{
    // Refused before the file is read, so a wrong call has no effect on it.
    if (parser.isSet(write_) && !parser.isSet(autoChange_))
        return usageError(io, QStringLiteral("--write needs --auto-change"));
    const QString& path = files.first();

    std::optional<Configuration> config = loadConfiguration(io, path);
    // loadConfiguration has already printed the reason; only the status is left to give.
    if (!config)
        return ExitUsage;

    // Corrections are made in the configuration in memory. The file keeps its contents unless the
    // save below is reached.
    const CheckOutcome check = checkWithCorrections(*config, parser.isSet(autoChange_));
    for (const QString& line : check.result.lines())
        io.out << line << '\n';
    // Sends the findings out before anything goes to stderr, so that on a terminal they appear
    // ahead of the note about saving.
    io.out.flush();

    // A correction to a record the file does not hold is no reason to
    // rewrite it.
    if (parser.isSet(write_) && check.corrected) {
        // A failed save outranks the result of the check: the status is then ExitUsage, whether or
        // not errors were found.
        if (!saveConfiguration(io, *config, path))
            return ExitUsage;
        io.err << "keelwise-cli: corrections saved to " << path << Qt::endl;
    }
    // Corrections alone do not count as findings. A configuration that was renumbered and has no
    // errors still ends with ExitOk.
    return check.result.hasErrors() ? ExitFindings : ExitOk;
}

}  // namespace

std::unique_ptr<Command> makeCheckCommand()
{
    return std::make_unique<CheckCommand>();
}

}  // namespace keelwise::cli
