// keelwise-cli check: the consistency check that runs before programming.
#include "CliSupport.h"
#include "CommandRegistry.h"

#include "check/ConsistencyCheck.h"
#include "config/ConfigFile.h"

namespace keelwise::cli {

namespace {

int runCheck(const QStringList& arguments)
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
    if (!parseArguments(parser, arguments))
        return ExitUsage;

    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        return usageError(QStringLiteral("check needs exactly one FILE"));
    if (parser.isSet(write) && !parser.isSet(autoChange))
        return usageError(QStringLiteral("--write needs --auto-change"));
    const QString& path = files.first();

    std::optional<Configuration> config = loadConfiguration(path);
    if (!config)
        return ExitUsage;

    // Compared as the bytes that would be saved: a correction to a record
    // the file does not hold is no reason to rewrite it.
    const QByteArray before = configurationBytes(*config);
    const CheckResult result = CheckConfiguration(*config, parser.isSet(autoChange));
    for (const QString& line : result.lines())
        out() << line << '\n';
    out().flush();

    if (parser.isSet(write) && configurationBytes(*config) != before) {
        if (!saveConfiguration(*config, path))
            return ExitUsage;
        err() << "keelwise-cli: corrections saved to " << path << Qt::endl;
    }
    return result.hasErrors() ? ExitFindings : ExitOk;
}

const RegisterCommand registration(QStringLiteral("check"),
                                   QStringLiteral("Check a configuration before programming"), runCheck);

}  // namespace

}  // namespace keelwise::cli
