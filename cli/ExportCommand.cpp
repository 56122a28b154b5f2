// keelwise-cli export: one table of a configuration as a CSV file.
#include "CliSupport.h"
#include "CommandList.h"

#include "config/SafeSave.h"
#include "csv/TableCsv.h"

#include <QFileInfo>

namespace keelwise::cli {

namespace {

class ExportCommand final : public Command {
public:
    ExportCommand() : Command(QStringLiteral("export"), QStringLiteral("Write a table of a configuration as CSV")) {}
    int execute(const QStringList& arguments, CommandIo& io) override;
};

int ExportCommand::execute(const QStringList& arguments, CommandIo& io)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes one table of FILE as CSV (UTF-8 with a byte order mark): a header row of field names,\n"
        "then one row per record (the used extensions, tie lines and PA lines, all 255 PIN IDs, the\n"
        "classes). import reads such a file back.\n"
        "Exit status: 0 done, 2 usage or file error."));
    const QCommandLineOption table(QStringLiteral("table"),
                                   QStringLiteral("The table: extensions, ties, pas, pins or classes."),
                                   QStringLiteral("TABLE"));
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("The CSV file to write (default: stdout)."),
                                    QStringLiteral("OUT.csv"));
    parser.addOption(table);
    parser.addOption(output);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The configuration file (.HCF)."));
    if (const std::optional<int> end = parseArguments(parser, arguments, io))
        return *end;
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        return usageError(io, QStringLiteral("export needs exactly one FILE"));
    const std::optional<CsvTable> which = csvTableFromName(parser.value(table));
    if (!which)
        return usageError(io, QStringLiteral("--table needs one of extensions, ties, pas, pins, classes"));
    const std::optional<Configuration> config = loadConfiguration(io, files.first());
    if (!config)
        return ExitUsage;

    const QByteArray csv = exportTableCsv(*config, *which);
    if (!parser.isSet(output)) {
        // The stream writes UTF-8; fromUtf8 drops the byte order mark, so
        // it goes in as a character.
        io.out << QChar(0xFEFF) << QString::fromUtf8(csv);
        io.out.flush();
        return ExitOk;
    }
    const QString path = parser.value(output);
    // A slip of the keyboard must not put the CSV over the configuration.
    const QFileInfo input(files.first());
    const QFileInfo target(path);
    if (path.isEmpty())
        return usageError(io, QStringLiteral("-o needs a file name"));
    if (target.exists() && input.canonicalFilePath() == target.canonicalFilePath())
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
