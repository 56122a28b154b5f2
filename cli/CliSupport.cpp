/*
 * Holds the steps that commands share: parsing arguments, loading and saving a configuration, and
 * testing an output path. Each step prints its own failure on stderr and hands back a status, an
 * empty optional or false, so a command only has to choose its exit status and must not print the
 * failure again. Help is the one text that goes to stdout.
 */
#include "CliSupport.h"

#include "file/ConfigFile.h"
#include "file/LoadConfiguration.h"
#include "file/OutputFile.h"
#include "file/ProgramFolder.h"

namespace keelwise::cli {

void printMessage(CommandIo& io, const UserMessage& message, const QString& context)
{
    QString text = message.text;
    // The pairs go first; replacing single carriage returns first would turn each CR LF into two
    // line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    io.err << "keelwise-cli: ";
    if (!context.isEmpty())
        io.err << context << ": ";
    io.err << text.trimmed() << Qt::endl;
}

namespace {

// QCommandLineParser names the executable in its help; the command word
// belongs there too.
QString helpText(const QCommandLineParser& parser, const QString& programName)
{
    QString text = parser.helpText();
    // Replaces what stands between "Usage: ", 7 characters, and " [options]". In "Usage:
    // keelwise-cli [options]" the options start at 19, so 12 characters give way to the program
    // name with its command word. Help of another shape is returned unchanged.
    const qsizetype options = text.indexOf(QLatin1String(" [options]"));
    if (text.startsWith(QLatin1String("Usage: ")) && options > 0)
        text.replace(7, options - 7, programName);
    return text;
}

}  // namespace

std::optional<int> parseArguments(QCommandLineParser& parser, const QStringList& arguments, CommandIo& io)
{
    const QCommandLineOption help = parser.addHelpOption();
    // parse() reports errors to its caller, while process() would end the whole program. The
    // command's own options must have been added before this call.
    if (!parser.parse(arguments))
        return usageError(io, parser.errorText());
    if (parser.isSet(help)) {
        io.out << helpText(parser, arguments.value(0));
        io.out.flush();
        return ExitOk;
    }
    return std::nullopt;
}

int usageError(CommandIo& io, const QString& text)
{
    io.err << "keelwise-cli: " << text << "\n(see --help)" << Qt::endl;
    return ExitUsage;
}

std::optional<Configuration> loadConfiguration(CommandIo& io, const QString& path)
{
    Configuration config;
    ProgramSettings settings;
    // Starts from an empty configuration that is dropped on failure, so a caller never sees one
    // that is half read. The message names the path that failed, which need not be the one asked
    // for.
    const LoadResult loaded = loadConfigurationFile(config, settings, path, programFolder());
    if (!loaded.ok()) {
        printMessage(io, loaded.result.message, loaded.failedPath);
        return std::nullopt;
    }
    return config;
}

bool checkOutputFile(CommandIo& io, const QString& path, bool force)
{
    // Calls the overload that takes an ExistingFile, not this function again.
    const OutputFileCheck check = checkOutputFile(path, force ? ExistingFile::Replace : ExistingFile::Refuse);
    if (check.ok())
        return true;
    // Only this refusal can be lifted with --force, so only it is worded as a usage error.
    if (check.status == OutputFileCheck::Status::Exists)
        usageError(io, QStringLiteral("%1 already exists; use --force to replace it").arg(path));
    else
        io.err << "keelwise-cli: " << (path.isEmpty() ? QString() : path + QStringLiteral(": ")) << check.reason
               << Qt::endl;
    return false;
}

bool saveConfiguration(CommandIo& io, const Configuration& config, const QString& path)
{
    const FileResult result = WriteConfigurationFile(config, path);
    if (!result.ok())
        printMessage(io, result.message, path);
    return result.ok();
}

}  // namespace keelwise::cli
