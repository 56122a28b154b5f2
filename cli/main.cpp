// keelwise-cli: the configuration tool without the desktop, one command word
// per job.
#include "CommandList.h"
#include "file/SafeSave.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <memory>
#include <unistd.h>

using namespace keelwise::cli;

int main(int argc, char** argv)
{
    keelwise::ignoreFileSizeSignal();
    const CommandList commands = allCommands();
    Command* command = argc > 1 ? findCommand(commands, QString::fromLocal8Bit(argv[1])) : nullptr;
    std::unique_ptr<QCoreApplication> app;
    if (command && command->application() == Application::Gui) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("keelwise-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KEELWISE_VERSION));

    QTextStream out(stdout);
    QTextStream err(stderr);
    CommandIo io{out, err, isatty(fileno(stderr)) != 0};

    const QStringList arguments = QCoreApplication::arguments();
    if (command) {
        // The parser sees "keelwise-cli WORD" as its program name.
        QStringList commandArguments = arguments.mid(2);
        commandArguments.prepend(QStringLiteral("keelwise-cli ") + command->name());
        const int status = command->execute(commandArguments, io);
        out.flush();
        err.flush();
        return status;
    }
    if (arguments.size() < 2) {
        printUsage(commands, err);
        return ExitUsage;
    }
    const QString word = arguments.at(1);
    if (word == QLatin1String("--help") || word == QLatin1String("-h") || word == QLatin1String("help")) {
        printUsage(commands, out);
        return ExitOk;
    }
    if (word == QLatin1String("--version")) {
        out << "keelwise-cli " << KEELWISE_VERSION << '\n';
        return ExitOk;
    }
    err << "keelwise-cli: unknown command '" << word << "'\n\n";
    printUsage(commands, err);
    return ExitUsage;
}
