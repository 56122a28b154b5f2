#include "CliSupport.h"

#include "CommandRegistry.h"
#include "config/ConfigFile.h"
#include "config/NewConfiguration.h"
#include "config/ProgramFolder.h"

#include <QCoreApplication>
#include <cstdio>

namespace keelwise::cli {

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

void printMessage(const UserMessage& message, const QString& context)
{
    QString text = message.text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    err() << "keelwise-cli: ";
    if (!context.isEmpty())
        err() << context << ": ";
    err() << text.trimmed() << Qt::endl;
}

namespace {

// QCommandLineParser names the executable in its help; the command word
// belongs there too.
QString helpText(const QCommandLineParser& parser, const QString& programName)
{
    QString text = parser.helpText();
    const qsizetype options = text.indexOf(QLatin1String(" [options]"));
    if (text.startsWith(QLatin1String("Usage: ")) && options > 0)
        text.replace(7, options - 7, programName);
    return text;
}

}  // namespace

bool parseArguments(QCommandLineParser& parser, const QStringList& arguments)
{
    const QCommandLineOption help = parser.addHelpOption();
    if (!parser.parse(arguments)) {
        usageError(parser.errorText());
        return false;
    }
    if (parser.isSet(help)) {
        out() << helpText(parser, arguments.value(0));
        out().flush();
        std::exit(ExitOk);
    }
    return true;
}

int usageError(const QString& text)
{
    err() << "keelwise-cli: " << text << "\n(see --help)" << Qt::endl;
    return ExitUsage;
}

std::optional<Configuration> loadConfiguration(const QString& path)
{
    // Opened once: the numbering is looked up in the same bytes that are
    // then decoded.
    QByteArray bytes;
    const FileResult opened = readConfigurationFileBytes(path, bytes);
    if (!opened.ok()) {
        printMessage(opened.message, path);
        return std::nullopt;
    }
    const int digits = peekExtDigits(bytes);
    Configuration config;
    ProgramSettings settings;
    const FileResult base = buildNewConfiguration(config, settings, Configuration::MaxSlots,
                                                  digits < 0 ? 1 : digits, programFolder());
    if (!base.ok()) {
        printMessage(base.message, templatePath(digits < 0 ? 1 : digits));
        return std::nullopt;
    }
    const FileResult read = readConfigurationBytes(config, bytes);
    if (!read.ok()) {
        printMessage(read.message, path);
        return std::nullopt;
    }
    config.DocumentChanged = false;
    return config;
}

bool saveConfiguration(const Configuration& config, const QString& path)
{
    const FileResult result = WriteConfigurationFile(config, path);
    if (!result.ok())
        printMessage(result.message, path);
    return result.ok();
}

}  // namespace keelwise::cli
