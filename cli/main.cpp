// keelwise-cli: the configuration tool without the desktop, one command word
// per job.
#include "CommandList.h"
#include "file/SafeSave.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <unistd.h>

using namespace keelwise::cli;

namespace {

// What was written to stdout must have arrived: a redirection onto a full
// disk, or beyond a file-size limit, is a file error, not a result (a CSV
// cut short would import as fewer rows). A worse status stays.
int finish(QTextStream& out, QTextStream& err, int status)
{
    out.flush();
    if (out.status() != QTextStream::Ok) {
        const auto* device = qobject_cast<const QFileDevice*>(out.device());
        err << "keelwise-cli: standard output: "
            << (device ? device->errorString() : QStringLiteral("the output could not be written")) << '\n';
        status = std::max<int>(status, ExitUsage);
    }
    err.flush();
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    keelwise::ignoreFileSizeSignal();
    const CommandList commands = allCommands();
    Command* command = argc > 1 ? findCommand(commands, QString::fromLocal8Bit(argv[1])) : nullptr;
    std::unique_ptr<QCoreApplication> app;
    QStringList words;
    for (int i = 1; i < argc; ++i)
        words << QString::fromLocal8Bit(argv[i]);
    if (command && command->applicationFor(words) == Application::Gui) {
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
        return finish(out, err, command->execute(commandArguments, io));
    }
    if (arguments.size() < 2) {
        printUsage(commands, err);
        return ExitUsage;
    }
    const QString word = arguments.at(1);
    if (word == QLatin1String("--help") || word == QLatin1String("-h") || word == QLatin1String("help")) {
        printUsage(commands, out);
        return finish(out, err, ExitOk);
    }
    if (word == QLatin1String("--version")) {
        out << "keelwise-cli " << KEELWISE_VERSION << '\n';
        return finish(out, err, ExitOk);
    }
    err << "keelwise-cli: unknown command '" << word << "'\n\n";
    printUsage(commands, err);
    return ExitUsage;
}
