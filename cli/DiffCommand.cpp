// keelwise-cli diff: the differences between two configurations, or between
// a configuration and the exchange.
#include "CliSupport.h"
#include "CommandList.h"
#include "LinkCommandSupport.h"
#include "SafeProgramming.h"

#include "compare/DiffJson.h"
#include "compare/DiffText.h"
#include "link/TransferOperation.h"

#include <QJsonDocument>

namespace keelwise::cli {

namespace {

class DiffCommand final : public Command {
public:
    DiffCommand() : Command(QStringLiteral("diff"), QStringLiteral("List the differences between two configurations"))
    {
    }
    int execute(const QStringList& arguments, CommandIo& io) override;
};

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

int DiffCommand::execute(const QStringList& arguments, CommandIo& io)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Lists every difference between A and B, record by record (system, extension n, tie line n,\n"
        "PA line n, PIN ID n, class n), each field named as the windows name it, with both values.\n"
        "Values are compared by what they mean: a flag is on or off, an inactive PIN has no code.\n"
        "With --port instead of B, compares A with what the exchange holds (read into memory,\n"
        "nothing saved), for the fields the exchange stores and the records A holds.\n"
        "Exit status: 0 the same, 1 they differ, 2 usage, file or port error,\n"
        "3 the exchange did not answer, refused the version, or the run was cancelled."));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Give the differences as JSON."));
    parser.addOption(json);
    const LinkOptions link;
    link.addTo(parser);
    parser.addPositionalArgument(QStringLiteral("A"), QStringLiteral("A configuration file (.HCF)."));
    parser.addPositionalArgument(QStringLiteral("B"), QStringLiteral("The other one, unless --port or --com is given."));
    if (const std::optional<int> end = parseArguments(parser, arguments, io))
        return *end;
    const QStringList files = parser.positionalArguments();
    const bool withExchange = parser.isSet(link.port) || parser.isSet(link.com);
    if (files.size() != (withExchange ? 1 : 2))
        return usageError(io, withExchange ? QStringLiteral("diff with the exchange needs exactly one file")
                                           : QStringLiteral("diff needs two files, or one and --port"));

    std::optional<Configuration> a = loadConfiguration(io, files.first());
    if (!a)
        return ExitUsage;
    if (withExchange) {
        const std::optional<LinkTarget> target = linkTarget(parser, link, io);
        if (!target)
            return ExitUsage;
        ReadBackComparison comparison(*a, operationSections(TransferProgramAll));
        const int status = readBack(comparison, *target, io);
        if (status != ExitOk)
            return status;
        const ConfigurationDiff diff = comparison.differences();
        printDiff(io, diff, files.first(), target->describe(), parser.isSet(json));
        return diff.same() ? ExitOk : ExitFindings;
    }
    std::optional<Configuration> b = loadConfiguration(io, files.at(1));
    if (!b)
        return ExitUsage;
    const ConfigurationDiff diff = compareConfigurations(*a, *b);
    printDiff(io, diff, files.first(), files.at(1), parser.isSet(json));
    return diff.same() ? ExitOk : ExitFindings;
}

}  // namespace

std::unique_ptr<Command> makeDiffCommand()
{
    return std::make_unique<DiffCommand>();
}

}  // namespace keelwise::cli
