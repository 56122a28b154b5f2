// keelwise-cli: the configuration tool without the desktop, one command word
// per job.
#include "CliSupport.h"
#include "CommandRegistry.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <memory>

using namespace keelwise::cli;

namespace {

void printUsage(QTextStream& stream)
{
    std::vector<Command> sorted = commands();
    std::sort(sorted.begin(), sorted.end(), [](const Command& a, const Command& b) { return a.name < b.name; });
    stream << "Usage: keelwise-cli COMMAND [OPTIONS] [ARGUMENTS]\n\n"
           << "Prepares, checks, transfers and prints HelmCentral configurations (.HCF files).\n\n"
           << "Commands:\n";
    for (const Command& command : sorted)
        stream << "  " << command.name.leftJustified(10) << command.summary << '\n';
    stream << "\nRun 'keelwise-cli COMMAND --help' for the options of a command.\n";
    stream.flush();
}

}  // namespace

int main(int argc, char** argv)
{
    const Command* command = argc > 1 ? findCommand(QString::fromLocal8Bit(argv[1])) : nullptr;
    std::unique_ptr<QCoreApplication> app;
    if (command && command->application == Application::Gui) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("keelwise-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KEELWISE_VERSION));

    const QStringList arguments = QCoreApplication::arguments();
    if (command) {
        // The parser sees "keelwise-cli WORD" as its program name.
        QStringList commandArguments = arguments.mid(2);
        commandArguments.prepend(QStringLiteral("keelwise-cli ") + command->name);
        return command->run(commandArguments);
    }
    if (arguments.size() < 2) {
        printUsage(err());
        return ExitUsage;
    }
    const QString word = arguments.at(1);
    if (word == QLatin1String("--help") || word == QLatin1String("-h") || word == QLatin1String("help")) {
        printUsage(out());
        return ExitOk;
    }
    if (word == QLatin1String("--version")) {
        out() << "keelwise-cli " << KEELWISE_VERSION << '\n';
        return ExitOk;
    }
    err() << "keelwise-cli: unknown command '" << word << "'\n\n";
    printUsage(err());
    return ExitUsage;
}
