// keelwise-cli export: one table of a configuration as a CSV file.
#include "CliSupport.h"
#include "CommandList.h"
#include "FileCommand.h"
#include "TableOption.h"

#include "csv/CsvFiles.h"
#include "csv/TableCsv.h"
#include "file/SafeSave.h"

namespace keelwise::cli {

namespace {

// What --help says.
CommandHelp exportHelp()
{
    CommandHelp help;
    help.description = QStringLiteral(
        "Writes one table of FILE as CSV (UTF-8 with a byte order mark): a header row of field names,\n"
        "then one row per record (the used extensions, tie lines and PA lines, all 255 PIN IDs, the\n"
        "classes). import reads such a file back.");
    help.exitStatuses = {{ExitOk, QStringLiteral("done")}, {ExitUsage, usageErrorMeaning(true, false)}};
    return help;
}

class ExportCommand final : public FileCommand {
public:
    ExportCommand()
        : FileCommand(QStringLiteral("export"), QStringLiteral("Write a table of a configuration as CSV"),
                      exportHelp(), {1, QStringLiteral("export needs exactly one FILE")})
    {
    }

private:
    void addArguments(QCommandLineParser& parser) const override
    {
        parser.addOption(table_.option);
        parser.addOption(output_);
        parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The configuration file (.HCF)."));
    }
    int run(const QCommandLineParser& parser, const QStringList& files, CommandIo& io) override;

    const TableOption table_;
    const QCommandLineOption output_{QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                     QStringLiteral("The CSV file to write (default: stdout)."),
                                     QStringLiteral("OUT.csv")};
};

int ExportCommand::run(const QCommandLineParser& parser, const QStringList& files, CommandIo& io)
{
    const std::optional<CsvTable> which = table_.read(parser, io);
    if (!which)
        return ExitUsage;
    const std::optional<Configuration> config = loadConfiguration(io, files.first());
    if (!config)
        return ExitUsage;

    const QByteArray csv = exportTableCsv(*config, *which);
    if (!parser.isSet(output_)) {
        // The stream writes UTF-8; fromUtf8 drops the byte order mark, so
        // it goes in as a character.
        io.out << QChar(0xFEFF) << QString::fromUtf8(csv);
        io.out.flush();
        return ExitOk;
    }
    const QString path = parser.value(output_);
    // A slip of the keyboard must not put the CSV over the configuration.
    if (path.isEmpty())
        return usageError(io, QStringLiteral("-o needs a file name"));
    if (isSameExistingFile(files.first(), path))
        return usageError(io, QStringLiteral("-o needs a file other than the configuration"));
    // An earlier export is replaced; a path that cannot take the file is
    // refused with the reason.
    if (!checkOutputFile(io, path, true))
        return ExitUsage;
    const SaveResult saved = saveFileSafely(path, csv);
    if (!saved.ok()) {
        io.err << "keelwise-cli: " << path << ": " << saved.reason << Qt::endl;
        return ExitUsage;
    }
    return ExitOk;
}

}  // namespace

std::unique_ptr<Command> makeExportCommand()
{
    return std::make_unique<ExportCommand>();
}

}  // namespace keelwise::cli
