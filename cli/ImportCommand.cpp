// keelwise-cli import: replaces records of a configuration from a CSV file.
#include "CliSupport.h"
#include "CommandList.h"
#include "FileCommand.h"
#include "TableOption.h"

#include "csv/CsvFiles.h"
#include "csv/TableCsv.h"

namespace keelwise::cli {

namespace {

// What --help says.
CommandHelp importHelp()
{
    CommandHelp help;
    help.description = QStringLiteral(
        "Reads a CSV file of one table (as export writes it; UTF-8 with or without a byte order\n"
        "mark, or Windows-1252), checks every row against the rules the editors apply, and replaces\n"
        "the records it names in FILE. A file with any problem is refused whole, with the row, the\n"
        "column and the reason of the first one, and FILE is left as it was.");
    // Status 1 means the CSV was read but its content was refused; a file that cannot be read or
    // saved gives 2, so scripts can tell the two apart.
    help.exitStatuses = {{ExitOk, QStringLiteral("done")},
                         {ExitFindings, QStringLiteral("the CSV was refused")},
                         {ExitUsage, usageErrorMeaning(true, false)}};
    return help;
}

// The count of 2 passed to the base class is checked before run is called, which is why run can
// use files.first() and files.at(1) without testing the size.
class ImportCommand final : public FileCommand {
public:
    ImportCommand()
        : FileCommand(QStringLiteral("import"), QStringLiteral("Replace records of a configuration from CSV"),
                      importHelp(), {2, QStringLiteral("import needs FILE and IN.csv")})
    {
    }

private:
    void addArguments(QCommandLineParser& parser) const override
    {
        parser.addOption(table_.option);
        parser.addPositionalArgument(QStringLiteral("FILE"),
                                     QStringLiteral("The configuration file (.HCF) to change."));
        parser.addPositionalArgument(QStringLiteral("IN.csv"), QStringLiteral("The CSV file to read."));
    }
    int run(const QCommandLineParser& parser, const QStringList& files, CommandIo& io) override;

    const TableOption table_;
};

int ImportCommand::run(const QCommandLineParser& parser, const QStringList& files, CommandIo& io)
{
    const std::optional<CsvTable> which = table_.read(parser, io);
    if (!which)
        return ExitUsage;
    // This copy in memory is what the import changes; the file on disk stays as it is until
    // saveConfiguration.
    std::optional<Configuration> config = loadConfiguration(io, files.first());
    if (!config)
        return ExitUsage;
    const CsvFileRead csv = readCsvFile(files.at(1));
    if (!csv.ok()) {
        io.err << "keelwise-cli: " << files.at(1) << ": " << csv.reason << Qt::endl;
        return ExitUsage;
    }
    // Changes config in place. On a refusal the function returns without saving, so whatever state
    // config is in, FILE keeps its old content.
    const CsvImportResult result = importTableCsv(*config, *which, csv.bytes);
    if (!result.ok) {
        io.err << "keelwise-cli: " << files.at(1) << ": " << result.describe() << "; " << files.first()
               << " is unchanged" << Qt::endl;
        return ExitFindings;
    }
    // The only write to FILE, reached after the whole table was accepted. saveConfiguration prints
    // its own failure, so only the status is returned.
    if (!saveConfiguration(io, *config, files.first()))
        return ExitUsage;
    // The success line comes after the save, so it is not printed for an import that did not reach
    // the disk.
    io.err << "keelwise-cli: " << files.first() << ": " << result.describe() << Qt::endl;
    return ExitOk;
}

}  // namespace

std::unique_ptr<Command> makeImportCommand()
{
    return std::make_unique<ImportCommand>();
}

}  // namespace keelwise::cli
