/*
 * Handles the desktop program's command line and a display that will not open. answerBeforeWindows
 * works with no application object yet: it answers help, version or a missing display itself and
 * returns an exit code, or returns nothing so that start-up goes on. DisplayOpenGuard holds Qt's
 * messages while it lives, so that a fatal one can be reported in plain words, and passes them on
 * when it goes. startUpArguments reads the words and the file. The guard's state is in file-wide
 * variables, so only one may be up at a time.
 */
#include "shell/DesktopCommandLine.h"

#include "model/CommandLineWords.h"
#include "shell/DisplayCheck.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace keelwise {

namespace {

const QString ProgramName = QStringLiteral("keelwise");
const QString CliName = QStringLiteral("keelwise-cli");

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    // The fatal path leaves through std::_Exit, which need not flush streams, so the text is
    // pushed out here.
    std::fflush(stream);
}

QStringList argumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

class Parser {
public:
    Parser()
    {
        // "-platform" and Qt's other one-dash options are words, not
        // bundles of letters that might hide an "h" or a "v".
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(QStringLiteral(
            "Keelwise, the programming tool of the HelmCentral ship's telephone exchange.\n"
            "The words and the file may come in any order; the words in any case."));
        parser.addOption(help);
        parser.addOption(version);
        parser.addPositionalArgument(AndFormatWord,
                                     QStringLiteral("Shows the AND Format logging box in the System window."),
                                     QLatin1Char('[') + AndFormatWord + QLatin1Char(']'));
        parser.addPositionalArgument(FaxGainWord, QStringLiteral("Shows the fax gain list in the Tie Lines window."),
                                     QLatin1Char('[') + FaxGainWord + QLatin1Char(']'));
        parser.addPositionalArgument(
            QStringLiteral("FILE"),
            QStringLiteral("A configuration file (.HCF) to open instead of the New Configuration dialog."),
            QStringLiteral("[FILE]"));
    }

    // Needs the application object: QCommandLineParser names the program
    // from it.
    QString helpText() const
    {
        QString text = parser.helpText();
        // Swaps whatever stands between "Usage: " (7 characters) and " [options]" for ProgramName.
        // In "Usage: ./kw [options]" the options start at 11, so 4 characters from 7 are replaced.
        // Text of another shape, such as a translated one, is left as it is.
        const qsizetype options = text.indexOf(QLatin1String(" [options]"));
        if (text.startsWith(QLatin1String("Usage: ")) && options > 0)
            text.replace(7, options - 7, ProgramName);
        return text + QStringLiteral("\nWithout a display, %1 does every job: %1 --help lists them.\n").arg(CliName);
    }

    QCommandLineParser parser;
    const QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and ends.")};
    const QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and ends.")};
};

// The command-line tool beside this program, as the user can call it.
QString cliCommand()
{
    const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') + CliName;
    // The full path is given only when the tool is there to be run; otherwise the bare name leaves
    // the search to the shell.
    return QFileInfo(beside).isExecutable() ? beside : CliName;
}

// The second line of the messages for a missing display.
QString withoutDisplayAdvice()
{
    return QStringLiteral("%1 does every job without one: %2 --help\n").arg(CliName, cliCommand());
}

// Owns copies of the texts, because the context Qt passes holds bare pointers that need not
// outlive the call.
struct HeldMessage {
    QtMsgType type;
    QString category;
    QString file;
    int line;
    QString function;
    QString text;
};

// What Qt said while the guard was up, and who was listening before.
QtMessageHandler handlerBefore = nullptr;
std::vector<HeldMessage> heldMessages;

void holdOrReportStartFailure(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, QString::fromUtf8(context.category), QString::fromUtf8(context.file),
                                context.line, QString::fromUtf8(context.function), text});
        return;
    }
    // Qt gives up on its window system: the first thing it said about the
    // display is the reason ("could not connect to display :99").
    QString reason = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    // Takes the first held message that mentions a display, in upper or lower case; without one,
    // the first line of the fatal text stays the reason.
    for (const HeldMessage& held : heldMessages) {
        if (held.text.contains(QLatin1String("display"), Qt::CaseInsensitive)) {
            reason = held.text.trimmed();
            break;
        }
    }
    // The application object is far enough made to know its folder.
    print(stderr,
          QStringLiteral("%1: the display could not be opened (%2).\n").arg(ProgramName, reason) + withoutDisplayAdvice());
    // Returning would let Qt abort the process; this ends it with code 1 and runs no destructors.
    std::_Exit(1);
}

}  // namespace

DisplayOpenGuard::DisplayOpenGuard()
{
    handlerBefore = qInstallMessageHandler(holdOrReportStartFailure);
}

DisplayOpenGuard::~DisplayOpenGuard()
{
    // The old handler goes back first: qt_message_output calls the installed one, and with the
    // holding handler still there each message would be added to the list being walked.
    qInstallMessageHandler(handlerBefore);
    for (const HeldMessage& held : heldMessages) {
        const QByteArray category = held.category.toUtf8();
        const QByteArray file = held.file.toUtf8();
        const QByteArray function = held.function.toUtf8();
        // The byte arrays above must live until the message is out, since the context only points
        // into them; an empty text is passed as a null pointer.
        const QMessageLogContext context(file.isEmpty() ? nullptr : file.constData(), held.line,
                                         function.isEmpty() ? nullptr : function.constData(),
                                         category.isEmpty() ? nullptr : category.constData());
        qt_message_output(held.type, context, held.text);
    }
    heldMessages.clear();
}

void nameTheProgram()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Keelwise"));
    QCoreApplication::setApplicationName(ProgramName);
    QCoreApplication::setApplicationVersion(QStringLiteral(KEELWISE_VERSION));
}

std::optional<int> answerBeforeWindows(int argc, char** argv)
{
    const QStringList arguments = argumentsOf(argc, argv);
    Parser parser;
    // Qt's own options are not known here yet; only --help and --version
    // count in this look.
    parser.parser.parse(arguments);
    const bool help = parser.parser.isSet(parser.help);
    // Help wins over version, and either wins over a missing display, so both work without one.
    const bool version = !help && parser.parser.isSet(parser.version);
    const bool noDisplay = !help && !version && displayMissing(arguments);
    if (!help && !version && !noDisplay)
        return std::nullopt;

    // QCoreApplication keeps a reference to the count and may change it, so it gets a copy. The
    // object is made only when there is something to answer and is gone on return, as a process
    // can have just one at a time.
    int count = argc;
    QCoreApplication application(count, argv);
    nameTheProgram();
    if (help) {
        print(stdout, parser.helpText());
    } else if (version) {
        print(stdout, ProgramName + QLatin1Char(' ') + QCoreApplication::applicationVersion() + QLatin1Char('\n'));
    } else {
        print(stderr,
              QStringLiteral("%1: no display was found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n").arg(ProgramName) +
                  withoutDisplayAdvice());
        return 1;
    }
    return 0;
}

std::optional<QStringList> startUpArguments(const QStringList& arguments)
{
    Parser parser;
    // parse() takes the first entry as the program's name. Unlike process() it does not exit on a
    // bad option, so the caller decides what follows an empty result.
    if (!parser.parser.parse(arguments)) {
        print(stderr, QStringLiteral("%1: %2\n(see %1 --help)\n").arg(ProgramName, parser.parser.errorText()));
        return std::nullopt;
    }
    return parser.parser.positionalArguments();
}

}  // namespace keelwise
